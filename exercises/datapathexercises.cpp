#include "exercises/datapathexercises.h"

#include "embedded/exercises_png.h"

namespace {

// The three datapath pages differ only in their table's size and scroll units.
void setUpDatapathPage(wxScrolledWindow* page, ControlKind kind) {
    const DpPage& p = dpPage(kind);
    setUpExercisePage(page, p.width, p.height);
    page->SetScrollbars(10, 10, p.unitsX, p.unitsY, 0, 0);
}

}  // namespace

DatapathWithRegistersCanvas::DatapathWithRegistersCanvas(DatapathWithRegisters* page)
    : RegisterTransferCanvas(page, datapath_with_registers_png, datapath_with_registers_png_size) {}

DatapathWithRegisters::DatapathWithRegisters(wxFrame* parent, const wxPoint&, const wxSize&)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    setUpExercisePage(this, 780, 400);
    canvas = new DatapathWithRegistersCanvas(this);
}

DatapathWithALUCanvas::DatapathWithALUCanvas(DatapathWithALU* page)
    : DatapathCanvas(page, ControlKind::Alu, datapath_with_alu_png, datapath_with_alu_png_size) {}

DatapathWithALU::DatapathWithALU(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    setUpDatapathPage(this, ControlKind::Alu);
    canvas = new DatapathWithALUCanvas(this);
}

DatapathWithALUandMemoryCanvas::DatapathWithALUandMemoryCanvas(DatapathWithALUandMemory* page)
    : DatapathCanvas(page, ControlKind::Memory, datapath_with_alu_and_memory_png,
                     datapath_with_alu_and_memory_png_size) {}

DatapathWithALUandMemory::DatapathWithALUandMemory(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    setUpDatapathPage(this, ControlKind::Memory);
    canvas = new DatapathWithALUandMemoryCanvas(this);
}

DatapathWithFlagsALUandMemoryCanvas::DatapathWithFlagsALUandMemoryCanvas(DatapathWithFlagsALUandMemory* page)
    : DatapathCanvas(page, ControlKind::Flags, datapath_with_alu_flags_and_memory_png,
                     datapath_with_alu_flags_and_memory_png_size) {}

DatapathWithFlagsALUandMemory::DatapathWithFlagsALUandMemory(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    setUpDatapathPage(this, ControlKind::Flags);
    canvas = new DatapathWithFlagsALUandMemoryCanvas(this);
}
