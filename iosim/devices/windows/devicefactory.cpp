/*
 * Maps device types to windows. InstallIosimDeviceFactory stores the owner and the notebook getter
 * in file globals and registers factory, which forwards to CreateIosimDevice. Each frame is built
 * while g_owner is the current device owner, then placed and shown. The terminal becomes a
 * notebook page instead. Install must run before any device is created; otherwise frames get a
 * null owner and the terminal yields null.
 */
#include "iosim/devices/windows/devicefactory.h"

#include "iosim/devices/windows/bar8window.h"
#include "iosim/devices/windows/consolepage.h"
#include "iosim/devices/windows/deviceplacing.h"
#include "iosim/devices/windows/flipflopwindow.h"
#include "iosim/devices/windows/hexdisplaywindow.h"
#include "iosim/devices/windows/iodialog.h"
#include "iosim/devices/windows/keypadwindow.h"
#include "iosim/devices/windows/sevensegwindow.h"
#include "iosim/devices/windows/stepperwindow.h"
#include "iosim/devices/windows/switch8window.h"

namespace {

wxWindow* g_owner = nullptr;
std::function<wxNotebook*()> g_messagesNotebook;

IosimDevice* factory(int type, const char* title, int width, int height) {
    return CreateIosimDevice(type, title, width, height);
}

template <class Frame>
IosimDevice* showFrame(const wxString& title, int width, int height) {
    // The frame constructor takes its parent from DeviceWindowOwner::Current, and the previous
    // owner comes back when this function returns.
    const DeviceWindowOwner floatOn(g_owner);
    auto* frame = new Frame(title, wxDefaultPosition, wxSize(width, height));
    ShowDeviceWindowPlaced(frame);
    return frame;
}

IosimDevice* openConsolePage(const wxString& title) {
    wxNotebook* notebook = g_messagesNotebook ? g_messagesNotebook() : nullptr;
    if (!notebook) return nullptr;
    auto* page = new IosimConsole(notebook);
    page->Init();
    notebook->AddPage(page, title, false);
    const int index = notebook->FindPage(page);
    // ChangeSelection shows the new page without sending page-change events.
    if (index != wxNOT_FOUND) notebook->ChangeSelection(static_cast<size_t>(index));
    page->Show(true);
    return page;
}

}  // namespace

IosimDevice* CreateIosimDevice(int type, const char* title, int width, int height) {
    // A null title gives an empty string.
    const wxString text = IosimTitleText(title);
    switch (type) {
        case IOSIM_BAR8: return showFrame<IosimBar8>(text, width, height);
        case IOSIM_SWITCH8: return showFrame<IosimSwitch8>(text, width, height);
        case IOSIM_HEXDISPLAY: return showFrame<IosimHexdisplay>(text, width, height);
        case IOSIM_7SEG: return showFrame<Iosim7seg>(text, width, height);
        case IOSIM_FLIPFLOP: return showFrame<IosimFlipFlop>(text, width, height);
        case IOSIM_CONSOLE: return openConsolePage(text);
        case IOSIM_KEYPAD: return showFrame<IosimKeypad>(text, width, height);
        case IOSIM_STEPPER: return showFrame<IosimStepper>(text, width, height);
        default: return nullptr;
    }
}

void InstallIosimDeviceFactory(wxWindow* owner, std::function<wxNotebook*()> messagesNotebook) {
    g_owner = owner;
    // A second call replaces both the owner and the notebook getter.
    g_messagesNotebook = std::move(messagesNotebook);
    SetIosimFactory(factory);
    SetIoDialogUpdateHook(ioDialogUpdate);
}
