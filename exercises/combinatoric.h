// Combinational-logic exercise pages (stand-ins), created with the main window
// as parent, the default position and 530 x 310, then owned by the editor area.
#pragma once

#include <wx/frame.h>

#include "appface/standinview.h"

class CombinatoricElementary : public StandinView {
public:
    CombinatoricElementary(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class CombinatoricXorGates : public StandinView {
public:
    CombinatoricXorGates(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class CombinatoricExcessconverter : public StandinView {
public:
    CombinatoricExcessconverter(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class CombinatoricFulladder : public StandinView {
public:
    CombinatoricFulladder(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};

class Combinatoric8bitalu : public StandinView {
public:
    Combinatoric8bitalu(wxFrame* parent, const wxPoint& pos, const wxSize& size);
};
