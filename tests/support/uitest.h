// What a GUI test does as the user, with no part of the program needed:
// waits for a window, real mouse clicks at a window's client coordinates,
// and modal dialogs expected and answered (wrap the code in wxTEST_DIALOG
// from wx/testing.h; MessageSeen/ExpectMessage also records what a message
// box said) or answered with a real key.  The tools' window tests use it
// with a fake host; the shell's tests get it through their harness.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

#include "tests/support/patience.h"

// Readable wxString values in test failure messages.
inline void PrintTo(const wxString& s, std::ostream* os) { *os << '"' << s.utf8_str().data() << '"'; }

namespace zxtest {

// True while the window is one of the program's top-level windows.
bool IsTopLevelAlive(const wxWindow* window);
// Waits until the window is on screen with its place and size settled
// (and, when asked, active).
bool WaitShown(wxWindow* window, int ms = kPatienceMs, bool active = false);

// Real mouse input at a point in the window's client coordinates, once the
// window has settled; they return once the program has had it.  A press
// near the helpers' last one in the same window waits until the toolkit
// cannot join it to that one as a double or triple click.
void ClickAt(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT);
void DoubleClickAt(wxWindow* window, const wxPoint& client);

// Opens the frame's File menu (its first) with a click on its title, walks
// to the item with the arrow keys and takes it with Return.  The item must
// be enabled.  Returns once the program has had the key, and what it
// brought up has ended (a modal dialog is answered by the test's hook).
void ChooseFromFileMenu(wxFrame* frame, int id);

// The item of the tree with the label, or an invalid id.
wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxString& label);
// A real double-click on the item with the label, its parents opened first.
void DoubleClickTreeItem(wxTreeCtrl* tree, const wxString& label);

// What a message box showed.
struct MessageSeen {
    int count = 0;
    wxString message;
    wxString caption;
    long style = 0;
    wxWindow* parent = nullptr;  // as the toolkit gives it to the desktop
};

// Expects one message box, records it and answers it with `answer` (wxOK,
// wxYES, wxNO, wxCANCEL).
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(int answer, MessageSeen* seen);

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    int m_answer;
    MessageSeen* m_seen;
};

// Expects one modal dialog of class T, counts it and ends it with `result`.
// For the program's own dialog classes, which carry no class info.
template <class T>
class ExpectDialog : public wxModalExpectation {
public:
    ExpectDialog(const char* name, int* count, int result = wxID_OK) : m_name(name), m_count(count), m_result(result) {}

protected:
    int Invoke(wxDialog* dialog) const override {
        if (!dynamic_cast<T*>(dialog)) return wxID_NONE;
        ++*m_count;
        return m_result;
    }
    wxString GetDefaultDescription() const override { return m_name; }

private:
    const char* m_name;
    int* m_count;
    int m_result;
};

// What a file dialog showed before the test filled it in.
struct FileDialogSeen {
    wxString title;
    wxString wildcard;
    wxString directory;
    long style = 0;
};

// Expects a file dialog, fills in `path` and ends it with `result`; when
// given `seen`, records what the dialog showed first.  The toolkit's own
// wxExpectModal<wxFileDialog> sets the path without waiting for GTK, which
// takes it in only once its event loop has run.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    explicit ExpectFileDialog(const wxString& path, int result = wxID_OK, FileDialogSeen* seen = nullptr)
        : m_path(path), m_result(result), m_seen(seen) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString m_path;
    int m_result;
    FileDialogSeen* m_seen;
};

// While it lives, ends every modal dialog at once with wxID_CANCEL instead of
// showing it, and counts them: for steps that must ask nothing (a dialog
// that was not expected would otherwise wait for a click).
class DialogCounter : public wxModalDialogHook {
public:
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int count = 0;
    wxString lastMessage;  // of the last message box

protected:
    int Enter(wxDialog* dialog) override {
        ++count;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) lastMessage = box->GetMessage();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// While it lives, lets every message box come up on screen and answers it
// with a real key press (wxUIActionSimulator), as the user would, recording
// what each one said.  Any other dialog is a test failure and is ended at
// once with wxID_CANCEL.
class KeyOnMessage : public wxModalDialogHook {
public:
    explicit KeyOnMessage(int key);
    ~KeyOnMessage() override;
    std::vector<MessageSeen> seen;
    size_t answered = 0;  // of the message boxes seen

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    class Presser : public wxTimer {
    public:
        int key = 0;
        void Notify() override;
    };
    Presser m_presser;
};

}  // namespace zxtest
