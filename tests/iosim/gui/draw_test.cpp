/*
 * Tests for the panel drawing helpers. Each test paints into a white bitmap through DrawToImage,
 * then samples single pixels with Near at fixed offsets from the drawing origin and compares them
 * with the lamp colours. LitSegments turns the seven segment probes of one digit into a sorted
 * string of lit segment names, so digit tests can compare that string directly with kFont. The hex
 * display test changes the global bm_lcd_hexdisplay_back and then calls InitPanelPictures, so its
 * two halves must run in that order.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "iosim/gui/iosimdraw.h"
#include "iosim/gui/iosimpalette.h"
#include "iosim/gui/iosimpictures.h"
#include "tests/iosim/gui/pixels.h"

namespace {

// DrawToImage clears to white, so every "outside the lamp" probe expects this colour.
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
// This is the expected fill of the Diode8Ramp box, checked one pixel inside its corner.
const wxColour kStockGrey(128, 128, 128);

// Midpoints of the segments of a DrawHexDigit digit, relative to its origin.
struct SegmentProbe {
    char name;
    int x, y;
};
// The offsets are added to the origin that is passed to the draw call, so the same origin must be
// used for drawing and for reading.
const SegmentProbe kProbes[] = {
    {'a', 13, 2}, {'b', 21, 9}, {'c', 19, 24}, {'d', 9, 31}, {'e', 2, 24}, {'f', 4, 9}, {'g', 11, 17},
};

// The hex font as the display shows it: lower-case b and d, a 9 without d.
const char* const kFont[16] = {
    "abcdef",  "bc",    "abdeg",  "abcdg", "bcfg", "acdfg", "acdefg", "abc",
    "abcdefg", "abcfg", "abcefg", "cdefg", "adef", "bcdeg", "adefg",  "aefg",
};

// Builds the string of segments whose probe is within 60 of LampRed on every channel. For example,
// a 7 lights a, b and c, giving "abc", which matches kFont[7].
std::string LitSegments(const wxImage& img, int ox, int oy) {
    std::string lit;
    for (const SegmentProbe& p : kProbes) {
        // A probe that is not red must be grey within 60. A probe that is neither, such as white
        // background from a shifted digit, records a failure instead of being read as off.
        if (Near(img, ox + p.x, oy + p.y, LampRed(), 60))
            lit += p.name;
        else
            EXPECT_TRUE(Near(img, ox + p.x, oy + p.y, LampGrey(), 60))
                << "segment " << p.name << " " << PixelText(img, ox + p.x, oy + p.y);
    }
    // Sorting makes the result independent of probe order, so it can be compared with the
    // alphabetical kFont strings.
    std::sort(lit.begin(), lit.end());
    return lit;
}

}  // namespace

// Draws each value 0..15 at origin (5,3) and reads the segments at the same origin.
TEST(DrawHelpers, HexDigitFont) {
    for (int v = 0; v < 16; ++v) {
        // Tags any failure with the value being drawn.
        SCOPED_TRACE(v);
        const wxImage img = DrawToImage(40, 40, [v](wxDC& dc) { DrawHexDigit(&dc, 5, 3, v); });
        EXPECT_EQ(LitSegments(img, 5, 3), kFont[v]);
    }
}

// Values above 15 must leave all seven segments grey. LitSegments still requires each probe to be
// grey, so the unlit digit must be drawn, not left blank.
TEST(DrawHelpers, HexDigitAboveFifteenStaysGrey) {
    for (int v : {16, 0x9F, 255}) {
        SCOPED_TRACE(v);
        const wxImage img = DrawToImage(40, 40, [v](wxDC& dc) { DrawHexDigit(&dc, 5, 3, v); });
        EXPECT_EQ(LitSegments(img, 5, 3), "");
    }
}

// The face picture is optional; the digits sit 2 and 30 pixels in.
TEST(DrawHelpers, HexDisplayShowsBothNibbles) {
    // Emptying the global face bitmap makes the first half run without a face, whatever an earlier
    // test loaded.
    bm_lcd_hexdisplay_back = wxBitmap();
    // For 0x9F the high nibble 9 should appear at x 10+2=12 and the low nibble F at 10+30=40, both
    // at y 5+2=7.
    wxImage img = DrawToImage(80, 50, [](wxDC& dc) { DrawHexDisplay(&dc, 10, 5, 0x9F); });
    // kFont[9].
    EXPECT_EQ(LitSegments(img, 12, 7), "abcfg");
    // kFont[15].
    EXPECT_EQ(LitSegments(img, 40, 7), "aefg");
    // The display origin still shows the white background, so nothing was painted behind the
    // digits.
    EXPECT_TRUE(Near(img, 10, 5, kWhite, 5)) << "no face drawn before the pictures are loaded";

    // After this call the face is expected to appear behind the digits.
    InitPanelPictures();
    img = DrawToImage(80, 50, [](wxDC& dc) { DrawHexDisplay(&dc, 10, 5, 0x00); });
    EXPECT_EQ(LitSegments(img, 12, 7), "abcdef");
    EXPECT_EQ(LitSegments(img, 40, 7), "abcdef");
    // A light face behind each digit, dark between the digits.
    EXPECT_TRUE(Near(img, 10 + 14, 5 + 10, wxColour(195, 197, 188), 30)) << PixelText(img, 24, 15);
    // The second digit's face sits 30 pixels to the right of the first probe at x+14.
    EXPECT_TRUE(Near(img, 10 + 44, 5 + 10, wxColour(195, 197, 188), 30)) << PixelText(img, 54, 15);
    // This probe lies between the two digit faces.
    EXPECT_TRUE(Near(img, 10 + 28, 5 + 20, kBlack, 60)) << PixelText(img, 38, 25);
}

// Maps the size argument to the lamp radius: 1 gives 8, 0 gives 5, and any other value tried (2,
// -1, 7) gives 3. For size 1 the test expects red at x=26 and white at x=30 and at y=10.
TEST(DrawHelpers, DiodeSizes) {
    struct Case {
        int size, radius;
    } const cases[] = {{1, 8}, {0, 5}, {2, 3}, {-1, 3}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The last argument 1 lights the lamp. The off case after the loop passes 0.
        const wxImage img = DrawToImage(40, 40, [&](wxDC& dc) { paintDiode(&dc, 20, 20, c.size, 1); });
        EXPECT_TRUE(Near(img, 20, 20, LampRed())) << PixelText(img, 20, 20);
        EXPECT_TRUE(Near(img, 20 + c.radius - 2, 20, LampRed())) << "inside";
        EXPECT_TRUE(Near(img, 20 + c.radius + 2, 20, kWhite, 5)) << "outside";
        EXPECT_TRUE(Near(img, 20, 20 - c.radius - 2, kWhite, 5)) << "outside";
    }
    const wxImage off = DrawToImage(40, 40, [](wxDC& dc) { paintDiode(&dc, 20, 20, 0, 0); });
    // An unlit lamp is grey.
    EXPECT_TRUE(Near(off, 20, 20, LampGrey(), 10));
}

// Colour index 0, 1 and 2 light green, orange and red. Any index drawn off is grey.
TEST(DrawHelpers, ColourDiode) {
    struct Case {
        int colour, on;
        wxColour want;
    } const cases[] = {
        {0, 1, LampGreen()}, {1, 1, LampOrange()}, {2, 1, LampRed()},
        {0, 0, LampGrey()},  {1, 0, LampGrey()},   {2, 0, LampGrey()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour) + (c.on ? " on" : " off"));
        const wxImage img = DrawToImage(30, 30, [&](wxDC& dc) { colourDiode(&dc, 15, 15, c.colour, c.on); });
        EXPECT_TRUE(Near(img, 15, 15, c.want, 10)) << PixelText(img, 15, 15);
        // The pixel 7 to the right is already background, so the lamp is smaller than that.
        EXPECT_TRUE(Near(img, 15 + 7, 15, kWhite, 5)) << "10 px lamp";
    }
}

// Kinds 0..3 fill red, grey, white and black. The big flag picks radius 8 or 5, and each is probed
// at radius-2 inside and radius+2 outside.
TEST(DrawHelpers, ExtDiodeKinds) {
    const wxColour fills[4] = {LampRed(), LampGrey(), kWhite, kBlack};
    for (int kind = 0; kind < 4; ++kind) {
        for (int big : {0, 1}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " big " + std::to_string(big));
            const wxImage img =
                DrawToImage(40, 40, [&](wxDC& dc) { paintExtDiode(&dc, 20, 20, big, kind, UndrivenMark::Plain); });
            const int r = big ? 8 : 5;
            EXPECT_TRUE(Near(img, 20, 20, fills[kind], 10)) << PixelText(img, 20, 20);
            EXPECT_TRUE(Near(img, 20 + r - 2, 20 + 1, fills[kind], 40));
            EXPECT_TRUE(Near(img, 20 + r + 2, 20, kWhite, 5));
        }
    }
}

// Only the toolbox asks for the cross over an undriven lamp.
TEST(DrawHelpers, ExtDiodeCrossOnlyWhenAsked) {
    // Kind 2 with the Cross mark draws black arms through the centre, reaching radius-2 to the
    // right and upwards. The diagonal point (+2,+2) stays white, so the arms are horizontal and
    // vertical.
    for (int big : {0, 1}) {
        SCOPED_TRACE(big);
        const int r = big ? 8 : 5;
        const wxImage crossed =
            DrawToImage(40, 40, [&](wxDC& dc) { paintExtDiode(&dc, 20, 20, big, 2, UndrivenMark::Cross); });
        EXPECT_TRUE(Near(crossed, 20, 20, kBlack, 80)) << PixelText(crossed, 20, 20);
        EXPECT_TRUE(Near(crossed, 20 + r - 2, 20, kBlack, 80));
        EXPECT_TRUE(Near(crossed, 20, 20 - r + 2, kBlack, 80));
        EXPECT_TRUE(Near(crossed, 20 + 2, 20 + 2, kWhite, 10)) << "between the arms";
        const wxImage plain =
            DrawToImage(40, 40, [&](wxDC& dc) { paintExtDiode(&dc, 20, 20, big, 2, UndrivenMark::Plain); });
        // The same kind with the Plain mark keeps a white centre.
        EXPECT_TRUE(Near(plain, 20, 20, kWhite, 10)) << PixelText(plain, 20, 20);
    }
    // The cross belongs to the undriven kind only.
    const wxImage red = DrawToImage(40, 40, [](wxDC& dc) { paintExtDiode(&dc, 20, 20, 1, 0, UndrivenMark::Cross); });
    // Kind 0 asked for a cross is still drawn as a plain red lamp.
    EXPECT_TRUE(Near(red, 20, 20, LampRed(), 10));
}

// The lamps show the value most significant bit first. For example, 0x35 is 0011 0101, so lamps 2,
// 3, 5 and 7 are red. Lamp i is centred at x = 6+5+7i, y = 4+7, so lamps are 7 pixels apart.
TEST(DrawHelpers, Diode8RampBitOrder) {
    struct Case {
        unsigned char value;
        const char* lamps;  // leftmost first
    } const cases[] = {{0x81, "10000001"}, {0x00, "00000000"}, {0xF0, "11110000"}, {0x35, "00110101"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamps);
        const wxImage img = DrawToImage(80, 30, [&](wxDC& dc) { DrawDiode8Ramp(&dc, 6, 4, c.value); });
        for (int i = 0; i < 8; ++i) {
            const wxColour want = c.lamps[i] == '1' ? LampRed() : LampGrey();
            EXPECT_TRUE(Near(img, 6 + 5 + 7 * i, 4 + 7, want, 30)) << "lamp " << i;
        }
        // Box fill, sampled one pixel inside the top left corner.
        EXPECT_TRUE(Near(img, 6 + 1, 4 + 1, kStockGrey, 10)) << "box";
        // The left edge of the box at the origin column is dark.
        EXPECT_TRUE(Near(img, 6, 4 + 7, kBlack, 40)) << "outline";
        // The pixel 62 to the right is background again.
        EXPECT_TRUE(Near(img, 6 + 62, 4 + 7, kWhite, 5)) << "61 px wide";
    }
}

// Draws a horizontal line from (5,10) to (35,10), red when on and grey when off. Rows 9 to 11 take
// the colour and row 13 stays white.
TEST(DrawHelpers, ThickLine) {
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        const wxColour want = on ? LampRed() : LampGrey();
        const wxImage img = DrawToImage(40, 20, [&](wxDC& dc) { DrawThickLine(&dc, on, 5, 10, 35, 10); });
        EXPECT_TRUE(Near(img, 20, 10, want, 10));
        EXPECT_TRUE(Near(img, 20, 9, want, 40)) << "3 px wide";
        EXPECT_TRUE(Near(img, 20, 11, want, 40)) << "3 px wide";
        EXPECT_TRUE(Near(img, 20, 13, kWhite, 5));
    }
}
