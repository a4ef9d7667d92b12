#include "tests/zentrabix/harness/harness.h"

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>

#include "zentrabix/mainframe.h"
#include "zentrabix/zentrabixapp.h"
#include "tests/support/wxtest.h"

namespace zxtest {

bool RunUntil(const std::function<bool()>& pred, int ms) { return ::RunUntil(pred, ms); }
bool RunPending() { return ::RunPending(); }
bool WaitSettled(wxWindow* window) { return ::WaitSettled(window); }
bool WaitPaintingDone(wxWindow* window) { return ::WaitPaintingDone(window); }

ZentrabixFrame* StartMainWindow(const std::vector<wxString>& args) {
    wxArrayString argv;
    argv.push_back("zentrabix");
    for (const wxString& a : args) argv.push_back(a);
    ZentrabixFrame* frame = StartZentrabix(int(argv.size()), argv);
    // Every test after this relies on a window on screen with the focus.
    EXPECT_TRUE(WaitShown(frame, kPatienceMs, true)) << "the main window did not come up active";
    RunPending();
    return frame;
}

void CloseMainWindow(ZentrabixFrame* frame) {
    if (!frame || !IsTopLevelAlive(frame)) return;
    frame->Close(true);
    RunUntil([frame] { return !IsTopLevelAlive(frame); });
    // The frame is gone from the list before its deletion runs at idle.
    RunPending();
}

bool SaveScreenshot(wxWindow* window, const wxString& path) {
    if (window) {
        ::WaitShown(window);
        WaitPainted(window);
    } else {
        RunPending();
        for (wxWindow* w : wxTopLevelWindows)
            if (IsOnScreen(w)) WaitPainted(w);
    }
    wxRect rect = window ? window->GetScreenRect() : wxRect(wxPoint(0, 0), wxGetDisplaySize());
    rect.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (rect.IsEmpty()) return false;
    // The toolkit's screen DC keeps a stale copy on GTK 3; ask the X server.
    const wxString geometry = wxString::Format("%dx%d+%d+%d", rect.width, rect.height, rect.x, rect.y);
    const wxScopedCharBuffer g = geometry.utf8_str(), p = path.utf8_str();
    const char* args[] = {"/usr/bin/import", "-window", "root", "-crop", g.data(), "+repage", p.data(), nullptr};
    return wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
}

bool ClosePaneAsButton(wxAuiManager& manager, const wxString& paneName) {
    wxAuiPaneInfo& pane = manager.GetPane(paneName);
    wxAuiManagerEvent event(wxEVT_AUI_PANE_CLOSE);
    event.SetManager(&manager);
    event.SetPane(&pane);
    // The manager hands its events to the managed window first.
    manager.GetManagedWindow()->GetEventHandler()->ProcessEvent(event);
    if (event.GetVeto()) return true;
    manager.ClosePane(pane);
    manager.Update();
    return false;
}

bool CloseTabAsButton(wxAuiNotebook* notebook, size_t index) {
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    event.SetSelection(int(index));
    event.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(event);
    if (!event.IsAllowed()) return false;
    notebook->DeletePage(index);
    return true;
}

void MainWindowTest::SetUp() { frame = StartMainWindow(); }

void MainWindowTest::TearDown() {
    CloseMainWindow(frame);
    frame = nullptr;
}

}  // namespace zxtest

// The toolkit starts as the program starts it.
static const bool beforeStartInstalled = (zxTestBeforeStart = PrepareToolkitEnvironment, true);
