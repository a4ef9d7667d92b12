// Shows a new device window where models/deviceplace.h puts it: beside the
// I/O setup dialog, when one is open, and the device windows on the screen,
// all taken as the window manager frames them; placed again by its real
// frame if the toolkit learns that only once the window is shown, and
// never moved by the program after the window manager has framed it.
#pragma once

class wxTopLevelWindow;

void ShowDeviceWindowPlaced(wxTopLevelWindow* window);
