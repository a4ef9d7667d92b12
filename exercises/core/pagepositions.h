// Where the exercise pages put their levers, lamps, fields and values, in
// canvas pixels: a lever's centre, a lamp's centre, a field's top left and
// size, a value text's top left.  The page tables are built from these
// arrays, and art/exercises/gen.py reads this file to draw the pictures
// around the same points.  So every definition stays one
// `constexpr Type kName[] = {...};` (or a single row without the []) of
// numbers, look names and DP_FIELD fields, which the script reads with a
// regular expression.
#pragma once

#include <cstddef>
#include <vector>

#include "exercises/core/dpexercise.h"

using Pos = LeverPos;  // a lamp or a value

// A lamp's painter and size.
struct LampLook {
    MarkKind kind;
    int size;
};
constexpr LampLook kIn{MarkKind::Colour, 2};    // inputs and inner nodes: colourDiode red, 10 px
constexpr LampLook kOut{MarkKind::Diode, 1};    // gate outputs: paintDiode, 16 px
constexpr LampLook kSmall{MarkKind::Diode, 0};  // paintDiode, 10 px
constexpr LampLook kFour{MarkKind::Ext, 0};     // four-state lamp, 10 px

struct LampPos {
    LampLook look;
    int x, y;
};
struct SegmentPos {
    int x1, y1, x2, y2;
};
struct FieldPos {
    int x, y, w, h;
};
struct DpColumnAt {
    int x;
    DpField field;
};

// The rows of an array, for the tables that keep vectors.
template <class T, std::size_t N>
std::vector<T> asVector(const T (&rows)[N]) {
    return {rows, rows + N};
}

// clang-format off

// ------------------------------------------------- lever-and-lamp pages
// Levers in creation order, lamps in drawing order.

// nMOS gates: inverter I, AND A1 A2, OR O1 O2.
constexpr LeverPos kNmosLevers[] = {{35, 127}, {171, 123}, {171, 187}, {371, 163}, {470, 163}};
constexpr LampPos kNmosLamps[] = {
    {kIn, 51, 127}, {kOut, 98, 95},                                       // I, NOT I
    {kIn, 185, 123}, {kIn, 185, 187}, {kIn, 244, 124}, {kOut, 298, 100},  // A1, A2, NAND node, AND
    {kIn, 385, 163}, {kIn, 485, 163}, {kIn, 520, 131}, {kOut, 577, 99},   // O1, O2, NOR node, OR
};

// CMOS gates: inverter, NAND 1 2, AND 1 2, NOR 1 2, OR 1 2.
constexpr LeverPos kCmosLevers[] = {
    {545, 246}, {30, 70}, {30, 134}, {267, 69}, {267, 133}, {30, 293}, {30, 357}, {271, 293}, {271, 357},
};
constexpr LampPos kCmosLamps[] = {
    {kIn, 562, 245}, {kOut, 616, 245},                                     // inverter
    {kIn, 122, 181}, {kIn, 122, 133}, {kOut, 190, 101},                    // NAND: input 1 at the lower n gate
    {kIn, 359, 181}, {kIn, 359, 133}, {kIn, 399, 101}, {kOut, 487, 101},  // AND: inputs, NAND node, output
    {kIn, 50, 420}, {kIn, 122, 420}, {kOut, 187, 389},                     // NOR
    {kIn, 284, 421}, {kIn, 356, 421}, {kIn, 397, 389}, {kOut, 484, 389},  // OR: inputs, NOR node, output
};

// CMOS transmission gate: A, EN, then the drivers' A, OE_A, B, OE_B.
constexpr LeverPos kTransmissionLevers[] = {{59, 77}, {59, 205}, {363, 65}, {363, 113}, {363, 177}, {363, 225}};
constexpr LampPos kTransmissionLamps[] = {
    {kFour, 211, 77}, {kIn, 106, 28}, {kIn, 106, 125}, {kIn, 73, 77},     // U, NOT EN, EN, A
    {kIn, 398, 81}, {kIn, 398, 98}, {kIn, 398, 193}, {kIn, 398, 210},     // A, OE_A, B, OE_B
    {kFour, 487, 145},                                                    // O
};

