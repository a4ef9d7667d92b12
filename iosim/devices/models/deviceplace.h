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

// A device window placed by PlaceDeviceWindow, watched while it is shown
// for the first time.  wxGTK sizes a new window by the decorations it last
// saw on one of its kind: none before the window manager has framed one,
// and none or too few after one closed or lost them.  The window is then
// placed by a size short of its frame and grows by it once it is framed.
// The watch ends once the window manager has framed the window: at its
// report of the frame if the window was placed by that frame, else at the
// first change of size after the report; and at a change of size that
// brings a new frame even before the report.  If the frame has changed and
// the window still stands where it was put, it is placed once more by its
// real size, and moved there only if it still stands there right before
// the move.  A change of size that finds it moved by anyone ends the watch
// too.  After the end the window is never moved again, whatever happens to
// its frame.
class DeviceFrameWatch {
public:
    // `placed` is where the window was put, `client` its client size then.
    DeviceFrameWatch(IosimRect placed, IosimSize client);
    // After a change of the window's size: `now` is its frame and `client`
    // its client size as the toolkit counts them.  The place to move it to,
    // if it has to move.  Before the report of the frame, a new client size
    // in the same frame is the program's own resize and the watch goes on.
    std::optional<IosimRect> Resized(const DeviceDesk& desk, IosimRect now, IosimSize client);
    // When the window manager has reported the frame: `size` is the
    // window's and `client` its client size as the toolkit now counts them
    // (where the toolkit has it then is not to be trusted yet).
    void Framed(IosimSize size, IosimSize client);
    // Right before the move that Resized gave, the window's frame standing
    // at `x`,`y`: whether to make it.  Ends the watch.
    bool MayMove(int x, int y);
    // Whether the watch can still move the window.
    bool Watching() const { return m_state != State::ended; }

private:
    enum class State {
        waiting,  // for the frame
        framed,   // with a new frame, for the change of size that brings it
        moving,   // a move given, not yet made
        ended,
    };
    bool sameFrame(IosimSize size, IosimSize client) const;

    int m_x, m_y;
    IosimSize m_frame;  // the frame's share of the size: the window's less the client's
    State m_state = State::waiting;
};
