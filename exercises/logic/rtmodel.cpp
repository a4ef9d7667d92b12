/*
 * Computes a register-transfer repaint with positions written inline. Enabled drivers are ORed
 * onto the bus, which reads 0xFF when none drives. A clock stores the levers as the previous row
 * and loads registers from that bus, and a reset then zeroes all four registers. setSourceText
 * changes only the source for the next paint.
 */
#include "exercises/logic/rtmodel.h"

#include "exercises/logic/hexparse.h"

RtView RtModel::paint(const std::array<int, 9>& lv, bool clock, bool reset) {
    const uint8_t drivers[5] = {source, A, B, T, R};
    bool any = false;
    uint8_t value = 0;
    for (int i = 0; i < 5; ++i)
        if (lv[i]) {
            any = true;
            value |= drivers[i];
        }
    bus = any ? value : 0xFF;

    if (clock) {
        for (int i = 0; i < 9; ++i) previous[i] = lv[i] ? 1 : 0;
        uint8_t* regs[4] = {&A, &B, &T, &R};
        for (int i = 0; i < 4; ++i)
            if (lv[5 + i]) *regs[i] = bus;
    }
    if (reset) A = B = T = R = 0;

    RtView v;
    // Value order: source, bus, A, B, T, R.
    v.values = {{{90, 56, source}, {171, 127, bus}, {100, 237, A}, {211, 237, B}, {323, 237, T}, {435, 237, R}}};
    static const int prevX[9] = {552, 570, 585, 599, 614, 650, 665, 680, 695};
    for (int i = 0; i < 9; ++i) v.lamps.push_back(red(prevX[i], 260, previous[i]));
    // After the nine previous-row lamps come the source enable, then the four register output
    // enables at y 309, then the four loads at y 253, each register sharing its x.
    v.lamps.push_back(red(69, 125, lv[0]));
    static const int regX[4] = {83, 193, 307, 420};
    for (int i = 0; i < 4; ++i) v.lamps.push_back(red(regX[i], 309, lv[1 + i]));
    for (int i = 0; i < 4; ++i) v.lamps.push_back(red(regX[i], 253, lv[5 + i]));
    return v;
}

void RtModel::setSourceText(const std::string& text) {
    if (const auto v = parseHexField(text)) source = static_cast<uint8_t>(*v);
}
