#include "iosim/gui/iosimpictures.h"

#include "appface/embeddedpicture.h"
#include "embedded/iosim_png.h"

wxBitmap bm_jumper_on;
wxBitmap bm_jumper_off;
wxBitmap bm_lcd_hexdisplay_back;
wxBitmap bm_iosim_bargraph8_klv_view;
wxBitmap bm_iosim_switch8_klv_view;
wxBitmap bm_iosim_hexdisplay_view;
wxBitmap bm_iosim_7seg_klv_view;
wxBitmap bm_iosim_flipflop_view;
wxBitmap bm_iosim_terminal_view;
wxBitmap bm_iosim_keypad_view;
wxBitmap bm_iosim_stepper_view;

namespace {

struct SharedPicture {
    wxBitmap* bitmap;
    const unsigned char* data;
    const std::size_t* size;
};

// Sizes are taken by address: the arrays live in other translation units,
// so their values are not known while this table is initialised.
const SharedPicture kShared[] = {
    {&bm_jumper_on, jumper_on_png, &jumper_on_png_size},
    {&bm_jumper_off, jumper_off_png, &jumper_off_png_size},
    {&bm_lcd_hexdisplay_back, lcd_hexdisplay_back_png, &lcd_hexdisplay_back_png_size},
    {&bm_iosim_bargraph8_klv_view, iosim_bargraph8_klv_view_png, &iosim_bargraph8_klv_view_png_size},
    {&bm_iosim_switch8_klv_view, iosim_switch8_klv_view_png, &iosim_switch8_klv_view_png_size},
    {&bm_iosim_hexdisplay_view, iosim_hexdisplay_view_png, &iosim_hexdisplay_view_png_size},
    {&bm_iosim_7seg_klv_view, iosim_7seg_klv_view_png, &iosim_7seg_klv_view_png_size},
    {&bm_iosim_flipflop_view, iosim_flipflop_view_png, &iosim_flipflop_view_png_size},
    {&bm_iosim_terminal_view, iosim_terminal_view_png, &iosim_terminal_view_png_size},
    {&bm_iosim_keypad_view, iosim_keypad_view_png, &iosim_keypad_view_png_size},
    {&bm_iosim_stepper_view, iosim_stepper_view_png, &iosim_stepper_view_png_size},
};

struct Banner {
    int type;
    const wxBitmap* bitmap;
};

// Device types of the catalogue that have a banner picture.
const Banner kBanners[] = {
    {1, &bm_iosim_bargraph8_klv_view}, {2, &bm_iosim_switch8_klv_view}, {3, &bm_iosim_hexdisplay_view},
    {4, &bm_iosim_7seg_klv_view},      {5, &bm_iosim_flipflop_view},    {6, &bm_iosim_terminal_view},
    {12, &bm_iosim_keypad_view},       {14, &bm_iosim_stepper_view},
};

}  // namespace

void InitIosimButtons() {
    for (const SharedPicture& p : kShared) *p.bitmap = EmbeddedPicture(p.data, *p.size);
}

wxBitmap getDeviceBitmap(int type, int /*variant*/) {
    for (const Banner& b : kBanners)
        if (b.type == type) return *b.bitmap;
    return wxNullBitmap;
}
