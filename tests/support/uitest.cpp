/*
 * Drives the GUI as a user would, with wxUIActionSimulator sending real input, and answers modal
 * dialogs through wx's modal hooks. A click first waits until its target has settled. If the new
 * press falls near the previous one in the same window, it then waits out the multi-click time
 * tracked in lastPress. The press is recorded only after the program has processed it. The dialog
 * expectations copy what a dialog showed into caller-owned structs and return a fixed result,
 * while KeyOnMessage lets a message box appear and presses a key from a timer until it closes.
 */
#include "tests/support/uitest.h"

#include <chrono>
#include <cstdlib>

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "tests/support/wxtest.h"

namespace zxtest {

namespace {

using Clock = std::chrono::steady_clock;

// The helpers' last press, for the toolkit's multi-click rule.
struct Press {
    const wxWindow* window = nullptr;
    wxPoint at;
    Clock::time_point when;
};
// Shared by ClickAt and DoubleClickAt; its default has no window, so the first press never waits.
Press lastPress;

// GTK makes a press a double or triple click when it comes within twice
// the double-click time of the presses before it, in the same window and
// within the double-click distance of them.
void waitUntilPressStandsAlone(const wxWindow* window, const wxPoint& at) {
    if (lastPress.window != window) return;
    const int distance =
        std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_X), wxSystemSettings::GetMetric(wxSYS_DCLICK_Y));
    if (std::abs(at.x - lastPress.at.x) > distance || std::abs(at.y - lastPress.at.y) > distance) return;
    const int dclick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    // With a 400 ms double-click time, a press 100 ms after the last one waits until 800 ms after
    // that one. A setting of zero or less falls back to 500 ms, giving 1000 ms.
    const auto until = lastPress.when + std::chrono::milliseconds(2 * (dclick > 0 ? dclick : 500));
    ::RunUntil([&] { return Clock::now() >= until; });
}

// Once the program has had the press, the display server had it earlier.
void pressed(const wxWindow* window, const wxPoint& at) {
    ::RunPending();
    // Stamped after RunPending, so the time is no earlier than when the toolkit saw the press, and
    // the next wait is long enough.
    lastPress = {window, at, Clock::now()};
}

}  // namespace

bool IsTopLevelAlive(const wxWindow* window) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w == window && !wxPendingDelete.Member(w)) return true;
    return false;
}

bool WaitShown(wxWindow* window, int ms, bool active) {
    if (!::WaitShown(window)) return false;
    auto* tlw = dynamic_cast<wxTopLevelWindow*>(window);
    // A window that is not top-level, or a call that did not ask for activity, passes as soon as
    // it is shown; ms bounds only this second wait.
    return ::RunUntil([tlw, active] { return !active || !tlw || tlw->IsActive(); }, ms);
}

void ClickAt(wxWindow* window, const wxPoint& client, int button) {
    ::WaitSettled(window);  // the click goes where the toolkit has put it
    const wxPoint at = window->ClientToScreen(client);
    waitUntilPressStandsAlone(window, at);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    ::RunPending();
    sim.MouseClick(button);
    pressed(window, at);
}

void DoubleClickAt(wxWindow* window, const wxPoint& client) {
    ::WaitSettled(window);
    const wxPoint at = window->ClientToScreen(client);
    waitUntilPressStandsAlone(window, at);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    ::RunPending();
    sim.MouseDblClick();
    pressed(window, at);
}

void ChooseFromFileMenu(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr) << frame->GetTitle() << " has no menu bar";
    wxMenu* menu = bar->GetMenu(0);
    // Refreshes enabled states from the frame's update-UI handlers, so the count below matches
    // what the open menu will offer.
    menu->UpdateUI(frame);
    // The arrow keys pass over separators and disabled items.
    int downs = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled()) continue;
        ++downs;
        if (item->GetId() == id) break;
    }
    ASSERT_TRUE(menu->FindItem(id) && menu->IsEnabled(id)) << "command " << id << " is not in the File menu";
    ::WaitShown(frame);
    // The menu bar lies just above the client area; "File" is its first title.
    const wxPoint title = frame->ClientToScreen(wxPoint(20, 0)) - wxPoint(0, bar->GetSize().y / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(title);
    ::RunPending();
    sim.MouseClick();
    // The arrow keys go out only once the menu is open on screen.
    ASSERT_TRUE(::RunUntil([menu] { return IsMenuOpen(menu); })) << "the File menu did not open";
    for (int i = 0; i < downs; ++i) {
        sim.Char(WXK_DOWN);
        ::RunPending();
    }
    sim.Char(WXK_RETURN);
    ::RunPending();
}

wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxString& label) {
    // Depth-first search with an explicit stack, starting at the root itself. Children are popped
    // last-first, so with duplicate labels a later sibling's subtree is searched before an earlier
    // one's.
    std::vector<wxTreeItemId> todo{tree->GetRootItem()};
    while (!todo.empty()) {
        const wxTreeItemId item = todo.back();
        todo.pop_back();
        if (tree->GetItemText(item) == label) return item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
            todo.push_back(c);
    }
    return wxTreeItemId();
}

void DoubleClickTreeItem(wxTreeCtrl* tree, const wxString& label) {
    const wxTreeItemId item = FindTreeItem(tree, label);
    ASSERT_TRUE(item.IsOk()) << label;
    // Opens the item's parents and scrolls it into view before its rectangle is read; the true
    // below asks for the label's rectangle only.
    tree->EnsureVisible(item);
    ::WaitSettled(tree);
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    DoubleClickAt(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const {
    if (m_seen)
        *m_seen = {dialog->GetMessage(), dialog->GetWildcard(), dialog->GetDirectory(), dialog->GetWindowStyle()};
    if (!m_path.empty()) {
        dialog->SetPath(m_path);
        ::RunUntil([&] { return dialog->GetPath() == m_path; });
    }
    return m_result;
}

ExpectMessage::ExpectMessage(int answer, MessageSeen* seen) : m_answer(answer), m_seen(seen) {}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
    // Unlike ExpectFileDialog, seen is required here: it is dereferenced without a check.
    m_seen->count++;
    m_seen->message = dialog->GetMessage();
    m_seen->caption = dialog->GetCaption();
    m_seen->style = dialog->GetMessageDialogStyle();
    m_seen->parent = dialog->GetParent();
    // Turns the wxYES/wxNO/wxCANCEL/wxOK flags given to the constructor into the dialog ids the
    // hook must return; any other value passes through unchanged.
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
    // Registering here and unregistering in the destructor makes the hook cover the object's
    // lifetime; the destructor stops the timer first, so no key follows it.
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
    seen.push_back({1, box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle(), box->GetParent()});
    // The key goes out from the question's own event loop, once it runs, and
    // again until the question is answered.
    m_presser.Start(150);
    // wxID_NONE lets the box show modally, with the timer already started.
    return wxID_NONE;
}

void KeyOnMessage::Exit(wxDialog*) {
    m_presser.Stop();
    // answered counts closed boxes, so seen.size() minus answered gives how many are still open.
    ++answered;
}

void KeyOnMessage::Presser::Notify() {
    wxUIActionSimulator sim;
    // Each tick sends one key; with a 150 ms interval, a box that missed an earlier press gets
    // another.
    sim.Char(key);
}

}  // namespace zxtest
