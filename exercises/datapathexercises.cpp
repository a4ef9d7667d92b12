/*
 * Builds the register-transfer page as a scrolled window set up at 780 by 400, holding one
 * register-transfer canvas drawn over the embedded datapath picture.
 */
#include "exercises/datapathexercises.h"

#include "exercises/pages/exercisedraw.h"

DatapathWithRegistersCanvas::DatapathWithRegistersCanvas(DatapathWithRegisters* page)
    : RegisterTransferCanvas(page, datapath_with_registers_png, datapath_with_registers_png_size) {}

DatapathWithRegisters::DatapathWithRegisters(wxFrame* parent, const wxPoint&, const wxSize&)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    setUpExercisePage(this, 780, 400);
    canvas = new DatapathWithRegistersCanvas(this);
}
