#include "tests/support/screenshot.h"

#include <chrono>
#include <cstdio>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

// The toolkit's screen DC keeps a stale copy on GTK 3: ask the X server.
// The call must not disable the windows while it runs, or they are caught
// greyed.
bool grab(const wxRect& area, const wxString& path) {
    const wxString geometry = wxString::Format("%dx%d+%d+%d", area.width, area.height, area.x, area.y);
    const wxScopedCharBuffer g = geometry.utf8_str(), p = path.utf8_str();
    const char* args[] = {"/usr/bin/import", "-window", "root", "-crop", g.data(), "+repage", p.data(), nullptr};
    const bool ok = wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", p.data());
    return ok;
}

}  // namespace

void ShotPump(int ms) {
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

bool ShootWindow(wxWindow* w, const wxString& path, int settleMs) {
    w->Raise();
    w->Refresh();
    ShotPump(settleMs);
    wxRect r = w->GetScreenRect();
    r.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    return grab(r, path);
}

bool ShootScreen(const wxString& path, int settleMs) {
    ShotPump(settleMs);
    return grab(wxRect(wxPoint(0, 0), wxGetDisplaySize()), path);
}
