// Combinational-logic exercise pages: elementary gates, XOR four ways, the
// Excess-3 Gray converter, the full adder and the 8-bit ALU.  Each page is a
// scrolled window holding its canvas; the shell creates it with the main
// window as parent and adds it to the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/gatecanvas.h"

#define ZX_GATE_PAGE(Page)                                                        \
    class Page##Canvas : public GateCanvas {                                      \
    public:                                                                       \
        explicit Page##Canvas(Page* page);                                        \
    };                                                                            \
    class Page : public wxScrolledWindow {                                        \
    public:                                                                       \
        Page(wxFrame* parent, const wxPoint& pos, const wxSize& size);            \
        Page##Canvas* canvas;                                                     \
    };

class CombinatoricElementary;
class CombinatoricXorGates;
class CombinatoricExcessconverter;
class CombinatoricFulladder;
class Combinatoric8bitalu;

ZX_GATE_PAGE(CombinatoricElementary)
ZX_GATE_PAGE(CombinatoricXorGates)
ZX_GATE_PAGE(CombinatoricExcessconverter)
ZX_GATE_PAGE(CombinatoricFulladder)
ZX_GATE_PAGE(Combinatoric8bitalu)

#undef ZX_GATE_PAGE
