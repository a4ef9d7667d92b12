// Segment letters shared by the hexadecimal and seven-segment displays.
#pragma once

enum IosimSegment : int {
    SEG_A,   // top
    SEG_B,   // upper right
    SEG_C,   // lower right
    SEG_D,   // bottom
    SEG_E,   // lower left
    SEG_F,   // upper left
    SEG_G,   // middle
    SEG_DP,  // decimal point (seven-segment display only)
    SEG_COUNT
};

constexpr unsigned SegBit(IosimSegment s) { return 1u << s; }
