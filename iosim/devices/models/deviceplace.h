// Where a new device window opens, without the toolkit: inside the screen's
// work area, covering neither the I/O setup dialog nor, while the screen
// has room, another device window.  Where there is no room beside the
// dialog, it covers the dialog and the other devices together as little as
// it can and never the dialog's buttons, which the next step needs.  All
// rectangles are in screen pixels, and a window's is its frame: its
// decorations included.
#pragma once

#include <vector>

#include "iosim/devices/models/looks.h"

struct DeviceDesk {
    IosimRect workArea{0, 0, 0, 0};       // the screen less the desktop's panels
    IosimRect dialog{0, 0, 0, 0};         // the open I/O setup dialog; empty when none is
    IosimRect dialogButtons{0, 0, 0, 0};  // its Connect, OK and Cancel buttons
    std::vector<IosimRect> devices;       // the device windows on the screen
};

// The frame of a new window of `size` on the desk: of the places that the
// rule above likes best, the topmost, then the leftmost.  A window larger
// than the work area opens at its top-left corner, in that direction.
IosimRect PlaceDeviceWindow(const DeviceDesk& desk, IosimSize size);
