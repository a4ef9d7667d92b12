// Combinational-logic exercise pages: elementary gates, XOR four ways, the
// Excess-3 Gray converter, the full adder and the 8-bit ALU.  Each page is a
// scrolled window holding its canvas; the shell creates it with the main
// window as parent and adds it to the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/gatecanvas.h"

class CombinatoricElementary;
class CombinatoricElementaryCanvas : public GateCanvas {
public:
    explicit CombinatoricElementaryCanvas(CombinatoricElementary* page);
};
class CombinatoricElementary : public wxScrolledWindow {
public:
    CombinatoricElementary(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    CombinatoricElementaryCanvas* canvas;
};

class CombinatoricXorGates;
class CombinatoricXorGatesCanvas : public GateCanvas {
public:
    explicit CombinatoricXorGatesCanvas(CombinatoricXorGates* page);
};
class CombinatoricXorGates : public wxScrolledWindow {
public:
    CombinatoricXorGates(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    CombinatoricXorGatesCanvas* canvas;
};

class CombinatoricExcessconverter;
class CombinatoricExcessconverterCanvas : public GateCanvas {
public:
    explicit CombinatoricExcessconverterCanvas(CombinatoricExcessconverter* page);
};
class CombinatoricExcessconverter : public wxScrolledWindow {
public:
    CombinatoricExcessconverter(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    CombinatoricExcessconverterCanvas* canvas;
};

class CombinatoricFulladder;
class CombinatoricFulladderCanvas : public GateCanvas {
public:
    explicit CombinatoricFulladderCanvas(CombinatoricFulladder* page);
};
class CombinatoricFulladder : public wxScrolledWindow {
public:
    CombinatoricFulladder(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    CombinatoricFulladderCanvas* canvas;
};

class Combinatoric8bitalu;
class Combinatoric8bitaluCanvas : public GateCanvas {
public:
    explicit Combinatoric8bitaluCanvas(Combinatoric8bitalu* page);
};
class Combinatoric8bitalu : public wxScrolledWindow {
public:
    Combinatoric8bitalu(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    Combinatoric8bitaluCanvas* canvas;
};
