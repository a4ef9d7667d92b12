/*
 * Holds the layout tables of the three datapath pages and a model that steps a datapath record
 * through a control program. dpPage picks a table by control kind. DpModel::paint applies the
 * latched reset, clock and clear, writes the current row's levers and source into the record,
 * evaluates it, and maps fields to lamps and values. scroll and cellText move and edit the memory
 * cell that the memory pages show, and paint reads that cell back as the view's cell.
 */
#include "exercises/logic/dpexercise.h"

#include "exercises/logic/hexparse.h"

namespace {

// F abbreviates DP_FIELD inside these tables only; it is undefined again after them.
#define F DP_FIELD

// Thirteen lever x positions pair by index with the thirteen fields they drive. The four flag lamp
// positions are drawn by paint as N, Z, V and C, in that order.
const DpPage kAluPage = {
    ControlKind::Alu,
    "Datapath with ALU",
    845,
    450,
    84,
    45,
    115,
    528,
    552,
    30,
    20,
    {655, 45},
    {725, 45},
    {785, 45},
    false,
    0,
    0,
    0,
    0,
    0,
    0,
    {595, 615, 630, 645, 665, 680, 695, 710, 740, 755, 770, 785, 805},
    {F(regX.oeenab), F(regA.oeenab), F(regY.oeenab), F(regR.oeenab), F(regA.ldenab), F(regY.ldenab), F(regT.ldenab),
     F(regR.ldenab), F(alu.f3), F(alu.f2), F(alu.f1), F(alu.f0), F(mux.g0)},
    {F(regA.cval), F(regT.cval), F(regR.cval), F(regY.cval), F(regX.cval)},
    {{F(regX.oeenab), 449, 352},
     {F(regA.oeenab), 76, 367},
     {F(regY.oeenab), 176, 367},
     {F(regR.oeenab), 342, 353},
     {F(regA.ldenab), 75, 107},
     {F(regY.ldenab), 173, 107},
     {F(regT.ldenab), 405, 107},
     {F(regR.ldenab), 341, 303},
     {F(alu.f3), 253, 157},
     {F(alu.f2), 253, 171},
     {F(alu.f1), 253, 185},
     {F(alu.f0), 253, 199},
     {F(mux.g0), 274, 213}},
    {{482, 212}, {482, 198}, {482, 184}, {482, 170}},
    {{F(regA.cval), 94, 93},
     {F(regY.cval), 192, 94},
     {F(regT.cval), 423, 93},
     {F(alu.Dval), 293, 147},
     {F(alu.Eval), 412, 147},
     {F(alu.Uval), 352, 200},
     {F(regR.cval), 360, 290},
     {F(regX.cval), 465, 289}},
};

// Fourteen lever columns, the last two being memory read and write. The lamp and value lists
// include the memory address, and regTA's value is copied into PC on every paint of a memory page.
const DpPage kMemoryPage = {
    ControlKind::Memory,
    "Datapath with ALU and memory",
    1050,
    525,
    105,
    53,
    170,
    632,
    650,
    30,
    20,
    {765, 95},
    {835, 95},
    {895, 95},
    true,
    522,
    21,
    30,
    24,
    567,
    280,
    {700, 720, 735, 770, 785, 800, 815, 850, 865, 880, 895, 920, 940, 955},
    {F(regX.oeenab), F(regA.oeenab), F(regR.oeenab), F(regA.ldenab), F(regT.ldenab), F(regTA.ldenab), F(regR.ldenab),
     F(alu.f3), F(alu.f2), F(alu.f1), F(alu.f0), F(mux.g0), F(mainmem.mr), F(mainmem.mw)},
    {F(regA.cval), F(regT.cval), F(regTA.cval), F(regR.cval)},
    {{F(regX.oeenab), 517, 105},
     {F(regA.oeenab), 92, 434},
     {F(regR.oeenab), 261, 357},
     {F(regA.ldenab), 91, 91},
     {F(regT.ldenab), 324, 91},
     {F(regTA.ldenab), 516, 238},
     {F(regR.ldenab), 261, 294},
     {F(alu.f3), 174, 134},
     {F(alu.f2), 174, 148},
     {F(alu.f1), 174, 162},
     {F(alu.f0), 174, 176},
     {F(mux.g0), 202, 190},
     {F(mainmem.mw), 494, 343},
     {F(mainmem.mr), 494, 371}},
    {{374, 195}, {398, 195}, {386, 195}, {410, 195}},
    {{F(regA.cval), 110, 77},
     {F(regT.cval), 344, 77},
     {F(alu.Dval), 208, 132},
     {F(alu.Eval), 333, 132},
     {F(alu.Uval), 270, 187},
     {F(regR.cval), 281, 280},
     {F(regTA.cval), 534, 223},
     {F(regX.cval), 534, 41},
     {F(mainmem.add), 526, 290}},
};

// Twenty-five lever columns, including ten mux selects. The flag lamp list is empty, so paint
// draws no separate flag lamps, and the flags appear through regCC's lamps and value instead.
const DpPage kFlagsPage = {
    ControlKind::Flags,
    "Datapath with ALU, flags and memory",
    1195,
    525,
    120,
    52,
    170,
    695,
    720,
    30,
    24,
    {830, 100},
    {900, 100},
    {960, 100},
    true,
    588,
    21,
    30,
    20,
    638,
    280,
    {760, 780, 795,  810,  830,  845,  860,  875,  890,  910,  925,  940, 955,
     975, 990, 1005, 1020, 1035, 1050, 1065, 1080, 1095, 1110, 1130, 1145},
    {F(regX.oeenab), F(regA.oeenab),  F(regR.oeenab), F(regCC.oeenab), F(regA.ldenab), F(regT.ldenab), F(regTA.ldenab),
     F(regR.ldenab), F(regCC.ldenab), F(alu.f3),      F(alu.f2),       F(alu.f1),      F(alu.f0),      F(mux.g9),
     F(mux.g8),      F(mux.g7),       F(mux.g6),      F(mux.g5),       F(mux.g4),      F(mux.g3),      F(mux.g2),
     F(mux.g1),      F(mux.g0),       F(mainmem.mr),  F(mainmem.mw)},
    {F(regA.cval), F(regT.cval), F(regTA.cval), F(regR.cval), F(regCC.cval)},
    {{F(regX.oeenab), 583, 105},  {F(regA.oeenab), 92, 434}, {F(regR.oeenab), 261, 357},  {F(regCC.oeenab), 422, 434},
     {F(regA.ldenab), 91, 91},    {F(regT.ldenab), 324, 91}, {F(regTA.ldenab), 584, 238}, {F(regR.ldenab), 261, 294},
     {F(regCC.ldenab), 422, 371}, {F(alu.f3), 174, 134},     {F(alu.f2), 174, 148},       {F(alu.f1), 174, 162},
     {F(alu.f0), 174, 176},       {F(mux.g1), 177, 280},     {F(mux.g0), 189, 280},       {F(mux.g9), 329, 269},
     {F(mux.g8), 355, 269},       {F(mux.g7), 329, 283},     {F(mux.g6), 355, 283},       {F(mux.g5), 329, 298},
     {F(mux.g4), 355, 298},       {F(mux.g3), 329, 313},     {F(mux.g2), 355, 313},       {F(mainmem.mw), 560, 343},
     {F(mainmem.mr), 560, 371}},
    {},
    {{F(regA.cval), 110, 77},
     {F(regT.cval), 344, 77},
     {F(alu.Dval), 208, 132},
     {F(alu.Eval), 333, 132},
     {F(alu.Uval), 270, 187},
     {F(regR.cval), 281, 280},
     {F(regCC.cval), 442, 357},
     {F(regTA.cval), 602, 224},
     {F(regX.cval), 602, 42},
     {F(mainmem.add), 595, 291}},
};

#undef F

}  // namespace

