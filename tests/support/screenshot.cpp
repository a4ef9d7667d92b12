#include "tests/support/screenshot.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/toplevel.h>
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

bool ShootWindow(wxWindow* w, const wxString& path) {
    w->Raise();
    WaitShown(w);
    WaitPainted(w);
    wxRect r = w->GetScreenRect();
    r.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    return grab(r, path);
}

bool ShootScreen(const wxString& path) {
    RunPending();
    for (wxWindow* w : wxTopLevelWindows)
        if (IsOnScreen(w)) WaitPainted(w);
    return grab(wxRect(wxPoint(0, 0), wxGetDisplaySize()), path);
}
