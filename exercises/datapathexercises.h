// Register-transfer and datapath exercise pages.  Each page is a scrolled
// window holding its canvas; the shell creates it with the main window as
// parent and adds it to the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "embedded/exercises_png.h"
#include "exercises/pages/exercisepage.h"
#include "exercises/pages/rtcanvas.h"

// The register-transfer page is a family of its own: no table row, its own
// canvas, and the default size at creation whatever the size given.
class DatapathWithRegisters;
class DatapathWithRegistersCanvas : public RegisterTransferCanvas {
public:
    explicit DatapathWithRegistersCanvas(DatapathWithRegisters* page);
};
class DatapathWithRegisters : public wxScrolledWindow {
public:
    DatapathWithRegisters(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    DatapathWithRegistersCanvas* canvas;
};

using DatapathWithALUCanvas =
    DatapathExerciseCanvas<ControlKind::Alu, datapath_with_alu_png, datapath_with_alu_png_size>;
using DatapathWithALU = DatapathExercise<DatapathWithALUCanvas>;

using DatapathWithALUandMemoryCanvas = DatapathExerciseCanvas<ControlKind::Memory, datapath_with_alu_and_memory_png,
                                                              datapath_with_alu_and_memory_png_size>;
using DatapathWithALUandMemory = DatapathExercise<DatapathWithALUandMemoryCanvas>;

using DatapathWithFlagsALUandMemoryCanvas =
    DatapathExerciseCanvas<ControlKind::Flags, datapath_with_alu_flags_and_memory_png,
                           datapath_with_alu_flags_and_memory_png_size>;
using DatapathWithFlagsALUandMemory = DatapathExercise<DatapathWithFlagsALUandMemoryCanvas>;
