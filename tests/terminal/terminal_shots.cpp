// zx_terminal_shots DIR: writes PNGs of the Console page connected to the
// simulated board, of the board memory monitor, and of the port list as a
// click on its arrow drops it down, into DIR.  Run it on a virtual display:
//   tests/with-xvfb.sh build/tests/terminal/zx_terminal_shots DIR
#include <cstdio>

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "tests/support/screenshot.h"
#include "tests/toolhost/faketoolhost.h"
#include "tests/terminal/simboard.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"

namespace {

void typeKeys(Console* console, const char* text) {
    for (const char* c = text; *c; ++c) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = *c;
        key.m_uniChar = *c;
        console->GetEventHandler()->ProcessEvent(key);
    }
}

}  // namespace

class ShotsApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) return false;
        const wxString dir = argv[1];
        SimBoard board;
        for (int a = 0; a < 256; ++a) board.SetMemory(a, static_cast<unsigned char>((a * 37) & 0xFF));

        auto* frame = new wxFrame(nullptr, wxID_ANY, "Console", wxPoint(0, 0), wxSize(760, 300));
        FakeToolHost host(frame);
        host.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("COURIER"));
        auto* book = new wxNotebook(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
        book->AddPage(new wxTextCtrl(book, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE), "Output");
        // The list offers the simulated board alone, whatever the machine has.
        auto* terminal = new ux64Terminal(book, &host, wxPoint(0, 0), wxDefaultSize,
                                          [&board] { return std::vector<std::string>{board.Path()}; });
        book->AddPage(terminal, "Console", true);
        host.board = terminal->Link();
        frame->Show();
        WaitShown(frame);

        // The console shows what the board sends as its poll reads it.
        auto shows = [terminal](const char* end) {
            RunUntil([terminal, end] { return terminal->m_console->GetValue().EndsWith(end); });
        };
        terminal->m_portCombo->SetValue(wxString(board.Path()));
        terminal->connect();
        board.Send("TAVRO board monitor\r\n> ");
        shows("monitor\n> ");
        typeKeys(terminal->m_console, "wm1005\r");
        shows("> wm1005\n");
        board.Send("> ");
        shows("wm1005\n> ");
        terminal->m_console->SetFocus();
        ShootWindow(frame, dir + "/console-connected.png");

        auto* monitor = new kx2Monitor(&host, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        if (monitor->Init()) {
            monitor->UpdateMemoryWindow();
            monitor->Move(0, 340);
            monitor->Show();
            ShootWindow(monitor, dir + "/kx2-monitor.png");
        }
        monitor->Destroy();
        terminal->disconnect();
        terminal->m_console->SetFocus();
        ShootWindow(frame, dir + "/console-disconnected.png");

        // The list is empty until this first drop-down probes the ports.
        wxComboBox* combo = terminal->m_portCombo;
        wxUIActionSimulator mouse;
        mouse.MouseMove(combo->ClientToScreen(wxPoint(combo->GetSize().x - 12, combo->GetSize().y / 2)));
        RunPending();
        mouse.MouseClick();
        RunUntil([combo] { return combo->GetCount() > 0; });
        ShootScreen(dir + "/console-port-list.png");
        combo->Dismiss();
        RunPending();
        DestroyAndWait(frame);
        return false;
    }
};

wxIMPLEMENT_APP(ShotsApp);
