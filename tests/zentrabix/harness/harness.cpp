#include "tests/zentrabix/harness/harness.h"

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include "zentrabix/mainframe.h"
#include "zentrabix/zentrabixapp.h"
#include "tests/support/wxtest.h"

namespace zxtest {

bool RunUntil(const std::function<bool()>& pred, int ms) { return ::RunUntil(pred, ms); }

void Pump(int ms) { ::Pump(ms); }

bool IsTopLevelAlive(const wxWindow* window) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w == window && !wxPendingDelete.Member(w)) return true;
    return false;
}

bool WaitShown(wxWindow* window, int ms, bool active) {
    return RunUntil(
        [window, active] {
            if (!window->IsShownOnScreen()) return false;
            auto* tlw = dynamic_cast<wxTopLevelWindow*>(window);
            return !active || !tlw || tlw->IsActive();
        },
        ms);
}

ZentrabixFrame* StartMainWindow(const std::vector<wxString>& args) {
    wxArrayString argv;
    argv.push_back("zentrabix");
    for (const wxString& a : args) argv.push_back(a);
    ZentrabixFrame* frame = StartZentrabix(int(argv.size()), argv);
    // Every test after this relies on a window on screen with the focus.
    EXPECT_TRUE(WaitShown(frame, 3000, true)) << "the main window did not come up active";
    Pump(50);
    return frame;
}

void CloseMainWindow(ZentrabixFrame* frame) {
    if (!frame || !IsTopLevelAlive(frame)) return;
    frame->Close(true);
    RunUntil([frame] { return !IsTopLevelAlive(frame); });
    // The frame is gone from the list before its deletion runs at idle.
    Pump(20);
}

bool SaveScreenshot(wxWindow* window, const wxString& path) {
    wxRect rect = window ? window->GetScreenRect() : wxRect(wxPoint(0, 0), wxGetDisplaySize());
    rect.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (rect.IsEmpty()) return false;
    Pump(100);
    // The toolkit's screen DC keeps a stale copy on GTK 3; ask the X server.
    const wxString geometry = wxString::Format("%dx%d+%d+%d", rect.width, rect.height, rect.x, rect.y);
    const wxScopedCharBuffer g = geometry.utf8_str(), p = path.utf8_str();
    const char* args[] = {"/usr/bin/import", "-window", "root", "-crop", g.data(), "+repage", p.data(), nullptr};
    return wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
}

void ClickAt(wxWindow* window, const wxPoint& client, int button) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(client));
    Pump(30);
    sim.MouseClick(button);
    Pump(60);
}

void DoubleClickAt(wxWindow* window, const wxPoint& client) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(client));
    Pump(30);
    sim.MouseDblClick();
    Pump(100);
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

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const {
    if (!m_path.empty()) {
        dialog->SetPath(m_path);
        RunUntil([&] { return dialog->GetPath() == m_path; }, 3000);
    }
    return m_result;
}

ExpectMessage::ExpectMessage(int answer, MessageSeen* seen) : m_answer(answer), m_seen(seen) {}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
    m_seen->count++;
    m_seen->message = dialog->GetMessage();
    m_seen->caption = dialog->GetCaption();
    m_seen->style = dialog->GetMessageDialogStyle();
    switch (m_answer) {
        case wxYES: return wxID_YES;
        case wxNO: return wxID_NO;
        case wxCANCEL: return wxID_CANCEL;
        case wxOK: return wxID_OK;
        default: return m_answer;
    }
}

KeyOnMessage::KeyOnMessage(int key) {
    m_presser.key = key;
    Register();
}

KeyOnMessage::~KeyOnMessage() {
    m_presser.Stop();
    Unregister();
}

int KeyOnMessage::Enter(wxDialog* dialog) {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) {
        ADD_FAILURE() << "a dialog that is no message box";
        return wxID_CANCEL;
    }
    seen.push_back({1, box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle()});
    // The key goes out from the question's own event loop, once it runs, and
    // again until the question is answered.
    m_presser.Start(150);
    return wxID_NONE;
}

void KeyOnMessage::Exit(wxDialog*) {
    m_presser.Stop();
    ++answered;
}

void KeyOnMessage::Presser::Notify() {
    wxUIActionSimulator sim;
    sim.Char(key);
}

void MainWindowTest::SetUp() { frame = StartMainWindow(); }

void MainWindowTest::TearDown() {
    CloseMainWindow(frame);
    frame = nullptr;
}

}  // namespace zxtest

// The toolkit starts as the program starts it.
static const bool beforeStartInstalled = (zxTestBeforeStart = PrepareToolkitEnvironment, true);
