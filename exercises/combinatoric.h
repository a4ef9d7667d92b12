// Combinational-logic exercise pages: elementary gates, XOR four ways, the
// Excess-3 Gray converter, the full adder and the 8-bit ALU.  Each page is a
// scrolled window holding its canvas; the shell creates it with the main
// window as parent and adds it to the editor area.
#pragma once

#include "embedded/exercises_png.h"
#include "exercises/pages/exercisepage.h"

using CombinatoricElementaryCanvas =
    GateExerciseCanvas<GatePageId::Elementary, combinatoric_elementary_png, combinatoric_elementary_png_size>;
using CombinatoricElementary = CombinatoricExercise<CombinatoricElementaryCanvas>;

using CombinatoricXorGatesCanvas =
    GateExerciseCanvas<GatePageId::Xor, combinatoric_xor_gates_png, combinatoric_xor_gates_png_size>;
using CombinatoricXorGates = CombinatoricExercise<CombinatoricXorGatesCanvas>;

using CombinatoricExcessconverterCanvas =
    GateExerciseCanvas<GatePageId::Converter, combinatoric_excessconverter_png, combinatoric_excessconverter_png_size>;
using CombinatoricExcessconverter = CombinatoricExercise<CombinatoricExcessconverterCanvas>;

using CombinatoricFulladderCanvas =
    GateExerciseCanvas<GatePageId::FullAdder, combinatoric_fulladder_png, combinatoric_fulladder_png_size>;
using CombinatoricFulladder = CombinatoricExercise<CombinatoricFulladderCanvas>;

using Combinatoric8bitaluCanvas =
    GateExerciseCanvas<GatePageId::Alu8, combinatoric8bitalu_png, combinatoric8bitalu_png_size>;
using Combinatoric8bitalu = CombinatoricExercise<Combinatoric8bitaluCanvas>;
