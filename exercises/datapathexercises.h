// Register-transfer and datapath exercise pages (stand-ins), created like the
// combinational ones.
#pragma once

#include <wx/frame.h>

#include "appface/standinview.h"

class DatapathWithRegisters : public StandinView {
public:
    DatapathWithRegisters(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class DatapathWithALU : public StandinView {
public:
    DatapathWithALU(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class DatapathWithALUandMemory : public StandinView {
public:
    DatapathWithALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class DatapathWithFlagsALUandMemory : public StandinView {
public:
    DatapathWithFlagsALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};
