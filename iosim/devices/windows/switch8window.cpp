/*
 * Shows eight slide switches whose placement and picture follow the model's variant. The
 * constructor creates the switches at the KLV positions, and PlaceSwitches moves them when the
 * look changes. Input copies every switch state into the model before it builds the byte. Writes
 * are ignored.
 */
#include "iosim/devices/windows/switch8window.h"

#include "embedded/iosim_devices_png.h"

IosimSwitch8Canvas::IosimSwitch8Canvas(IosimSwitch8* owner_)
    : IosimVariantCanvas(owner_, {{iosim_switch8_klv_png, iosim_switch8_klv_png_size},
                                  {iosim_switch8_pq4_png, iosim_switch8_pq4_png_size},
                                  {iosim_switch8_hwq_png, iosim_switch8_hwq_png_size}}) {
    const Switch8Look& klv = Switch8LookFor(IOSIM_KLV);
    for (int k = 0; k < 8; ++k) {
        // Every switch starts at its KLV position, off.
        auto* s = new wxDipswitchButton(this, wxPoint(Switch8X(klv, k), klv.y));
        s->on = false;
        // Left to right runs from bit 7 down, so k = 0, the leftmost, is switches[7].
        switches[7 - k] = s;
    }
}

void IosimSwitch8Canvas::PlaceSwitches(int variant) {
    const Switch8Look& look = Switch8LookFor(variant);
    // Same index mapping as construction. Only positions change, so the set states survive a
    // change of look.
    for (int k = 0; k < 8; ++k) switches[7 - k]->Move(Switch8X(look, k), look.y);
}

void IosimSwitch8Canvas::Render(wxDC& dc) {
    const int variant = IosimValidVariant(owner->model.variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    DrawDeviceTitle(dc, this, title,
                    IosimTitleX4(Switch8LookFor(variant).titleCentre, static_cast<int>(title.length())));
    // The switches are child windows and paint themselves.
}

IosimSwitch8::IosimSwitch8(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimVariantFrame(title, pos, size) {
    canvas = new IosimSwitch8Canvas(this);
}

unsigned char IosimSwitch8::Input() {
    // Index is the bit, so switches[7] feeds bit 7.
    for (int bit = 0; bit < 8; ++bit) model.on[bit] = canvas->switches[bit]->on;
    return model.Input();
}
