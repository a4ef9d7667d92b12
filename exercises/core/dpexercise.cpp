/*
 * Describes the three datapath pages as constant DpPage tables, picked by dpPage. DpModel keeps
 * the datapath record, the current row and the memory address across calls. Each paint applies
 * reset, clock and clear from the latches, then loads the current row's levers and Source value.
 * It settles the record with asynchDatapath and returns the lamps, values and memory cell to draw.
 * scroll moves the memory address, and cellText writes the cell at it.
 */
#include "exercises/core/dpexercise.h"

#include <iterator>

#include "exercises/core/hexparse.h"
#include "exercises/core/pagepositions.h"

namespace {

// columnXs and columnFields split one column table into two vectors in the same order, so index c
// in both names the same lever column.
template <std::size_t N>
std::vector<int> columnXs(const DpColumnAt (&columns)[N]) {
    std::vector<int> v;
    for (const DpColumnAt& c : columns) v.push_back(c.x);
    return v;
}

template <std::size_t N>
std::vector<DpField> columnFields(const DpColumnAt (&columns)[N]) {
    std::vector<DpField> v;
    for (const DpColumnAt& c : columns) v.push_back(c.field);
    return v;
}

// Clear, Reset and Clock; the canvas puts a row's Source field 10 px above
// its levers, and makes the address bar 20 x 100.
static_assert(std::size(kDpAluPushes) == 3 && std::size(kDpMemoryPushes) == 3 && std::size(kDpFlagsPushes) == 3,
              "three push levers");
static_assert(kDpAluSource.y == kDpAluRowLamp.y - 10, "Source field of row 0");
static_assert(kDpMemorySource.y == kDpMemoryRowLamp.y - 10, "Source field of row 0");
static_assert(kDpFlagsSource.y == kDpFlagsRowLamp.y - 10, "Source field of row 0");
static_assert(kDpMemoryBar.w == 20 && kDpMemoryBar.h == 100, "address bar");
static_assert(kDpFlagsBar.w == 20 && kDpFlagsBar.h == 100, "address bar");

#define F DP_FIELD

// The initializers are positional: each value must sit in the slot DpPage declares for it. The ALU
// page has no memory, so its cell and bar values are zero.
const DpPage kAluPage = {
    ControlKind::Alu,
    "Datapath with ALU",
    845,
    450,
    84,
    45,
    kDpAluRowLamp.y,
    kDpAluRowLamp.x,
    kDpAluSource.x,
    kDpAluSource.w,
    kDpAluSource.h,
    kDpAluPushes[0],
    kDpAluPushes[1],
    kDpAluPushes[2],
    false,
    0,
    0,
    0,
    0,
    0,
    0,
    columnXs(kDpAluColumns),
    columnFields(kDpAluColumns),
    {F(regA.cval), F(regT.cval), F(regR.cval), F(regY.cval), F(regX.cval)},
    asVector(kDpAluLamps),
    asVector(kDpAluFlagLamps),
    asVector(kDpAluValues),
};

const DpPage kMemoryPage = {
    ControlKind::Memory,
    "Datapath with ALU and memory",
    1050,
    525,
    105,
    53,
    kDpMemoryRowLamp.y,
    kDpMemoryRowLamp.x,
    kDpMemorySource.x,
    kDpMemorySource.w,
    kDpMemorySource.h,
    kDpMemoryPushes[0],
    kDpMemoryPushes[1],
    kDpMemoryPushes[2],
    true,
    kDpMemoryCell.x,
    kDpMemoryCell.y,
    kDpMemoryCell.w,
    kDpMemoryCell.h,
    kDpMemoryBar.x,
    kDpMemoryBar.y,
    columnXs(kDpMemoryColumns),
    columnFields(kDpMemoryColumns),
    {F(regA.cval), F(regT.cval), F(regTA.cval), F(regR.cval)},
    asVector(kDpMemoryLamps),
    asVector(kDpMemoryFlagLamps),
    asVector(kDpMemoryValues),
};

// The flags page passes no flag lamps, so paint draws none for it, and its clear set includes
// regCC.
const DpPage kFlagsPage = {
    ControlKind::Flags,
    "Datapath with ALU, flags and memory",
    1195,
    525,
    120,
    52,
    kDpFlagsRowLamp.y,
    kDpFlagsRowLamp.x,
    kDpFlagsSource.x,
    kDpFlagsSource.w,
    kDpFlagsSource.h,
    kDpFlagsPushes[0],
    kDpFlagsPushes[1],
    kDpFlagsPushes[2],
    true,
    kDpFlagsCell.x,
    kDpFlagsCell.y,
    kDpFlagsCell.w,
    kDpFlagsCell.h,
    kDpFlagsBar.x,
    kDpFlagsBar.y,
    columnXs(kDpFlagsColumns),
    columnFields(kDpFlagsColumns),
    {F(regA.cval), F(regT.cval), F(regTA.cval), F(regR.cval), F(regCC.cval)},
    asVector(kDpFlagsLamps),
    {},
    asVector(kDpFlagsValues),
};

#undef F

}  // namespace

