// Register-transfer and datapath exercise pages.  Each page is a scrolled
// window holding its canvas; the shell creates it with the main window as
// parent and adds it to the editor area.
#pragma once

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/dpcanvas.h"
#include "exercises/pages/rtcanvas.h"

class DatapathWithRegisters;
class DatapathWithRegistersCanvas : public RegisterTransferCanvas {
public:
    explicit DatapathWithRegistersCanvas(DatapathWithRegisters* page);
};
class DatapathWithRegisters : public wxScrolledWindow {
public:
    DatapathWithRegisters(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    DatapathWithRegistersCanvas* canvas;
};

#define ZX_DATAPATH_PAGE(Page)                                                    \
    class Page;                                                                   \
    class Page##Canvas : public DatapathCanvas {                                  \
    public:                                                                       \
        explicit Page##Canvas(Page* page);                                        \
    };                                                                            \
    class Page : public wxScrolledWindow {                                        \
    public:                                                                       \
        Page(wxFrame* parent, const wxPoint& pos, const wxSize& size);            \
        Page##Canvas* canvas;                                                     \
    };

ZX_DATAPATH_PAGE(DatapathWithALU)
ZX_DATAPATH_PAGE(DatapathWithALUandMemory)
ZX_DATAPATH_PAGE(DatapathWithFlagsALUandMemory)

#undef ZX_DATAPATH_PAGE
