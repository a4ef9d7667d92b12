/*
 * Computes one repaint of the register-transfer exercise. paint forms the bus from the enabled
 * drivers, applies a clock edge and a reset when asked, then builds lamps and value texts from the
 * position tables checked below. setSourceText changes only the source byte, which the next paint
 * puts on the bus.
 */
#include "exercises/core/rtmodel.h"

#include <iterator>

#include "exercises/core/hexparse.h"
#include "exercises/core/pagepositions.h"

// The paint loops index both lamp tables 0..8 and the value table 0..5, so the tables must have
// exactly these sizes.
static_assert(std::size(kRtPrevious) == 9 && std::size(kRtLamps) == 9 && std::size(kRtValues) == 6,
              "a lamp for each lever, and six values");

RtView RtModel::paint(const std::array<int, 9>& lv, bool clock, bool reset) {
    const uint8_t drivers[5] = {source, A, B, T, R};
    bool any = false;
    uint8_t value = 0;
    for (int i = 0; i < 5; ++i)
        if (lv[i]) {
            any = true;
            value |= drivers[i];
        }
    // Enabled drivers are ORed together: source 0x0F and A 0x30 both enabled give 0x3F. With none
    // enabled the bus reads 0xFF.
    bus = any ? value : 0xFF;

    // Loads take the bus computed above, before any register changes. A register that drives and
    // loads at once therefore takes its own value ORed with the other drivers.
    if (clock) {
        for (int i = 0; i < 9; ++i) previous[i] = lv[i] ? 1 : 0;
        uint8_t* regs[4] = {&A, &B, &T, &R};
        for (int i = 0; i < 4; ++i)
            if (lv[5 + i]) *regs[i] = bus;
    }
    // Reset follows the clock, so it overrides loads from the same paint, while the bus shown
    // keeps its pre-reset value.
    if (reset) A = B = T = R = 0;

    RtView v;
    const uint8_t shown[6] = {source, bus, A, B, T, R};
    for (int i = 0; i < 6; ++i) v.values[i] = {kRtValues[i].x, kRtValues[i].y, shown[i]};
    for (int i = 0; i < 9; ++i) v.lamps.push_back(red(kRtPrevious[i].x, kRtPrevious[i].y, previous[i]));
    for (int i = 0; i < 9; ++i) v.lamps.push_back(red(kRtLamps[i].x, kRtLamps[i].y, lv[i]));
    return v;
}

void RtModel::setSourceText(const std::string& text) {
    if (const auto v = parseHexField(text)) source = static_cast<uint8_t>(*v);
}