// Elementary logic functions: A, B, C.
constexpr LeverPos kElementaryLevers[] = {{52, 154}, {87, 154}, {123, 154}};
constexpr LampPos kElementaryLamps[] = {
    {kIn, 254, 38}, {kOut, 350, 38},                                       // NOT
    {kIn, 254, 98}, {kIn, 254, 122}, {kOut, 350, 110},                     // AND
    {kIn, 254, 170}, {kIn, 254, 193}, {kOut, 350, 181},                    // OR
    {kIn, 254, 243}, {kIn, 254, 267}, {kOut, 350, 254},                    // NAND
    {kIn, 254, 314}, {kIn, 254, 339}, {kOut, 350, 327},                    // NOR
    {kIn, 254, 386}, {kIn, 254, 411}, {kIn, 254, 434}, {kOut, 350, 409},  // three-input NAND
};

// XOR-function: A, B.
constexpr LeverPos kXorLevers[] = {{51, 333}, {86, 333}};
constexpr LampPos kXorLamps[] = {
    {kIn, 184, 26}, {kIn, 184, 50}, {kIn, 184, 99}, {kIn, 184, 123},      // XOR and XNOR inputs
    {kIn, 184, 195}, {kIn, 184, 267},                                     // inverter inputs
    {kIn, 286, 328}, {kIn, 286, 352}, {kIn, 286, 218}, {kIn, 286, 242},   // the two ANDs' inputs
    {kIn, 388, 272}, {kIn, 388, 297},                                     // NOR inputs
    {kIn, 186, 434}, {kIn, 186, 460},                                     // first NAND's inputs
    {kIn, 300, 399}, {kIn, 300, 423}, {kIn, 300, 472}, {kIn, 300, 495},   // middle NANDs' inputs
    {kIn, 416, 435}, {kIn, 416, 459},                                     // last NAND's inputs
    {kOut, 270, 39}, {kOut, 270, 110}, {kOut, 477, 284}, {kOut, 513, 448},  // XOR, XNOR, NOR, NAND
};

// EXCESS-3/GRAY to NBCD converter: x, y, z, w.
constexpr LeverPos kConverterLevers[] = {{46, 56}, {76, 56}, {106, 56}, {136, 56}};
constexpr LampPos kConverterLamps[] = {
    {kIn, 155, 100}, {kIn, 155, 121}, {kIn, 155, 142}, {kIn, 155, 163},   // w, z, y, x
    {kIn, 255, 163}, {kIn, 255, 142}, {kIn, 255, 121}, {kIn, 255, 100},   // a, b, c, d
};
// Top, upper left, upper right, middle, lower left, lower right, bottom.
constexpr SegmentPos kConverterSegments[] = {
    {335, 80, 384, 80}, {330, 85, 325, 125}, {390, 85, 385, 125}, {330, 130, 380, 130},
    {325, 135, 320, 175}, {385, 135, 380, 175}, {325, 180, 375, 180},
};

// Full adder: x3..x0, y3..y0, CI; then x3..x0, y3..y0, SUB of the
// adder/subtractor.
constexpr LeverPos kFullAdderLevers[] = {
    {36, 49}, {68, 49}, {100, 49}, {132, 49}, {36, 147}, {68, 147}, {100, 147}, {132, 147}, {75, 245},
    {416, 49}, {448, 49}, {480, 49}, {512, 49}, {416, 140}, {448, 140}, {480, 140}, {512, 140}, {474, 270},
};
constexpr LampPos kFullAdderLamps[] = {
    {kIn, 155, 48}, {kIn, 155, 69}, {kIn, 155, 90}, {kIn, 155, 111},         // x0..x3
    {kIn, 155, 147}, {kIn, 155, 168}, {kIn, 155, 188}, {kIn, 155, 209},      // y0..y3
    {kIn, 155, 245},                                                         // CI
    {kOut, 296, 178}, {kOut, 322, 178}, {kOut, 347, 178}, {kOut, 371, 178},  // s3..s0
    {kOut, 280, 245},                                                        // C
    {kIn, 595, 48}, {kIn, 595, 69}, {kIn, 595, 90}, {kIn, 595, 111},         // x0..x3
    {kIn, 595, 147}, {kIn, 595, 168}, {kIn, 595, 188}, {kIn, 595, 209},      // Q0..Q3
    {kIn, 600, 270},                                                         // SUB
    {kOut, 728, 178}, {kOut, 754, 178}, {kOut, 779, 178}, {kOut, 803, 178},  // s3..s0
    {kOut, 770, 250},                                                        // C
};

