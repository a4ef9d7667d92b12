#include "exercises/transistor.h"

TransistorNmos::TransistorNmos(wxFrame* parent) : StandinView(parent, "nMOS gates") {}
TransistorCmosGates::TransistorCmosGates(wxFrame* parent) : StandinView(parent, "CMOS gates") {}
TransistorCmosTransmission::TransistorCmosTransmission(wxFrame* parent)
    : StandinView(parent, "CMOS transmission gate") {}
