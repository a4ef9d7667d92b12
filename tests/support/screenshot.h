// For the screenshot programs (not tests): run the toolkit's events for a
// while, and write a window as it is on the screen to a PNG.
#pragma once

#include <wx/string.h>

class wxWindow;

// Runs events, pending events and idle processing for about `ms`.
void ShotPump(int ms);
// Raises and repaints `w`, lets it settle for `settleMs`, then writes the
// screen's rectangle under it (cut to the display) to `path`.  Prints
// "wrote PATH" or "FAILED PATH"; true when the file was written.
bool ShootWindow(wxWindow* w, const wxString& path, int settleMs = 300);
// The whole display.
bool ShootScreen(const wxString& path, int settleMs = 300);
