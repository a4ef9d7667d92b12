/*
 * Shows one seven-segment digit whose picture and wiring follow the model's variant. Output stores
 * the byte in the model and repaints only that look's repaint rectangle. Render draws the
 * variant's background, then the byte's eight bit lines, then the title. Port reads always return
 * 0xFF, and the port offset is ignored.
 */
#include "iosim/devices/windows/sevensegwindow.h"

#include "embedded/iosim_devices_png.h"

Iosim7segCanvas::Iosim7segCanvas(Iosim7seg* owner_)
    : IosimVariantCanvas(owner_, {{iosim_7seg_klv_png, iosim_7seg_klv_png_size},
                                  {iosim_7seg_pq4_png, iosim_7seg_pq4_png_size},
                                  {iosim_7seg_hwq_png, iosim_7seg_hwq_png_size}}) {}

void Iosim7segCanvas::Draw7seg(wxDC& dc, int x, int y, unsigned char value) {
    const SevenSegLook& look = SevenSegLookFor(owner->model.variant);
    const wxColour unlit(look.unlit[0], look.unlit[1], look.unlit[2]);
    const wxColour lit(255, 0, 0);
    for (int bit = 0; bit < 8; ++bit) {
        // Each of the eight bits draws its own line. For example, value 0x05 draws the lines of
        // bits 0 and 2 red and the other six unlit.
        dc.SetPen(SegmentPen((value & (1u << bit)) ? lit : unlit));
        DrawLineAt(dc, look.lines[bit], x, y);
    }
}

void Iosim7segCanvas::Render(wxDC& dc) {
    // Validated before it indexes pictures.
    const int variant = IosimValidVariant(owner->model.variant);
    const SevenSegLook& look = SevenSegLookFor(variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    Draw7seg(dc, look.originX, look.originY, owner->model.value);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kSevenSegTitleCentre, static_cast<int>(title.length())));
}

Iosim7seg::Iosim7seg(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimVariantFrame(title, pos, size) {
    canvas = new Iosim7segCanvas(this);
}

void Iosim7seg::Output(unsigned char byte) {
    model.Output(byte);
    const wxRect rect = ToRect(SevenSegLookFor(model.variant).repaint);
    // true erases the background inside the rectangle before the digit is redrawn.
    canvas->Refresh(true, &rect);
}
