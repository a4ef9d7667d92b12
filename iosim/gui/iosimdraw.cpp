/*
 * Stateless drawing helpers for lamps, a lamp row, hex digits and thick lines, over any drawing
 * context. Every lamp goes through drawLamp, which draws a black-outlined circle from a centre and
 * radius. Hex digits come from a segment-line table and a sixteen-entry font of segment bits. The
 * pen and brush stay selected afterwards, and paintExtDiode's cross relies on that.
 */
#include "iosim/gui/iosimdraw.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "iosim/gui/iosimpalette.h"
#include "iosim/gui/iosimpictures.h"

namespace {

int diodeRadius(int size) {
    // Radius by size: 1 gives 8, 0 gives 5, any other value gives 3, which makes lamps 16, 10 or 6
    // px across.
    if (size == 1) return 8;
    if (size == 0) return 5;
    return 3;
}

// Bounding box from (x - r, y - r), 2r across, outlined with the black pen.
void drawLamp(wxDC* dc, int x, int y, int r, const wxBrush& fill) {
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(fill);
    // For example, centre (178, 74) with r = 5 gives the box (173, 69, 10, 10).
    dc->DrawEllipse(x - r, y - r, 2 * r, 2 * r);
}

// Each enumerator is also its bit number in the font.
enum Segment { SEG_A, SEG_B, SEG_C, SEG_D, SEG_E, SEG_F, SEG_G, SEG_COUNT };

struct SegmentLine {
    int x1, y1, x2, y2;
};

// Ends of each segment relative to the digit origin, indexed by Segment.
const SegmentLine kSegmentLines[SEG_COUNT] = {
    {6, 2, 20, 2},     // a top
    {20, 15, 22, 4},   // b upper right
    {18, 30, 20, 19},  // c lower right
    {2, 31, 17, 31},   // d bottom
    {1, 30, 3, 19},    // e lower left
    {3, 15, 6, 3},     // f upper left
    {5, 17, 18, 17},   // g middle
};

// Drawing order of the segments.
const Segment kDrawOrder[SEG_COUNT] = {SEG_A, SEG_F, SEG_B, SEG_G, SEG_E, SEG_C, SEG_D};

// seg(SEG_G) is 1 << 6 = 64.
constexpr unsigned char seg(Segment s) { return static_cast<unsigned char>(1u << s); }

// The hex font; b and d are lower case and the 9 has no bottom bar.
const unsigned char kHexFont[16] = {
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F),               // 0
    seg(SEG_B) | seg(SEG_C),                                                                   // 1
    seg(SEG_A) | seg(SEG_B) | seg(SEG_D) | seg(SEG_E) | seg(SEG_G),                            // 2
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C) | seg(SEG_D) | seg(SEG_G),                            // 3
    seg(SEG_B) | seg(SEG_C) | seg(SEG_F) | seg(SEG_G),                                         // 4
    seg(SEG_A) | seg(SEG_C) | seg(SEG_D) | seg(SEG_F) | seg(SEG_G),                            // 5
    seg(SEG_A) | seg(SEG_C) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),               // 6
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C),                                                      // 7
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),  // 8
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C) | seg(SEG_F) | seg(SEG_G),                            // 9
    seg(SEG_A) | seg(SEG_B) | seg(SEG_C) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),               // A
    seg(SEG_C) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),                            // b
    seg(SEG_A) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F),                                         // C
    seg(SEG_B) | seg(SEG_C) | seg(SEG_D) | seg(SEG_E) | seg(SEG_G),                            // d
    seg(SEG_A) | seg(SEG_D) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),                            // E
    seg(SEG_A) | seg(SEG_E) | seg(SEG_F) | seg(SEG_G),                                         // F
};

wxPen lampPen(const wxColour& colour) { return wxPen(colour, kLampPenWidth, wxPENSTYLE_SOLID); }

}  // namespace

// Values above 15 give 0, which keeps the lookup inside the table and leaves every segment grey.
unsigned char HexDigitSegments(unsigned char value) { return value < 16 ? kHexFont[value] : 0; }

void paintDiode(wxDC* dc, int x, int y, int size, int on) {
    // Any nonzero on value lights the lamp red.
    drawLamp(dc, x, y, diodeRadius(size), wxBrush(on ? LampRed() : LampGrey()));
}

void colourDiode(wxDC* dc, int x, int y, int colour, int on) {
    wxColour fill = LampGrey();
    if (on) {
        // Any colour other than 0 or 1 is red.
        if (colour == 0)
            fill = LampGreen();
        else if (colour == 1)
            fill = LampOrange();
        else
            fill = LampRed();
    }
    // Always radius 5, whatever the colour.
    drawLamp(dc, x, y, 5, wxBrush(fill));
}

void paintExtDiode(wxDC* dc, int x, int y, int big, int kind, UndrivenMark mark) {
    // Any nonzero big gives radius 8.
    const int r = big ? 8 : 5;
    switch (kind) {
        case 0: drawLamp(dc, x, y, r, wxBrush(LampRed())); break;
        case 1: drawLamp(dc, x, y, r, wxBrush(LampGrey())); break;
        case 2: drawLamp(dc, x, y, r, *wxWHITE_BRUSH); break;
        // Any kind outside 0 to 2 draws black.
        default: drawLamp(dc, x, y, r, *wxBLACK_BRUSH); break;
    }
    // The cross uses the black pen drawLamp left selected, spanning the full diameter.
    if (kind == 2 && mark == UndrivenMark::Cross) {
        dc->DrawLine(x - r, y, x + r, y);
        dc->DrawLine(x, y - r, x, y + r);
    }
}

void DrawDiode8Ramp(wxDC* dc, int x, int y, unsigned char value) {
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxGREY_BRUSH);
    dc->DrawRectangle(x, y, 61, 15);
    unsigned char mask = 0x80;
    // Lamp i sits at x + 5 + 7i. Bit 7 is at x + 5 and bit 0 at x + 54, and with radius 3 the last
    // lamp ends at x + 57, inside the 61 px box.
    for (int i = 0; i < 8; ++i, mask >>= 1) paintDiode(dc, x + 5 + 7 * i, y + 7, 2, (value & mask) != 0);
}

void DrawHexDigit(wxDC* dc, int x, int y, unsigned char value) {
    const unsigned char lit = HexDigitSegments(value);
    // All segments are drawn grey first; the lit ones are then drawn over in red.
    dc->SetPen(lampPen(LampGrey()));
    for (Segment s : kDrawOrder) {
        const SegmentLine& l = kSegmentLines[s];
        dc->DrawLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2);
    }
    dc->SetPen(lampPen(LampRed()));
    for (Segment s : kDrawOrder) {
        // For example, value 1 lights b and c (0x06), so only those two turn red.
        if (!(lit & seg(s))) continue;
        const SegmentLine& l = kSegmentLines[s];
        dc->DrawLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2);
    }
}

void DrawHexDisplay(wxDC* dc, int x, int y, unsigned char value) {
    // The background is drawn only if it decoded; the digits are drawn either way.
    if (bm_lcd_hexdisplay_back.IsOk()) dc->DrawBitmap(bm_lcd_hexdisplay_back, x, y, false);
    // For example, 0x3A puts 3 at x + 2 and A at x + 30.
    DrawHexDigit(dc, x + 2, y + 2, value >> 4);
    DrawHexDigit(dc, x + 30, y + 2, value & 0x0F);
}

void DrawThickLine(wxDC* dc, int on, int x1, int y1, int x2, int y2) {
    dc->SetPen(lampPen(on ? LampRed() : LampGrey()));
    dc->DrawLine(x1, y1, x2, y2);
}
