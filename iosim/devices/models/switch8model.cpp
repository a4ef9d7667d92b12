/*
 * Holds the three switch looks, chosen through IosimValidVariant, and packs the eight switch
 * states into the byte a program reads.
 */
#include "iosim/devices/models/switch8model.h"

namespace {
const Switch8Look kLooks[IOSIM_VARIANTS] = {
    {{141, 202}, 38, 137, 70},
    {{135, 296}, 25, 153, 67},
    {{135, 222}, 33, 166, 67},
};
}  // namespace

const Switch8Look& Switch8LookFor(int variant) { return kLooks[IosimValidVariant(variant)]; }

unsigned char Switch8Model::Input() const {
    unsigned char v = 0;
    // With on[7] and on[0] set, the result is 0x81.
    for (int bit = 7; bit >= 0; --bit)
        if (on[bit]) v |= static_cast<unsigned char>(1u << bit);
    return v;
}
