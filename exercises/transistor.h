// Transistor-level exercise pages (stand-ins).  Each is created with the
// main window as parent and then owned by the editor area.  They have no
// close handling: a forced close leaves them in place.
#pragma once

#include <wx/frame.h>

#include "appface/standinview.h"

class TransistorNmos : public StandinView {
public:
    explicit TransistorNmos(wxFrame* parent);
};

class TransistorCmosGates : public StandinView {
public:
    explicit TransistorCmosGates(wxFrame* parent);
};

class TransistorCmosTransmission : public StandinView {
public:
    explicit TransistorCmosTransmission(wxFrame* parent);
};
