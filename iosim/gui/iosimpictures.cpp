#include "iosim/gui/iosimpictures.h"

#include "appface/embeddedpicture.h"
#include "embedded/iosim_png.h"

wxBitmap bm_jumper_on;
wxBitmap bm_jumper_off;
wxBitmap bm_lcd_hexdisplay_back;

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
};

}  // namespace

void InitPanelPictures() {
    for (const SharedPicture& p : kShared) *p.bitmap = EmbeddedPicture(p.data, *p.size);
}
