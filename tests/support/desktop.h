// What the window manager shows of the program's windows, read from the
// display server as it is now (a test program that asks needs one, see
// tests/with-xvfb.sh --wm): the stacking order, the active window and whose
// transient a window is; and a hook that looks at each modal dialog on the
// desktop before it answers it with a real key.  The calls are looked up at
// run time in the toolkit's GDK and X libraries, so that the tests need no
// GTK headers.
#pragma once

#include <vector>

#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

class wxDialog;
class wxWindow;

namespace zxtest {

// Where the top-level window stands in the window manager's stacking order:
// 0 at the bottom, -1 when it is not on the desktop.
int StackLevel(const wxWindow* topLevel);
// Whether the window manager has made it the active window.
bool IsActiveOnDesktop(const wxWindow* topLevel);
// The program's top-level window that its WM_TRANSIENT_FOR names, or null.
wxWindow* TransientForOnDesktop(const wxWindow* topLevel);
// The frame of a top-level window as the window manager has placed it, its
// decorations included: the outermost X window that holds the window, below
// the root.  Empty while the window has no frame (yet).
wxRect FrameOnDesktop(const wxWindow* topLevel);
// Asks the window manager (openbox) to take away or give back the
// decorations of a top-level window, as its window menu's Decorate item
// does; the change comes with the window manager's answer.
void SetDecoratedOnDesktop(const wxWindow* topLevel, bool decorated);
// The screen's pixels in a rectangle of screen coordinates as the display
// server has them: the toolkit's own read-back (ScreenPixels) can still give
// what the program painted before its last layout.
wxImage PixelsOnDesktop(const wxRect& area);

// While it lives, lets every modal dialog come up on the desktop and
// answers it with a real key, as the user would: a message box with Return
// (its default button), a file dialog by typing `typedPath` (where given:
// a "/" first opens GTK's location entry) and Return, any other dialog
// with Escape.  Before the key it
// waits, within the patience, until the dialog is the active window on top
// of the desktop, and records what the desktop showed then.  A dialog that
// the key does not end is ended after the patience and counts as not
// answered.
class DialogOnDesktop : public wxModalDialogHook {
public:
    struct Seen {
        wxString title;                    // a message box's caption, another dialog's title
        wxString message;                  // a message box's text
        wxString directory;                // the folder a file dialog showed
        wxWindow* transientFor = nullptr;  // as the desktop has it
        bool active = false;               // the window manager's active window
        bool onTop = false;                // above every other window
        std::vector<const wxWindow*> below;
        bool answeredByKey = false;
        bool Above(const wxWindow* w) const;
    };

    DialogOnDesktop();
    ~DialogOnDesktop() override;
    std::vector<Seen> seen;
    size_t ended = 0;  // of the dialogs seen
    wxString typedPath;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    class Watch : public wxTimer {
    public:
        explicit Watch(DialogOnDesktop& owner) : m_owner(owner) {}
        void Notify() override { m_owner.Look(); }

    private:
        DialogOnDesktop& m_owner;
    };
    void Look();

    Watch m_watch{*this};
    wxDialog* m_dialog = nullptr;
    int m_depth = 0;  // further entries of the same dialog
    bool m_pressed = false;
    bool m_forced = false;
    long long m_deadline = 0;
};

}  // namespace zxtest
