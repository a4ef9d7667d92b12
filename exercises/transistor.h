// Transistor-level exercise pages: nMOS gates, CMOS gates and the CMOS
// transmission gate with two tri-state drivers.  Created with the main
// window as their only argument and then owned by the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/gatecanvas.h"

class TransistorNmos;
class TransistorNmosCanvas : public GateCanvas {
public:
    explicit TransistorNmosCanvas(TransistorNmos* page);
};
class TransistorNmos : public wxScrolledWindow {
public:
    explicit TransistorNmos(wxFrame* parent);
    TransistorNmosCanvas* canvas;
};

class TransistorCmosGates;
class TransistorCmosGatesCanvas : public GateCanvas {
public:
    explicit TransistorCmosGatesCanvas(TransistorCmosGates* page);
};
class TransistorCmosGates : public wxScrolledWindow {
public:
    explicit TransistorCmosGates(wxFrame* parent);
    TransistorCmosGatesCanvas* canvas;
};

class TransistorCmosTransmission;
class TransistorCmosTransmissionCanvas : public GateCanvas {
public:
    explicit TransistorCmosTransmissionCanvas(TransistorCmosTransmission* page);
};
class TransistorCmosTransmission : public wxScrolledWindow {
public:
    explicit TransistorCmosTransmission(wxFrame* parent);
    TransistorCmosTransmissionCanvas* canvas;
};
