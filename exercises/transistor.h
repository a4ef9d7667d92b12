// Transistor-level exercise pages: nMOS gates, CMOS gates and the CMOS
// transmission gate with two tri-state drivers.  Created with the main
// window as their only argument and then owned by the editor area.
#pragma once

#include "embedded/exercises_png.h"
#include "exercises/pages/exercisepage.h"

using TransistorNmosCanvas =
    GateExerciseCanvas<GatePageId::Nmos, transistor_nmos_gates_png, transistor_nmos_gates_png_size>;
using TransistorNmos = TransistorExercise<TransistorNmosCanvas>;

using TransistorCmosGatesCanvas =
    GateExerciseCanvas<GatePageId::Cmos, transistor_cmos_gates_png, transistor_cmos_gates_png_size>;
using TransistorCmosGates = TransistorExercise<TransistorCmosGatesCanvas>;

using TransistorCmosTransmissionCanvas = GateExerciseCanvas<GatePageId::Transmission, transistor_cmos_transmission_png,
                                                            transistor_cmos_transmission_png_size>;
using TransistorCmosTransmission = TransistorExercise<TransistorCmosTransmissionCanvas>;
