// GUI test harness for zentrabix windows.
//
// Link a test program against `zx_gui_harness` and write plain TEST/TEST_F
// cases; the harness supplies main().  main() returns before the toolkit
// starts when GoogleTest only lists the tests (the build discovers them
// without a display), turns every toolkit assertion into a test failure,
// sends log messages to stderr instead of message boxes, and runs the tests
// inside a started GUI application.  Register the program with
//   set_property(TARGET t PROPERTY CROSSCOMPILING_EMULATOR ${ZX_XVFB})
//   gtest_discover_tests(t)
// so that every test gets a private virtual display.
//
// Modal dialogs: wrap the code in wxTEST_DIALOG (wx/testing.h) with the
// expected dialogs; MessageSeen/ExpectMessage also records what a message
// box said.  Real input: wxUIActionSimulator, after WaitShown(); the helpers
// below click at a window's client coordinates.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/wx.h>

class ZentrabixFrame;
class wxAuiManager;
class wxAuiNotebook;

// Readable wxString values in test failure messages.
inline void PrintTo(const wxString& s, std::ostream* os) { *os << '"' << s.utf8_str().data() << '"'; }

namespace zxtest {

// Runs the event loop (events, pending events, idle handling, which also
// deletes windows passed to Destroy()) until pred holds or ms pass.
bool RunUntil(const std::function<bool()>& pred, int ms = 3000);
// Runs the event loop for ms.
void Pump(int ms = 50);

// Starts the main window exactly as the program does, with the given
// command-line arguments after the program name, and waits until it is on
// screen and active; the test fails when it does not get there.
ZentrabixFrame* StartMainWindow(const std::vector<wxString>& args = {});
// Closes the main window through its close path and waits until it is gone.
void CloseMainWindow(ZentrabixFrame* frame);
// True while the window is one of the program's top-level windows.
bool IsTopLevelAlive(const wxWindow* window);
// Waits until the window is shown on screen (and, when asked, active).
bool WaitShown(wxWindow* window, int ms = 3000, bool active = false);

// Writes the screen area of the window (or the whole screen for null) to a
// PNG file, through ImageMagick's import.
bool SaveScreenshot(wxWindow* window, const wxString& path);

// Real mouse input at a point in the window's client coordinates.
void ClickAt(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT);
void DoubleClickAt(wxWindow* window, const wxPoint& client);

// Sends the close request that a pane's close button sends, then hides the
// pane unless the close was vetoed; true when it was vetoed.
bool ClosePaneAsButton(wxAuiManager& manager, const wxString& paneName);

// Sends the close request of a tab's close button for the page at index and
// removes the page unless it was vetoed; true when it was removed.
bool CloseTabAsButton(wxAuiNotebook* notebook, size_t index);

// What a message box showed.
struct MessageSeen {
    int count = 0;
    wxString message;
    wxString caption;
    long style = 0;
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

// Expects a file dialog, fills in `path` and ends it with `result`.  The
// toolkit's own wxExpectModal<wxFileDialog> sets the path without waiting
// for GTK, which takes it in only once its event loop has run.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    explicit ExpectFileDialog(const wxString& path, int result = wxID_OK) : m_path(path), m_result(result) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString m_path;
    int m_result;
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

// Fixture: a fresh main window per test, closed afterwards.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ZentrabixFrame* frame = nullptr;
};

}  // namespace zxtest
