// Transistor-level exercise pages: nMOS gates, CMOS gates and the CMOS
// transmission gate with two tri-state drivers.  Created with the main
// window as their only argument and then owned by the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/gatecanvas.h"

#define ZX_TRANSISTOR_PAGE(Page)                                                  \
    class Page;                                                                   \
    class Page##Canvas : public GateCanvas {                                      \
    public:                                                                       \
        explicit Page##Canvas(Page* page);                                        \
    };                                                                            \
    class Page : public wxScrolledWindow {                                        \
    public:                                                                       \
        explicit Page(wxFrame* parent);                                           \
        Page##Canvas* canvas;                                                     \
    };

ZX_TRANSISTOR_PAGE(TransistorNmos)
ZX_TRANSISTOR_PAGE(TransistorCmosGates)
ZX_TRANSISTOR_PAGE(TransistorCmosTransmission)

#undef ZX_TRANSISTOR_PAGE
