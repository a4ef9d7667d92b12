// For the screenshot programs (not tests): write a window as it is on the
// screen to a PNG.  They wait with the helpers of wxtest.h.
#pragma once

#include <wx/string.h>

#include "tests/support/wxtest.h"

class wxWindow;

// Raises `w`, waits until it is on screen, settled and repainted, then
// writes the screen's rectangle under it (cut to the display) to `path`.
// Prints "wrote PATH" or "FAILED PATH"; true when the file was written.
bool ShootWindow(wxWindow* w, const wxString& path);
// The whole display, once what is waiting has run and every top-level
// window on screen is repainted.
bool ShootScreen(const wxString& path);
