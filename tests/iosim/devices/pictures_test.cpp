/*
 * Checks the embedded PNG pictures and the shared bitmaps made from them. A table pairs each
 * picture with the size it must decode to, and the first test decodes those bytes directly. The
 * later tests check three things: InitIosimButtons fills the shared bitmaps, getDeviceBitmap hands
 * out one of them by device type, and a jumper built before loading keeps the blank copies it
 * took. Two cases blank the shared bitmaps and then call InitIosimButtons again, so later cases
 * still find them loaded.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "tests/support/wxtest.h"
#include "embedded/iosim_devices_png.h"
#include "embedded/iosim_png.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/gui/iosimpictures.h"
#include "iosim/gui/panelcontrols.h"

namespace {

// One table row: the name shown in failure traces, the embedded bytes, the address of their byte
// count, and the pixel size the picture must decode to.
struct Picture {
    const char* name;
    const unsigned char* data;
    const std::size_t* size;
    int width, height;
};

// PIC(jumper_on, 10, 20) expands to {"jumper_on", jumper_on_png, &jumper_on_png_size, 10, 20}.
// Each listed name therefore needs both a _png array and a _png_size object in the embedded
// headers.
#define PIC(n, w, h) \
    { #n, n##_png, &n##_png_size, w, h }

// Every embedded picture with the size its users rely on.
const Picture kPictures[] = {
    PIC(jumper_on, 10, 20),
    PIC(jumper_off, 10, 20),
    PIC(lcd_hexdisplay_back, 57, 38),
    PIC(iosim_bargraph8_klv_view, 200, 200),
    PIC(iosim_switch8_klv_view, 200, 200),
    PIC(iosim_hexdisplay_view, 200, 200),
    PIC(iosim_7seg_klv_view, 200, 200),
    PIC(iosim_flipflop_view, 209, 200),
    PIC(iosim_terminal_view, 213, 200),
    PIC(iosim_keypad_view, 200, 200),
    PIC(iosim_stepper_view, 200, 200),
    PIC(switch_up, 15, 28),
    PIC(switch_down, 15, 28),
    PIC(switch_out, 15, 28),
    PIC(iosim_bargraph8_klv, 190, 220),
    PIC(iosim_bargraph8_pq4, 214, 255),
    PIC(iosim_bargraph8_hwq, 135, 222),
    PIC(iosim_switch8_klv, 141, 202),
    PIC(iosim_switch8_pq4, 135, 296),
    PIC(iosim_switch8_hwq, 135, 222),
    PIC(iosim_7seg_klv, 143, 231),
    PIC(iosim_7seg_pq4, 136, 292),
    PIC(iosim_7seg_hwq, 135, 222),
    PIC(iosim_hexdisplay, 232, 282),
    PIC(iosim_flipflop, 346, 230),
    PIC(iosim_keypad, 242, 277),
    PIC(keypad_0, 20, 17),
    PIC(keypad_1, 20, 17),
    PIC(keypad_2, 20, 17),
    PIC(keypad_3, 20, 17),
    PIC(keypad_4, 20, 17),
    PIC(keypad_5, 20, 17),
    PIC(keypad_6, 20, 16),
    PIC(keypad_7, 20, 17),
    PIC(keypad_8, 20, 17),
    PIC(keypad_9, 20, 17),
    PIC(keypad_a, 20, 17),
    PIC(keypad_b, 20, 17),
    PIC(keypad_c, 20, 17),
    PIC(keypad_d, 20, 17),
    PIC(keypad_star, 20, 17),
    PIC(keypad_hash, 20, 17),
    PIC(keypad_pressed, 17, 15),
    PIC(iosim_stepper, 127, 246),
};

#undef PIC

}  // namespace

// Canvases that repaint without erasing rely on opaque pictures.
TEST(Pictures, EveryPictureDecodesOpaqueAtItsSize) {
    // Decoding from the raw bytes, not from the shared bitmaps, keeps this check independent of
    // whether InitIosimButtons has run.
    for (const Picture& p : kPictures) {
        // Without this trace, a failed size or alpha check would not say which row failed.
        SCOPED_TRACE(p.name);
        wxMemoryInputStream in(p.data, *p.size);
        wxImage img;
        // A picture that fails to decode ends the whole test here, so later rows go unchecked
        // until it decodes.
        ASSERT_TRUE(img.LoadFile(in, wxBITMAP_TYPE_PNG));
        EXPECT_EQ(img.GetWidth(), p.width);
        EXPECT_EQ(img.GetHeight(), p.height);
        // A loaded picture can carry transparency as an alpha channel or as a mask. Both must be
        // absent for it to count as opaque.
        EXPECT_FALSE(img.HasAlpha());
        EXPECT_FALSE(img.HasMask());
    }
}

TEST(Pictures, DeviceBannersByType) {
    // The banners are the shared bitmaps, so they must be loaded before getDeviceBitmap can return
    // valid ones.
    InitIosimButtons();
    struct Case {
        int type;
        const wxBitmap* want;
        int width;
    } const cases[] = {
        {1, &bm_iosim_bargraph8_klv_view, 200}, {2, &bm_iosim_switch8_klv_view, 200},
        {3, &bm_iosim_hexdisplay_view, 200},    {4, &bm_iosim_7seg_klv_view, 200},
        {5, &bm_iosim_flipflop_view, 209},      {6, &bm_iosim_terminal_view, 213},
        {12, &bm_iosim_keypad_view, 200},       {14, &bm_iosim_stepper_view, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // IsSameAs below compares the bitmaps' shared data, so the banner must be the shared
        // bitmap itself, not a redrawn copy.
        const wxBitmap banner = getDeviceBitmap(c.type, -1);
        ASSERT_TRUE(banner.IsOk());
        EXPECT_TRUE(banner.IsSameAs(*c.want));
        EXPECT_EQ(banner.GetWidth(), c.width);
        EXPECT_EQ(banner.GetHeight(), 200);
        // The variant never changes the banner.
        EXPECT_TRUE(getDeviceBitmap(c.type, 2).IsSameAs(banner));
    }
    // Type numbers with no banner give an invalid bitmap rather than some default picture. These
    // are negatives, zero, gaps such as 7 and 13, and values past the last type.
    for (int type : {-1, 0, 7, 13, 15, 16, 20}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(getDeviceBitmap(type, -1).IsOk());
    }
}

TEST(Pictures, InitReplacesTheSharedBitmaps) {
    // Blanking first means a valid bitmap afterwards can only have come from InitIosimButtons.
    bm_jumper_on = wxBitmap();
    InitIosimButtons();
    ASSERT_TRUE(bm_jumper_on.IsOk());
    EXPECT_EQ(bm_jumper_on.GetSize(), wxSize(10, 20));
    // A second bitmap, outside the jumper pair, shows the call loads more than one picture set.
    EXPECT_EQ(bm_lcd_hexdisplay_back.GetSize(), wxSize(57, 38));
}

// A jumper copies the shared pictures when it is made; loading them later
// does not reach it, but it still toggles.
TEST(Pictures, JumperMadeBeforeInitStaysBlank) {
    // Both pictures are blanked so the early jumper has nothing valid to copy.
    bm_jumper_on = wxBitmap();
    bm_jumper_off = wxBitmap();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "jumper");
    wxPanel* panel = new wxPanel(frame);
    // Built before InitIosimButtons, so it copies the blank bitmaps.
    wxJumperButton* early = new wxJumperButton(panel, wxPoint(0, 0));
    InitIosimButtons();
    wxJumperButton* late = new wxJumperButton(panel, wxPoint(20, 0));
    // Still blank after loading: the copies taken at construction are not refreshed.
    EXPECT_FALSE(early->onPicture.IsOk());
    EXPECT_FALSE(early->offPicture.IsOk());
    EXPECT_TRUE(late->onPicture.IsOk());
    EXPECT_TRUE(late->offPicture.IsOk());
    // A left press sent straight to the handler toggles the jumper even without pictures.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    early->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(early->on);
    // Destroying the frame also takes the panel and both jumpers, which are not deleted one by
    // one.
    DestroyAndWait(frame);
}
