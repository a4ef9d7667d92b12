/*
 * Holds the three looks of the seven-segment display. LitSegments sends each set bit of the
 * latched byte through the look's wiring to a segment bit, so the same byte can light different
 * segments in different looks.
 */
#include "iosim/devices/models/sevensegmodel.h"

const IosimLine klv7seg[8] = {
    {6, 2, 22, 2},  {22, 16, 24, 5}, {20, 33, 22, 20}, {1, 35, 17, 35},
    {0, 33, 2, 20}, {3, 16, 5, 5},   {5, 19, 20, 19},  {23, 35, 24, 35},
};
const IosimLine pq47seg[8] = {
    {6, 2, 22, 2},  {22, 16, 24, 5},  {3, 16, 5, 5},   {5, 19, 20, 19},
    {0, 33, 2, 20}, {20, 33, 22, 20}, {1, 35, 17, 35}, {23, 35, 24, 35},
};
const IosimLine hwq7seg[8] = {
    {8, 6, 17, 6},  {19, 6, 18, 16}, {17, 21, 16, 31}, {13, 32, 4, 32},
    {1, 31, 3, 21}, {4, 16, 5, 6},   {6, 19, 15, 19},  {19, 34, 20, 34},
};

namespace {
const IosimSegment kStraight[8] = {SEG_A, SEG_B, SEG_C, SEG_D, SEG_E, SEG_F, SEG_G, SEG_DP};
// Bit 2 drives f and bit 5 drives c here, so byte 0x04 lights f in the PQ4 look but c in the other
// two.
const IosimSegment kPq4Wiring[8] = {SEG_A, SEG_B, SEG_F, SEG_G, SEG_E, SEG_C, SEG_D, SEG_DP};

const SevenSegLook kLooks[IOSIM_VARIANTS] = {
    {klv7seg, kStraight, {143, 231}, 64, 166, {60, 166, 30, 40}, {230, 220, 215}},
    {pq47seg, kPq4Wiring, {136, 292}, 82, 208, {80, 208, 30, 40}, {230, 220, 215}},
    {hwq7seg, kStraight, {135, 222}, 58, 169, {55, 165, 30, 40}, {135, 135, 135}},
};
}  // namespace

// IosimValidVariant keeps the index within the three entries.
const SevenSegLook& SevenSegLookFor(int variant) { return kLooks[IosimValidVariant(variant)]; }

unsigned SevenSegModel::LitSegments() const {
    const SevenSegLook& look = SevenSegLookFor(variant);
    unsigned lit = 0;
    // Bit 7 reaches SEG_DP in every wiring.
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1u << bit)) lit |= SegBit(look.wiring[bit]);
    return lit;
}
