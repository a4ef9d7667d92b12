#include "exercises/datapathexercises.h"

DatapathWithRegisters::DatapathWithRegisters(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Register transfer", pos, size) {}

DatapathWithALU::DatapathWithALU(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Datapath with ALU", pos, size) {}

DatapathWithALUandMemory::DatapathWithALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Datapath with ALU and memory", pos, size) {}

DatapathWithFlagsALUandMemory::DatapathWithFlagsALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Datapath with ALU, flags and memory", pos, size) {}
