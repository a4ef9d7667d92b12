/*
 * Renders the two-digit hex display board from a HexdisplayModel. Each write stores the byte in
 * the model and invalidates the fixed repaint areas. The next paint draws the high and low nibbles
 * as line segments over the board picture.
 */
#include "iosim/devices/windows/hexdisplaywindow.h"

#include "embedded/iosim_devices_png.h"
#include "iosim/devices/windows/canvasdraw.h"

namespace {
// Off segments are drawn in this pale colour rather than left out, so the shape of an unlit digit
// stays visible.
const wxColour kUnlit(230, 220, 215);
const wxColour kLit(255, 0, 0);
}  // namespace

IosimHexdisplayCanvas::IosimHexdisplayCanvas(IosimHexdisplay* owner_)
    : IosimSingleCanvas(owner_, {iosim_hexdisplay_png, iosim_hexdisplay_png_size}) {}

void IosimHexdisplayCanvas::DrawHexDigit(wxDC& dc, int x, int y, unsigned char value) {
    dc.SetPen(SegmentPen(kUnlit));
    for (IosimSegment s : hexdisplayDrawOrder) DrawLineAt(dc, hexdisplaySegmentLines[s], x, y);
    dc.SetPen(SegmentPen(kLit));
    // HexdisplaySegments gives a bit mask of the lit segments, and SegBit(s) selects segment s's
    // bit in it.
    const unsigned lit = HexdisplaySegments(value);
    for (IosimSegment s : hexdisplayDrawOrder)
        if (lit & SegBit(s)) DrawLineAt(dc, hexdisplaySegmentLines[s], x, y);
}

void IosimHexdisplayCanvas::Render(wxDC& dc) {
    DrawDeviceBackground(dc, this, picture);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kHexdisplayTitleCentre, static_cast<int>(title.length())));
    DrawHexDigit(dc, kHexdisplayDigitX[0], kHexdisplayDigitY, owner->model.HighNibble());
    DrawHexDigit(dc, kHexdisplayDigitX[1], kHexdisplayDigitY, owner->model.LowNibble());
}

IosimHexdisplay::IosimHexdisplay(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size) {
    canvas = new IosimHexdisplayCanvas(this);
    SetDeviceClientSize(size);
}

// Passing true to Refresh erases each listed area before it is redrawn, and only those areas are
// invalidated, not the whole canvas.
void IosimHexdisplay::Output(unsigned char byte) {
    model.Output(byte);
    for (const IosimRect& r : kHexdisplayRepaint) {
        const wxRect rect = ToRect(r);
        canvas->Refresh(true, &rect);
    }
}
