// The register-transfer exercise: a Source value, registers A, B, T, R and
// one bus, driven by nine levers and clocked by a push lever.
//
// Lever order: OE S, OE A, OE B, OE T, OE R, LD A, LD B, LD T, LD R.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "exercises/core/marks.h"

struct RtView {
    Marks lamps;                      // previous row, then the schematic's control lamps
    std::array<ValueText, 6> values;  // source, bus, A, B, T, R
};

struct RtModel {
    uint8_t source = 0;
    uint8_t bus = 0xFF;
    uint8_t A = 0, B = 0, T = 0, R = 0;
    std::array<uint8_t, 9> previous{};

    // One repaint: the bus, then a clock edge and a reset when their latches
    // were set, then what to draw.  The values show the bus as it was at the
    // edge.
    RtView paint(const std::array<int, 9>& levers, bool clock, bool reset);

    // The Source field's text changed: a whole hex number sets the source
    // to its low eight bits, anything else leaves it.
    void setSourceText(const std::string& text);
};
