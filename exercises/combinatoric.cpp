#include "exercises/combinatoric.h"

CombinatoricElementary::CombinatoricElementary(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Elementary logic functions", pos, size) {}

CombinatoricXorGates::CombinatoricXorGates(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "XOR-function", pos, size) {}

CombinatoricExcessconverter::CombinatoricExcessconverter(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "EXCESS-3/GRAY to NBCD converter", pos, size) {}

CombinatoricFulladder::CombinatoricFulladder(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "Full adder", pos, size) {}

Combinatoric8bitalu::Combinatoric8bitalu(wxFrame* parent, const wxPoint& pos, const wxSize& size)
    : StandinView(parent, "8-bits ALU", pos, size) {}
