// Hexadecimal display: the last byte written to an output port as two
// seven-segment digits, high nibble left.  One look; reads never reach it.
#pragma once

#include "iosim/devices/models/looks.h"
#include "iosim/devices/models/segments.h"

constexpr IosimSize kHexdisplayClient = {232, 282};
constexpr int kHexdisplayTitleCentre = 96;
// Digit origins, high nibble first, and the areas a write repaints.
constexpr int kHexdisplayDigitX[2] = {71, 125};
constexpr int kHexdisplayDigitY = 211;
constexpr IosimRect kHexdisplayRepaint[2] = {{68, 209, 30, 44}, {121, 209, 30, 44}};

// Segment lines relative to a digit's origin, indexed by IosimSegment (a..g).
extern const IosimLine hexdisplaySegmentLines[7];
// Drawing order of the segments: a, f, b, g, e, c, d.
extern const IosimSegment hexdisplayDrawOrder[7];

// Lit segments (SegBit set) of a nibble in the display's font: b and d in
// lower case, the 9 without its bottom bar.  0 for values above 15.
unsigned HexdisplaySegments(unsigned char nibble);

class HexdisplayModel {
public:
    unsigned char value = 0;

    // Every write is latched and repaints both digits, equal or not.
    void Output(unsigned char byte) { value = byte; }
    unsigned char HighNibble() const { return value >> 4; }
    unsigned char LowNibble() const { return value & 0x0F; }
};
