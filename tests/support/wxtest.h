// Toolkit test support: waits for what a test needs, window helpers, and a
// gtest main (in zx_wxtest) that starts the toolkit, turns its asserts into
// test failures and sends its log to stderr.
//
// A test waits for a condition, never for a time: RunUntil for its own
// condition, WaitShown before real input, WaitPainted before it reads the
// screen, RunPending where only queued work has to run.  Every wait is
// bounded by kPatienceMs.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/eventfilter.h>

#include "tests/support/patience.h"

class wxImage;
class wxMenu;
class wxRect;
class wxWindow;

// Runs events, pending events and idle processing until pred() holds or ms
// milliseconds have passed; returns pred().
bool RunUntil(const std::function<bool()>& pred, int ms = kPatienceMs);
// Runs what is waiting until nothing is: events (the display server's
// answers to everything asked of it so far included, simulated input too),
// pending events, idle processing and windows waiting to be deleted.
// False if the toolkit never ran dry within the patience.
bool RunPending();
// Whether the window is mapped on the display, not only shown by the
// toolkit's own account (IsShownOnScreen is true before the server has
// mapped a top-level window).
bool IsOnScreen(const wxWindow* w);
// Whether the menu is open on screen (the toolkit sends no menu-open event
// for a menu bar's menu).
bool IsMenuOpen(const wxMenu* menu);
// Waits until the window is on screen and settled (below).
bool WaitShown(wxWindow* w);
// Waits until the place and size of the window and of the windows inside it
// have settled: a whole frame of the toolkit, with everything pending run,
// changes none of them.  False if the window is not on screen.
bool WaitSettled(wxWindow* w);
// Waits until the toolkit has drawn one more frame of the window's top-level
// window (its layout and paint phases run in it); false if the window is
// not on screen.
bool WaitFrame(wxWindow* w);
// Waits until painting inside the window has settled: a frame passes in
// which nothing inside it paints (a canvas may ask for another paint, or
// evaluate, as it draws).
bool WaitPaintingDone(wxWindow* w);
// Repaints the window and waits until painting has settled; for reading the
// window back from the screen.
bool WaitPainted(wxWindow* w);
// The screen's pixels in a rectangle of screen coordinates, as the toolkit
// reads them back (wait for painting first).
wxImage ScreenPixels(const wxRect& area);
// Destroys the window and waits until it is deleted.
void DestroyAndWait(wxWindow* w);
// Closes every top-level window left by a test and lets the toolkit delete it.
void CloseAllTopLevels();

// Counts the events of one type that the program processes while it lives
// (all of them, or those of `within` and the windows inside it), as a
// marker that something has happened.
class EventCounter : public wxEventFilter {
public:
    explicit EventCounter(wxEventType type, const wxWindow* within = nullptr);
    ~EventCounter() override;
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int FilterEvent(wxEvent& event) override;
    int count = 0;

private:
    wxEventType m_type;
    const wxWindow* m_within;
};

// Set before main runs (from a static initialiser) to do per-program set-up:
// zxTestBeforeStart runs before the toolkit starts (it may set what the
// toolkit reads from the environment), zxTestSetup once it has started.
extern void (*zxTestBeforeStart)();
extern void (*zxTestSetup)();
