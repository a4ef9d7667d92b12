#include "tests/zentrabix/harness/harness.h"

#include <dlfcn.h>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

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
    wxWindow* page = notebook->GetPage(index);
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    event.SetSelection(int(index));
    event.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(event);
    // The handler may refuse the close, or remove the page itself.
    if (!event.IsAllowed()) return notebook->GetPageIndex(page) == wxNOT_FOUND;
    notebook->DeletePage(index);
    return true;
}

bool ClickTabCloseButton(wxAuiNotebook* notebook, wxWindow* page) {
    notebook->SetSelection(size_t(notebook->GetPageIndex(page)));
    return ClickRowCloseButton(notebook, page);
}

bool ClickRowCloseButton(wxAuiNotebook* notebook, wxWindow* page) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    if (!notebook->FindTab(page, &tabs, &index)) return false;
    // The buttons get their places when the tab row is drawn.
    WaitPainted(tabs);
    // The button on the tab itself, or else the one at the row's end: both
    // close the active tab.
    const wxRect tab = tabs->GetPage(size_t(index)).rect;
    wxRect onTab, atEnd;
    const wxSize size = tabs->GetClientSize();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            wxAuiTabContainerButton* hit = nullptr;
            if (!tabs->ButtonHitTest(x, y, &hit) || hit->id != wxAUI_BUTTON_CLOSE) continue;
            (tab.Contains(hit->rect) ? onTab : atEnd) = hit->rect;
        }
    }
    const wxRect button = onTab.IsEmpty() ? atEnd : onTab;
    if (button.IsEmpty()) return false;
    ClickAt(tabs, button.GetPosition() + wxSize(button.width / 2, button.height / 2));
    return true;
}

void PressCloseBox(wxWindow* topLevel) {
    using Close = void (*)(void*);
    static const auto close = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
    ASSERT_NE(close, nullptr);
    close(topLevel->GetHandle());
    // GTK sends the request from its idle handling.
    RunPending();
}

void MainWindowTest::SetUp() { frame = StartMainWindow(); }

void MainWindowTest::TearDown() {
    CloseMainWindow(frame);
    frame = nullptr;
}

}  // namespace zxtest

// The toolkit starts as the program starts it.
static const bool beforeStartInstalled = (zxTestBeforeStart = PrepareToolkitEnvironment, true);
