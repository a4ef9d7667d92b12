// Where a window opens: inside the work area of a display (the screen less
// the desktop's panels), whatever the window manager would choose.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// The rectangle moved into the area where it sticks out, keeping its size
// where it fits and cut to the area where it does not.
wxRect RectInArea(const wxRect& rect, const wxRect& area);

// The work area of the display that shows the window, or of the first
// display when none does.
wxRect WorkAreaOf(const wxWindow* window);

// Moves the window, and shrinks it where it must, into the area; a window
// already inside is left where it is, so a window manager still places a
// window that fits.
void KeepInArea(wxTopLevelWindow* window, const wxRect& area);

// Shows the window inside the area.  A window manager frames a window only
// once it is shown, which can make it larger by its borders than it was
// when it was placed; then it is kept inside once more.
void ShowInArea(wxTopLevelWindow* window, const wxRect& area);
