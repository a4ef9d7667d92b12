// Where a new device window opens, without the toolkit: inside the screen's
// work area, covering neither the I/O setup dialog nor, while the screen
// has room, another device window.  Where there is no room beside the
// dialog, it covers the dialog and the other devices together as little as
// it can and never the dialog's buttons, which the next step needs.  All
// rectangles are in screen pixels, and a window's is its frame: its
// decorations included.
#pragma once

#include <optional>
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

// A device window placed by PlaceDeviceWindow, watched until the toolkit
// first changes the frame it counts around the window.  wxGTK sizes a new
// window by the decorations it last saw on one of its kind: none before the
// window manager has framed one, and none or too few after one closed or
// lost them.  The window is then placed by a size short of its frame and
// grows by it once it is framed.  While it still stands where it was put,
// that change places it again by its real size; once anyone has moved it,
// it stays where it is.
class DeviceFrameWatch {
public:
    // `placed` is where the window was put, `client` its client size then.
    DeviceFrameWatch(IosimRect placed, IosimSize client);
    // After a change of the window's size: `now` is its frame and `client`
    // its client size as the toolkit counts them.  The place to move it to,
    // if it has to move.
    std::optional<IosimRect> Resized(const DeviceDesk& desk, IosimRect now, IosimSize client);
    // Whether a change can still move the window.
    bool Watching() const { return m_watching; }

private:
    int m_x, m_y;
    IosimSize m_frame;  // the frame's share of the size: the window's less the client's
    bool m_watching = true;
};
