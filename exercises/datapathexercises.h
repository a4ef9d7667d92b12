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

class DatapathWithALU;
class DatapathWithALUCanvas : public DatapathCanvas {
public:
    explicit DatapathWithALUCanvas(DatapathWithALU* page);
};
class DatapathWithALU : public wxScrolledWindow {
public:
    DatapathWithALU(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    DatapathWithALUCanvas* canvas;
};

class DatapathWithALUandMemory;
class DatapathWithALUandMemoryCanvas : public DatapathCanvas {
public:
    explicit DatapathWithALUandMemoryCanvas(DatapathWithALUandMemory* page);
};
class DatapathWithALUandMemory : public wxScrolledWindow {
public:
    DatapathWithALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    DatapathWithALUandMemoryCanvas* canvas;
};

class DatapathWithFlagsALUandMemory;
class DatapathWithFlagsALUandMemoryCanvas : public DatapathCanvas {
public:
    explicit DatapathWithFlagsALUandMemoryCanvas(DatapathWithFlagsALUandMemory* page);
};
class DatapathWithFlagsALUandMemory : public wxScrolledWindow {
public:
    DatapathWithFlagsALUandMemory(wxFrame* parent, const wxPoint& pos, const wxSize& size);
    DatapathWithFlagsALUandMemoryCanvas* canvas;
};