// 8-bits ALU: Cin, F0..F3, D7..D0, E7..E0.
constexpr LeverPos kAlu8Levers[] = {
    {55, 179}, {87, 260}, {69, 260}, {51, 260}, {35, 260},
    {60, 70}, {80, 70}, {100, 70}, {120, 70}, {140, 70}, {160, 70}, {180, 70}, {200, 70},
    {255, 70}, {275, 70}, {295, 70}, {315, 70}, {335, 70}, {355, 70}, {375, 70}, {395, 70},
};
constexpr LampPos kAlu8Lamps[] = {
    {kSmall, 160, 278}, {kSmall, 180, 278}, {kSmall, 200, 278}, {kSmall, 220, 278},  // U7..U0
    {kSmall, 240, 278}, {kSmall, 260, 278}, {kSmall, 280, 278}, {kSmall, 300, 278},
    {kSmall, 347, 272}, {kSmall, 362, 272}, {kSmall, 377, 272}, {kSmall, 392, 272},  // N, Z, V, C
};

// ------------------------------------------------------ register transfer
// Levers and lamps in the order OE S, OE A, OE B, OE T, OE R, LD A, LD B,
// LD T, LD R.

constexpr LeverPos kRtLevers[] = {
    {552, 310}, {569, 310}, {585, 310}, {599, 310}, {614, 310}, {649, 310}, {665, 310}, {679, 310}, {694, 310},
};
constexpr LeverPos kRtPushes[] = {{645, 205}, {705, 205}};  // Reset, Clock
constexpr FieldPos kRtSource = {505, 265, 30, 20};
// The levers as they stood at the last clock edge.
constexpr Pos kRtPrevious[] = {
    {552, 260}, {570, 260}, {585, 260}, {599, 260}, {614, 260}, {650, 260}, {665, 260}, {680, 260}, {695, 260},
};
// The levers on the schematic.
constexpr Pos kRtLamps[] = {
    {69, 125}, {83, 309}, {193, 309}, {307, 309}, {420, 309}, {83, 253}, {193, 253}, {307, 253}, {420, 253},
};
// Source, bus, A, B, T, R.
constexpr Pos kRtValues[] = {{90, 56}, {171, 127}, {100, 237}, {211, 237}, {323, 237}, {435, 237}};

// --------------------------------------------------------- datapath pages
// Row r lies 30 px below row 0: its lamp, its levers' centres and, 10 px
// above them, its Source field.  A column's lever drives its field of the
// record; a control lamp is lit while its field is not 0.

// Datapath with ALU.
constexpr Pos kDpAluRowLamp = {528, 115};
constexpr FieldPos kDpAluSource = {552, 105, 30, 20};
constexpr LeverPos kDpAluPushes[] = {{655, 45}, {725, 45}, {785, 45}};  // Clear, Reset, Clock
constexpr DpColumnAt kDpAluColumns[] = {
    {595, DP_FIELD(regX.oeenab)}, {615, DP_FIELD(regA.oeenab)}, {630, DP_FIELD(regY.oeenab)},
    {645, DP_FIELD(regR.oeenab)},
    {665, DP_FIELD(regA.ldenab)}, {680, DP_FIELD(regY.ldenab)}, {695, DP_FIELD(regT.ldenab)},
    {710, DP_FIELD(regR.ldenab)},
    {740, DP_FIELD(alu.f3)}, {755, DP_FIELD(alu.f2)}, {770, DP_FIELD(alu.f1)}, {785, DP_FIELD(alu.f0)},
    {805, DP_FIELD(mux.g0)},
};
constexpr DpFieldAt kDpAluLamps[] = {
    {DP_FIELD(regX.oeenab), 449, 352}, {DP_FIELD(regA.oeenab), 76, 367}, {DP_FIELD(regY.oeenab), 176, 367},
    {DP_FIELD(regR.oeenab), 342, 353},
    {DP_FIELD(regA.ldenab), 75, 107}, {DP_FIELD(regY.ldenab), 173, 107}, {DP_FIELD(regT.ldenab), 405, 107},
    {DP_FIELD(regR.ldenab), 341, 303},
    {DP_FIELD(alu.f3), 253, 157}, {DP_FIELD(alu.f2), 253, 171}, {DP_FIELD(alu.f1), 253, 185},
    {DP_FIELD(alu.f0), 253, 199},
    {DP_FIELD(mux.g0), 274, 213},
};
constexpr Pos kDpAluFlagLamps[] = {{482, 212}, {482, 198}, {482, 184}, {482, 170}};  // N, Z, V, C
constexpr DpFieldAt kDpAluValues[] = {
    {DP_FIELD(regA.cval), 94, 93}, {DP_FIELD(regY.cval), 192, 94}, {DP_FIELD(regT.cval), 423, 93},
    {DP_FIELD(alu.Dval), 293, 147}, {DP_FIELD(alu.Eval), 412, 147}, {DP_FIELD(alu.Uval), 352, 200},
    {DP_FIELD(regR.cval), 360, 290}, {DP_FIELD(regX.cval), 465, 289},
};

