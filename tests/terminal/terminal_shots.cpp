// zx_terminal_shots DIR: writes PNGs of the Console page connected to the
// simulated board and of the board memory monitor into DIR.  Run it on a
// virtual display: tests/with-xvfb.sh build/tests/terminal/zx_terminal_shots DIR
#include <chrono>
#include <cstdio>

#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include "tests/support/faketoolhost.h"
#include "tests/terminal/simboard.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"

namespace {

void pump(int ms) {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

bool shoot(wxWindow* w, const wxString& path) {
    w->Raise();
    w->Refresh();
    pump(400);
    wxRect r = w->GetScreenRect();
    r.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    const wxString geometry = wxString::Format("%dx%d+%d+%d", r.width, r.height, r.x, r.y);
    const wxScopedCharBuffer g = geometry.utf8_str(), p = path.utf8_str();
    const char* args[] = {"/usr/bin/import", "-window", "root", "-crop", g.data(), "+repage", p.data(), nullptr};
    const bool ok = wxExecute(const_cast<char**>(args), wxEXEC_SYNC) == 0;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", p.data());
    return ok;
}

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
        auto* terminal = new ux64Terminal(book, &host, wxPoint(0, 0), wxDefaultSize);
        book->AddPage(terminal, "Console", true);
        host.terminal = terminal;
        frame->Show();
        pump(300);

        terminal->m_portCombo->SetValue(wxString(board.Path()));
        terminal->connect();
        board.Send("TAVRO board monitor\r\n> ");
        pump(300);
        typeKeys(terminal->m_console, "wm1005\r");
        pump(300);
        board.Send("> ");
        pump(300);
        terminal->m_console->SetFocus();
        shoot(frame, dir + "/console-connected.png");

        auto* monitor = new kx2Monitor(&host, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        if (monitor->Init()) {
            monitor->UpdateMemoryWindow();
            monitor->Move(0, 340);
            monitor->Show();
            shoot(monitor, dir + "/kx2-monitor.png");
        }
        monitor->Destroy();
        terminal->disconnect();
        terminal->m_console->SetFocus();
        shoot(frame, dir + "/console-disconnected.png");
        frame->Destroy();
        pump(100);
        return false;
    }
};

wxIMPLEMENT_APP(ShotsApp);