// Flags and any other kind get the flags page, just as controlColumns gives them 25 columns.
const DpPage& dpPage(ControlKind kind) {
    switch (kind) {
        case ControlKind::Alu: return kAluPage;
        case ControlKind::Memory: return kMemoryPage;
        default: return kFlagsPage;
    }
}

DpView DpModel::paint(const DpPage& page, const ControlRows& rows, DpLatches latches) {
    // Reset comes before the clock, so reset and clock together clock row 0 and leave row 1.
    if (latches.reset) row = 0;
    // The edge works on the record as the previous paint left it; the last
    // row's loads never take effect.
    if (latches.clock && row <= 9) {
        // The row stops at 10, the last of the eleven rows: clocking at 9 moves to 10, and
        // clocking at 10 does nothing.
        synchDatapath(&dp);
        ++row;
    }
    if (latches.clear)
        for (DpField f : page.clearSet) setDpByte(dp, f, 0);

    DpView v;
    for (int r = 0; r < kControlRows; ++r) v.lamps.push_back(diode(page.rowLampX, page.rowY(r), 1, r == row));

    // Column 0 is applied before the Source value enters regX, and the other columns after it. An
    // unparsable Source leaves regX as it was, and e.g. "1F3" stores 0xF3.
    const auto& levers = rows.lever[row];
    setDpByte(dp, page.columnField[0], levers[0] ? 1 : 0);
    if (const auto s = parseHexField(rows.source[row])) dp.regX.cval = static_cast<char>(*s & 0xFF);
    for (int c = 1; c < page.columns(); ++c) setDpByte(dp, page.columnField[c], levers[c] ? 1 : 0);
    // On memory pages, PC takes TA's value before the settling pass.
    if (page.memory) dp.regPC.cval = dp.regTA.cval;
    asynchDatapath(&dp);

    for (const DpFieldAt& l : page.lamps) v.lamps.push_back(red(l.x, l.y, dpByte(dp, l.field) != 0));
    static const uint8_t flagBits[4] = {N_FLAG, Z_FLAG, V_FLAG, C_FLAG};
    // Flag lamp i shows N, Z, V and C in that order; entries beyond the fourth are ignored.
    for (size_t i = 0; i < page.flagLamps.size() && i < 4; ++i)
        v.lamps.push_back(
            red(page.flagLamps[i].x, page.flagLamps[i].y, (static_cast<uint8_t>(dp.alu.flags) & flagBits[i]) != 0));
    for (const DpFieldAt& f : page.values) v.values.push_back({f.x, f.y, dpByte(dp, f.field)});
    v.cell = dp.mainmem.cont[dp.mainmem.add];
    return v;
}

bool DpModel::scroll(ViewerScroll kind, int thumb) {
    uint8_t& add = dp.mainmem.add;
    // Line and page steps both move one cell, stopping at 0 and 255. A thumb outside 0..255 is
    // ignored yet reported as handled, and any other kind returns false.
    switch (kind) {
        case ViewerScroll::LineDown:
        case ViewerScroll::PageDown:
            if (add != 255) ++add;
            return true;
        case ViewerScroll::LineUp:
        case ViewerScroll::PageUp:
            if (add != 0) --add;
            return true;
        case ViewerScroll::ThumbTrack:
            if (thumb >= 0 && thumb <= 255) add = static_cast<uint8_t>(thumb);
            return true;
        case ViewerScroll::ThumbRelease: return true;
        default: return false;
    }
}

// An unparsable text returns nullopt and leaves memory alone. Otherwise the low byte goes to the
// current cell and its hex text comes back, e.g. "1A5" gives 0xA5.
std::optional<std::string> DpModel::cellText(const std::string& text) {
    const auto v = parseHexField(text);
    if (!v) return std::nullopt;
    const uint8_t b = static_cast<uint8_t>(*v & 0xFF);
    dp.mainmem.cont[dp.mainmem.add] = b;
    return hexText(b);
}