// Datapath with ALU and memory.
constexpr Pos kDpMemoryRowLamp = {632, 170};
constexpr FieldPos kDpMemorySource = {650, 160, 30, 20};
constexpr LeverPos kDpMemoryPushes[] = {{765, 95}, {835, 95}, {895, 95}};  // Clear, Reset, Clock
constexpr FieldPos kDpMemoryCell = {522, 21, 30, 24};
constexpr FieldPos kDpMemoryBar = {567, 280, 20, 100};
constexpr DpColumnAt kDpMemoryColumns[] = {
    {700, DP_FIELD(regX.oeenab)}, {720, DP_FIELD(regA.oeenab)}, {735, DP_FIELD(regR.oeenab)},
    {770, DP_FIELD(regA.ldenab)}, {785, DP_FIELD(regT.ldenab)}, {800, DP_FIELD(regTA.ldenab)},
    {815, DP_FIELD(regR.ldenab)},
    {850, DP_FIELD(alu.f3)}, {865, DP_FIELD(alu.f2)}, {880, DP_FIELD(alu.f1)}, {895, DP_FIELD(alu.f0)},
    {920, DP_FIELD(mux.g0)},
    {940, DP_FIELD(mainmem.mr)}, {955, DP_FIELD(mainmem.mw)},
};
constexpr DpFieldAt kDpMemoryLamps[] = {
    {DP_FIELD(regX.oeenab), 517, 105}, {DP_FIELD(regA.oeenab), 92, 434}, {DP_FIELD(regR.oeenab), 261, 357},
    {DP_FIELD(regA.ldenab), 91, 91}, {DP_FIELD(regT.ldenab), 324, 91}, {DP_FIELD(regTA.ldenab), 516, 238},
    {DP_FIELD(regR.ldenab), 261, 294},
    {DP_FIELD(alu.f3), 174, 134}, {DP_FIELD(alu.f2), 174, 148}, {DP_FIELD(alu.f1), 174, 162},
    {DP_FIELD(alu.f0), 174, 176},
    {DP_FIELD(mux.g0), 202, 190},
    {DP_FIELD(mainmem.mw), 494, 343}, {DP_FIELD(mainmem.mr), 494, 371},
};
constexpr Pos kDpMemoryFlagLamps[] = {{374, 195}, {398, 195}, {386, 195}, {410, 195}};  // N, Z, V, C
constexpr DpFieldAt kDpMemoryValues[] = {
    {DP_FIELD(regA.cval), 110, 77}, {DP_FIELD(regT.cval), 344, 77},
    {DP_FIELD(alu.Dval), 208, 132}, {DP_FIELD(alu.Eval), 333, 132}, {DP_FIELD(alu.Uval), 270, 187},
    {DP_FIELD(regR.cval), 281, 280}, {DP_FIELD(regTA.cval), 534, 223}, {DP_FIELD(regX.cval), 534, 41},
    {DP_FIELD(mainmem.add), 526, 290},
};