// Any kind other than Alu or Memory gets the flags page.
const DpPage& dpPage(ControlKind kind) {
    switch (kind) {
        case ControlKind::Alu: return kAluPage;
        case ControlKind::Memory: return kMemoryPage;
        default: return kFlagsPage;
    }
}

DpView DpModel::paint(const DpPage& page, const ControlRows& rows, DpLatches latches) {
    // Reset only rewinds the program to row 0; the record's registers keep their values.
    if (latches.reset) row = 0;
    // The edge works on the record as the previous paint left it; the last
    // row's loads never take effect.
    if (latches.clock && row <= 9) {
        synchDatapath(&dp);
        ++row;
    }
    // Clear runs after the edge, so registers loaded by this clock are zeroed too if they are in
    // the page's clear set.
    if (latches.clear)
        for (DpField f : page.clearSet) setDpByte(dp, f, 0);

    DpView v;
    for (int r = 0; r < kControlRows; ++r) v.lamps.push_back(diode(page.rowLampX, page.rowY(r), 1, r == row));

    const auto& levers = rows.lever[row];
    // The first column is written before the source text, the rest after it. A Source text that is
    // not a whole hex number leaves regX as it was. Only the low byte is kept, so "1FF" gives
    // 0xFF.
    setDpByte(dp, page.columnField[0], levers[0] ? 1 : 0);
    if (const auto s = parseHexField(rows.source[row])) dp.regX.cval = static_cast<char>(*s & 0xFF);
    for (int c = 1; c < page.columns(); ++c) setDpByte(dp, page.columnField[c], levers[c] ? 1 : 0);
    // PC follows TA before the asynchronous evaluation, so memory is accessed at TA's latest
    // value.
    if (page.memory) dp.regPC.cval = dp.regTA.cval;
    asynchDatapath(&dp);

    for (const DpFieldAt& l : page.lamps) v.lamps.push_back(red(l.x, l.y, dpByte(dp, l.field) != 0));
    static const uint8_t flagBits[4] = {N_FLAG, Z_FLAG, V_FLAG, C_FLAG};
    // Each flag bit, in the order N, Z, V, C, lights the flag lamp of the same index; at most four
    // are drawn.
    for (size_t i = 0; i < page.flagLamps.size() && i < 4; ++i)
        v.lamps.push_back(
            red(page.flagLamps[i].x, page.flagLamps[i].y, (static_cast<uint8_t>(dp.alu.flags) & flagBits[i]) != 0));
    for (const DpFieldAt& f : page.values) v.values.push_back({f.x, f.y, dpByte(dp, f.field)});
    // The view's cell is the memory byte at the address the scroll bar last set.
    v.cell = dp.mainmem.cont[dp.mainmem.add];
    return v;
}

// Line and page steps both move the address by one, stopping at 0 and 255. A thumb position
// outside 0..255 is ignored. Top, Bottom and Changed reach the default and return false, which
// tells the caller nothing changed.
bool DpModel::scroll(ViewerScroll kind, int thumb) {
    uint8_t& add = dp.mainmem.add;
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

// Stores the low byte of a hex text at the current address and returns its hexText for the field.
// For example, "1A3" stores 0xA3. Text that does not parse leaves memory unchanged and returns
// nullopt.
std::optional<std::string> DpModel::cellText(const std::string& text) {
    const auto v = parseHexField(text);
    if (!v) return std::nullopt;
    const uint8_t b = static_cast<uint8_t>(*v & 0xFF);
    dp.mainmem.cont[dp.mainmem.add] = b;
    return hexText(b);
}
