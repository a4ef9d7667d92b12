/*
 * Holds the hexadecimal display's segment geometry, drawing order and font. HexdisplaySegments
 * turns a nibble into a set of SegBit flags, and the window draws each lit flag with the matching
 * hexdisplaySegmentLines entry, taken in hexdisplayDrawOrder.
 */
#include "iosim/devices/models/hexdisplaymodel.h"

// Indexed by IosimSegment value, so entry SEG_C (2) is the lower right line.
const IosimLine hexdisplaySegmentLines[7] = {
    {6, 2, 22, 2},     // a
    {22, 16, 24, 5},   // b
    {20, 33, 22, 20},  // c
    {1, 35, 17, 35},   // d
    {0, 33, 2, 20},    // e
    {3, 16, 5, 5},     // f
    {5, 19, 20, 19},   // g
};

const IosimSegment hexdisplayDrawOrder[7] = {SEG_A, SEG_F, SEG_B, SEG_G, SEG_E, SEG_C, SEG_D};

namespace {
constexpr unsigned A = SegBit(SEG_A), B = SegBit(SEG_B), C = SegBit(SEG_C), D = SegBit(SEG_D), E = SegBit(SEG_E),
                   F = SegBit(SEG_F), G = SegBit(SEG_G);
// Indexed by nibble value; for example 0xB gives C|D|E|F|G, a lower-case b with no top bar and no
// upper right segment.
const unsigned kFont[16] = {
    A | B | C | D | E | F,      // 0
    B | C,                      // 1
    A | B | D | E | G,          // 2
    A | B | C | D | G,          // 3
    B | C | F | G,              // 4
    A | C | D | F | G,          // 5
    A | C | D | E | F | G,      // 6
    A | B | C,                  // 7
    A | B | C | D | E | F | G,  // 8
    A | B | C | F | G,          // 9
    A | B | C | E | F | G,      // A
    C | D | E | F | G,          // b
    A | D | E | F,              // C
    B | C | D | E | G,          // d
    A | D | E | F | G,          // E
    A | E | F | G,              // F
};
}  // namespace

// The bound keeps reads inside kFont's 16 entries; 16 and above light nothing.
unsigned HexdisplaySegments(unsigned char nibble) { return nibble < 16 ? kFont[nibble] : 0; }
