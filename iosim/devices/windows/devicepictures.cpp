/*
 * Decodes the compiled-in PNG data of each device type's banner into the global bitmaps, and
 * answers banner lookups by device type from the same table. InitIosimButtons fills the bitmaps;
 * getDeviceBitmap only copies out what they hold, so before the first init it hands back bitmaps
 * that are not yet valid.
 */
#include "iosim/devices/windows/devicepictures.h"

#include <cstddef>

#include "appface/embeddedpicture.h"
#include "embedded/iosim_devices_png.h"
#include "iosim/gui/iosimpictures.h"
#include "iosim/iolinks.h"

// Written only by InitIosimButtons; until then each is a default-constructed bitmap that is not
// valid.
wxBitmap bm_iosim_bargraph8_klv_view;
wxBitmap bm_iosim_switch8_klv_view;
wxBitmap bm_iosim_hexdisplay_view;
wxBitmap bm_iosim_7seg_klv_view;
wxBitmap bm_iosim_flipflop_view;
wxBitmap bm_iosim_terminal_view;
wxBitmap bm_iosim_keypad_view;
wxBitmap bm_iosim_stepper_view;

namespace {

// Ties a device type to the global bitmap it fills and to the embedded PNG bytes and byte count
// that fill it.
struct Banner {
    int type;
    wxBitmap* bitmap;
    const unsigned char* data;
    const std::size_t* size;
};

// Device types of the catalogue that have a banner picture.  Sizes are
// taken by address: the arrays live in other translation units, so their
// values are not known while this table is initialised.
const Banner kBanners[] = {
    {IOSIM_BAR8, &bm_iosim_bargraph8_klv_view, iosim_bargraph8_klv_view_png, &iosim_bargraph8_klv_view_png_size},
    {IOSIM_SWITCH8, &bm_iosim_switch8_klv_view, iosim_switch8_klv_view_png, &iosim_switch8_klv_view_png_size},
    {IOSIM_HEXDISPLAY, &bm_iosim_hexdisplay_view, iosim_hexdisplay_view_png, &iosim_hexdisplay_view_png_size},
    {IOSIM_7SEG, &bm_iosim_7seg_klv_view, iosim_7seg_klv_view_png, &iosim_7seg_klv_view_png_size},
    {IOSIM_FLIPFLOP, &bm_iosim_flipflop_view, iosim_flipflop_view_png, &iosim_flipflop_view_png_size},
    {IOSIM_CONSOLE, &bm_iosim_terminal_view, iosim_terminal_view_png, &iosim_terminal_view_png_size},
    {IOSIM_KEYPAD, &bm_iosim_keypad_view, iosim_keypad_view_png, &iosim_keypad_view_png_size},
    {IOSIM_STEPPER, &bm_iosim_stepper_view, iosim_stepper_view_png, &iosim_stepper_view_png_size},
};

}  // namespace

// The shared panel pictures are decoded first, then each table row's bitmap is overwritten with
// its decoded picture, so calling it again replaces rather than adds.
void InitIosimButtons() {
    InitPanelPictures();
    for (const Banner& b : kBanners) *b.bitmap = EmbeddedPicture(b.data, *b.size);
}

// A linear search of the eight-row table in which the first row with a matching type wins.
wxBitmap getDeviceBitmap(int type, int /*variant*/) {
    for (const Banner& b : kBanners)
        if (b.type == type) return *b.bitmap;
    // Types without a row, such as -1 for no selection, give the null bitmap, which the I/O
    // dialog's IsOk test turns into banner type -1.
    return wxNullBitmap;
}
