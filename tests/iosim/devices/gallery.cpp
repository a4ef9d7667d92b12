// Shows every device window in each look with a sample byte, or the I/O
// setup dialog as it opens (all eight devices listed) or with a slot and a
// device chosen, for a screenshot:
//   iosim_device_gallery devices|dialog-open|dialog [seconds]
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/timer.h>

#include "iosim/iolinks.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/devices/windows/bar8window.h"
#include "iosim/devices/windows/consolepage.h"
#include "iosim/devices/windows/devicefactory.h"
#include "iosim/devices/windows/flipflopwindow.h"
#include "iosim/devices/windows/iodialog.h"
#include "iosim/devices/windows/keypadwindow.h"
#include "iosim/devices/windows/sevensegwindow.h"
#include "iosim/devices/windows/switch8window.h"

namespace {

// Parent for the devices' message pages; the factory callbacks read it only when called, so it
// stays null until ShowDevices creates it.
wxNotebook* g_messages = nullptr;

// Connects one device and places its window; returns null when the connection fails, and moves the
// window only when it is a wxFrame.
IosimDevice* Open(int type, const char* name, uint64_t address, int mask, int variant, wxPoint at) {
    const SimHandle h = IosimConnect(type, variant, name, address, mask);
    if (!h) return nullptr;
    IosimDevice* d = iolinks[h - 1].window;
    if (auto* f = dynamic_cast<wxFrame*>(d)) f->Move(at);
    return d;
}

void ShowDevices() {
    auto* shell = new wxFrame(nullptr, wxID_ANY, "messages", wxPoint(620, 680), wxSize(520, 200));
    g_messages = new wxNotebook(shell, wxID_ANY);
    shell->Show();
    // The device windows float on this stand-in main window.
    InstallIosimDeviceFactory(shell, [] { return g_messages; });
    // Each look at its own address so all can be open at once.
    uint64_t address = 0x10;
    // x runs along a row, each window starting 4 pixels after the previous one's client width.
    int x = 0;
    // One bar graph per look, each written 0xA5 so lamps for bits 7, 5, 2 and 0 are lit.
    for (int v = 0; v < IOSIM_VARIANTS; ++v) {
        IosimDevice* d = Open(IOSIM_BAR8, "outFB", address++, IOSIM_KIND_OUT, v, wxPoint(x, 0));
        d->PortWrite(0xA5, 0);
        x += Bar8LookFor(v).client.width + 4;
    }
    for (int v = 0; v < IOSIM_VARIANTS; ++v) {
        IosimDevice* d = Open(IOSIM_SWITCH8, "inFC", address++, IOSIM_KIND_IN, v, wxPoint(x, 0));
        auto* dil = dynamic_cast<IosimSwitch8*>(d);
        // Switches 7, 4 and 1 are turned on directly on the canvas, without a click.
        for (int bit : {7, 4, 1}) dil->canvas->switches[bit]->on = true;
        x += Switch8LookFor(v).client.width + 4;
    }
    // The second row starts again at the left edge, 340 pixels down.
    x = 0;
    for (int v = 0; v < IOSIM_VARIANTS; ++v) {
        IosimDevice* d = Open(IOSIM_7SEG, "outFC", address++, IOSIM_KIND_OUT, v, wxPoint(x, 340));
        d->PortWrite(0xFD, 0);  // "6.": b is bit 1 in every wiring
        x += SevenSegLookFor(v).client.width + 4;
    }
    Open(IOSIM_HEXDISPLAY, "outFB", address++, IOSIM_KIND_OUT, 0, wxPoint(x, 340))->PortWrite(0x9B, 0);
    x += 236;
    IosimDevice* st = Open(IOSIM_STEPPER, "outFB", address++, IOSIM_KIND_OUT, 0, wxPoint(x, 340));
    // The first write to a fresh stepper only records the pattern; 5, 4 and 6 are then three
    // forward half steps, leaving it at position 3.
    for (unsigned char b : {1, 5, 4, 6}) st->PortWrite(b, 0);
    // The flip-flop takes 0xFB rather than the running address; the keypad takes the next free
    // address and the console that address + 2.
    IosimDevice* ff = Open(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR, 0, wxPoint(0, 680));
    dynamic_cast<IosimFlipFlop*>(ff)->model.PressSet(1);
    IosimDevice* pad = Open(IOSIM_KEYPAD, "outFB/inFC", address, IOSIM_KIND_PAIR, 0, wxPoint(360, 680));
    auto* kp = dynamic_cast<IosimKeypad*>(pad);
    kp->canvas->keys[1][1]->on = true;
    // Selecting all four rows with 0xF0 lets the keypad report the held key [1][1].
    kp->Output(0xF0, 0);
    IosimDevice* con = Open(IOSIM_CONSOLE, "outFB/inFC", address + 2, IOSIM_KIND_PAIR, 0, wxPoint());
    // Each character goes to the console port on its own write, as a program would send it.
    for (const char* p = "TAVRO terminal\nHello, world"; *p; ++p) con->PortWrite(static_cast<unsigned char>(*p), 0);
}

// dialog-open stops once the dialog is shown; dialog also picks port 4 and device 0 and sends the
// list events by hand, since SetSelection sends none.
void ShowDialog(bool choose) {
    auto* dialog = new ioDialog(nullptr, -1, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                                wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
    dialog->Init();
    dialog->Move(20, 20);
    dialog->Show();
    if (!choose) return;
    dialog->portList->SetSelection(4);
    wxCommandEvent ports(wxEVT_LISTBOX, ID_IODIALOG_PORTS);
    dialog->GetEventHandler()->ProcessEvent(ports);
    dialog->deviceList->SetSelection(0);
    wxCommandEvent devices(wxEVT_LISTBOX, ID_IODIALOG_DEVICES);
    dialog->GetEventHandler()->ProcessEvent(devices);
}

class GalleryApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        InitIosimButtons();
        // A factory with no parent window is installed before InitIosimulator; ShowDevices
        // replaces it with one parented on its own frame.
        InstallIosimDeviceFactory(nullptr, [] { return g_messages; });
        InitIosimulator();
        // The first argument picks the mode, devices by default; any text other than the two
        // dialog modes also shows the devices.
        const wxString mode = argc > 1 ? argv[1] : wxString("devices");
        long seconds = 4;
        if (argc > 2) argv[2].ToLong(&seconds);
        if (mode == "dialog" || mode == "dialog-open")
            ShowDialog(mode == "dialog");
        else
            ShowDevices();
        // When the timer fires the simulator is torn down first, then every top-level window is
        // destroyed, which lets the app exit.
        timer_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            DestroyIosimulator();
            for (wxWindow* w : wxTopLevelWindows) w->Destroy();
        });
        // Fires once after the given seconds, so the default 4 gives 4000 ms.
        timer_.StartOnce(static_cast<int>(seconds * 1000));
        return true;
    }

private:
    wxTimer timer_;
};

}  // namespace

// The macro defines wxGetApp(), which this program never calls.
#pragma GCC diagnostic ignored "-Wunused-function"
wxIMPLEMENT_APP(GalleryApp);
