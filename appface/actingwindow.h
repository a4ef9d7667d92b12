// The window whose action is running, for the boxes that the action raises
// further down.
//
// A message box or question comes up above the window whose action raised
// it and takes the keyboard there: its parent is that window.  Mostly the
// box is shown by that window's own handler, which names itself.  Where the
// box is shown by code that the action reaches through the simulation core
// (a clock of the datapath window asks the instruction builder to leave
// Edit mode), the acting window says so for the time of the call with an
// ActingWindow, and the box takes BoxParent as its parent.
#pragma once

class wxWindow;

class ActingWindow {
public:
    // A null window names none: BoxParent then gives what an outer one
    // named.
    explicit ActingWindow(wxWindow* window);
    ~ActingWindow();
    ActingWindow(const ActingWindow&) = delete;
    ActingWindow& operator=(const ActingWindow&) = delete;

private:
    wxWindow* m_outer;
};

// The window of the innermost living ActingWindow, else `own`.
wxWindow* BoxParent(wxWindow* own);
