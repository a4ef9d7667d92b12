/*
 * Lamp geometry for each variant's look, and the latch that tells the page when the lamps need
 * redrawing.
 */
#include "iosim/devices/models/bar8model.h"

const BARGRAPH klvbar = {{0, 9, 18, 27, 36, 45, 54, 63}, 76, 135, 7, 18, {76, 135, 72, 18}};
// A wider gap between the nibbles.
const BARGRAPH pq4bar = {{0, 9, 18, 27, 54, 63, 72, 81}, 102, 182, 7, 18, {102, 182, 90, 18}};
const BARGRAPH hwqbar = {{0, 8, 16, 24, 32, 40, 48, 56}, 38, 141, 5, 18, {38, 141, 72, 18}};

namespace {
// Row i is the look of variant i.
const Bar8Look kLooks[IOSIM_VARIANTS] = {
    {&klvbar, {190, 220}, 95},
    {&pq4bar, {214, 255}, 107},
    {&hwqbar, {135, 222}, 74},
};
}  // namespace

const Bar8Look& Bar8LookFor(int variant) { return kLooks[IosimValidVariant(variant)]; }

bool Bar8Model::Output(unsigned char byte) {
    if (byte == value) return false;
    value = byte;
    return true;
}
