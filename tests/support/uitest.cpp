#include "tests/support/uitest.h"

#include <wx/uiaction.h>

#include "tests/support/wxtest.h"

namespace zxtest {

bool IsTopLevelAlive(const wxWindow* window) {
    for (wxWindow* w : wxTopLevelWindows)
        if (w == window && !wxPendingDelete.Member(w)) return true;
    return false;
}

bool WaitShown(wxWindow* window, int ms, bool active) {
    return ::RunUntil(
        [window, active] {
            if (!window->IsShownOnScreen()) return false;
            auto* tlw = dynamic_cast<wxTopLevelWindow*>(window);
            return !active || !tlw || tlw->IsActive();
        },
        ms);
}

void ClickAt(wxWindow* window, const wxPoint& client, int button) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(client));
    ::Pump(30);
    sim.MouseClick(button);
    ::Pump(60);
}

void DoubleClickAt(wxWindow* window, const wxPoint& client) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(client));
    ::Pump(30);
    sim.MouseDblClick();
    ::Pump(100);
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const {
    if (!m_path.empty()) {
        dialog->SetPath(m_path);
        ::RunUntil([&] { return dialog->GetPath() == m_path; }, 3000);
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

}  // namespace zxtest
