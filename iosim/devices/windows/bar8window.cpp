/*
 * Draws the bar graph window. The canvas loads one picture per look. Render paints the background,
 * then the lamps, then the title. Output repaints only the lamp area, and only when the model
 * accepts the byte.
 */
#include "iosim/devices/windows/bar8window.h"

#include "embedded/iosim_devices_png.h"

IosimBar8Canvas::IosimBar8Canvas(IosimBar8* owner_)
    : IosimVariantCanvas(owner_, {{iosim_bargraph8_klv_png, iosim_bargraph8_klv_png_size},
                                  {iosim_bargraph8_pq4_png, iosim_bargraph8_pq4_png_size},
                                  {iosim_bargraph8_hwq_png, iosim_bargraph8_hwq_png_size}}) {}

void DrawBargraph(wxDC* dc, const BARGRAPH* table, unsigned char value) {
    dc->SetPen(*wxTRANSPARENT_PEN);
    // The mask starts at 0x80, so lamp 0 (at xoff[0]) shows bit 7; value 0x81 lights the first and
    // last lamps.
    unsigned mask = 0x80;
    for (int i = 0; i < 8; ++i, mask >>= 1) {
        dc->SetBrush((value & mask) ? *wxRED_BRUSH : *wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(table->x + table->xoff[i], table->y, table->w, table->h);
    }
}

void IosimBar8Canvas::Render(wxDC& dc) {
    // The variant is validated again here before it indexes pictures.
    const int variant = IosimValidVariant(owner->model.variant);
    const Bar8Look& look = Bar8LookFor(variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    DrawBargraph(&dc, look.lamps, owner->model.value);
    DrawDeviceTitle(dc, this, title, IosimTitleX4(look.titleCentre, static_cast<int>(title.length())));
}

IosimBar8::IosimBar8(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimVariantFrame(title, pos, size) {
    canvas = new IosimBar8Canvas(this);
}

void IosimBar8::Output(unsigned char byte) {
    if (!model.Output(byte)) return;
    const wxRect lamps = ToRect(Bar8LookFor(model.variant).lamps->refresh);
    // Only the lamp rectangle is invalidated, without erasing, and Update paints it at once rather
    // than waiting for the next idle paint.
    canvas->Refresh(false, &lamps);
    canvas->Update();
}