// Datapath with ALU, flags and memory: the flags show in CC, not on lamps.
constexpr Pos kDpFlagsRowLamp = {695, 170};
constexpr FieldPos kDpFlagsSource = {720, 160, 30, 24};
constexpr LeverPos kDpFlagsPushes[] = {{830, 100}, {900, 100}, {960, 100}};  // Clear, Reset, Clock
constexpr FieldPos kDpFlagsCell = {588, 21, 30, 20};
constexpr FieldPos kDpFlagsBar = {638, 280, 20, 100};
constexpr DpColumnAt kDpFlagsColumns[] = {
    {760, DP_FIELD(regX.oeenab)}, {780, DP_FIELD(regA.oeenab)}, {795, DP_FIELD(regR.oeenab)},
    {810, DP_FIELD(regCC.oeenab)},
    {830, DP_FIELD(regA.ldenab)}, {845, DP_FIELD(regT.ldenab)}, {860, DP_FIELD(regTA.ldenab)},
    {875, DP_FIELD(regR.ldenab)}, {890, DP_FIELD(regCC.ldenab)},
    {910, DP_FIELD(alu.f3)}, {925, DP_FIELD(alu.f2)}, {940, DP_FIELD(alu.f1)}, {955, DP_FIELD(alu.f0)},
    {975, DP_FIELD(mux.g9)}, {990, DP_FIELD(mux.g8)}, {1005, DP_FIELD(mux.g7)}, {1020, DP_FIELD(mux.g6)},
    {1035, DP_FIELD(mux.g5)}, {1050, DP_FIELD(mux.g4)}, {1065, DP_FIELD(mux.g3)}, {1080, DP_FIELD(mux.g2)},
    {1095, DP_FIELD(mux.g1)}, {1110, DP_FIELD(mux.g0)},
    {1130, DP_FIELD(mainmem.mr)}, {1145, DP_FIELD(mainmem.mw)},
};
constexpr DpFieldAt kDpFlagsLamps[] = {
    {DP_FIELD(regX.oeenab), 583, 105}, {DP_FIELD(regA.oeenab), 92, 434}, {DP_FIELD(regR.oeenab), 261, 357},
    {DP_FIELD(regCC.oeenab), 422, 434},
    {DP_FIELD(regA.ldenab), 91, 91}, {DP_FIELD(regT.ldenab), 324, 91}, {DP_FIELD(regTA.ldenab), 584, 238},
    {DP_FIELD(regR.ldenab), 261, 294}, {DP_FIELD(regCC.ldenab), 422, 371},
    {DP_FIELD(alu.f3), 174, 134}, {DP_FIELD(alu.f2), 174, 148}, {DP_FIELD(alu.f1), 174, 162},
    {DP_FIELD(alu.f0), 174, 176},
    {DP_FIELD(mux.g1), 177, 280}, {DP_FIELD(mux.g0), 189, 280},
    {DP_FIELD(mux.g9), 329, 269}, {DP_FIELD(mux.g8), 355, 269}, {DP_FIELD(mux.g7), 329, 283},
    {DP_FIELD(mux.g6), 355, 283}, {DP_FIELD(mux.g5), 329, 298}, {DP_FIELD(mux.g4), 355, 298},
    {DP_FIELD(mux.g3), 329, 313}, {DP_FIELD(mux.g2), 355, 313},
    {DP_FIELD(mainmem.mw), 560, 343}, {DP_FIELD(mainmem.mr), 560, 371},
};
constexpr DpFieldAt kDpFlagsValues[] = {
    {DP_FIELD(regA.cval), 110, 77}, {DP_FIELD(regT.cval), 344, 77},
    {DP_FIELD(alu.Dval), 208, 132}, {DP_FIELD(alu.Eval), 333, 132}, {DP_FIELD(alu.Uval), 270, 187},
    {DP_FIELD(regR.cval), 281, 280}, {DP_FIELD(regCC.cval), 442, 357}, {DP_FIELD(regTA.cval), 602, 224},
    {DP_FIELD(regX.cval), 602, 42}, {DP_FIELD(mainmem.add), 595, 291},
};

// clang-format on
