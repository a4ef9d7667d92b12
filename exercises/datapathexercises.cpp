#include "exercises/datapathexercises.h"

#include "exercises_png.h"

DatapathWithRegistersCanvas::DatapathWithRegistersCanvas(DatapathWithRegisters* page)
    : RegisterTransferCanvas(page, datapath_with_registers_png, datapath_with_registers_png_size)
{
}

DatapathWithRegisters::DatapathWithRegisters(wxFrame* parent, const wxPoint&, const wxSize&)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL)
{
    setUpExercisePage(this, 780, 400);
    canvas = new DatapathWithRegistersCanvas(this);
}

#define ZX_DATAPATH_PAGE_IMPL(Page, kind, png)                                              \
    Page##Canvas::Page##Canvas(Page* page) : DatapathCanvas(page, kind, png, png##_size) {} \
    Page::Page(wxFrame* parent, const wxPoint&, const wxSize& size)                         \
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) \
    {                                                                                       \
        const DpPage& p = dpPage(kind);                                                     \
        setUpExercisePage(this, p.width, p.height);                                         \
        SetScrollbars(10, 10, p.unitsX, p.unitsY, 0, 0);                                    \
        canvas = new Page##Canvas(this);                                                    \
    }

ZX_DATAPATH_PAGE_IMPL(DatapathWithALU, ControlKind::Alu, datapath_with_alu_png)
ZX_DATAPATH_PAGE_IMPL(DatapathWithALUandMemory, ControlKind::Memory, datapath_with_alu_and_memory_png)
ZX_DATAPATH_PAGE_IMPL(DatapathWithFlagsALUandMemory, ControlKind::Flags, datapath_with_alu_flags_and_memory_png)
