/*
 * Constructors of the three transistor-level pages and their canvases. Each page sizes itself from
 * the gate-page row of its id and then creates its canvas. The canvas is a GateCanvas built from
 * the same id and that page's embedded picture. The pages pass no size, so they start at the
 * default size and end with the row's size.
 */
#include "exercises/transistor.h"

#include "exercises/pages/exercisedraw.h"
#include "embedded/exercises_png.h"

TransistorNmosCanvas::TransistorNmosCanvas(TransistorNmos* page)
    : GateCanvas(page, GatePageId::Nmos, transistor_nmos_gates_png, transistor_nmos_gates_png_size) {}

TransistorNmos::TransistorNmos(wxFrame* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Nmos);
    setUpExercisePage(this, p.width, p.height);
    // The page is sized before its canvas exists. The canvas then takes the same row's width and
    // height, so page and canvas match.
    canvas = new TransistorNmosCanvas(this);
}

TransistorCmosGatesCanvas::TransistorCmosGatesCanvas(TransistorCmosGates* page)
    : GateCanvas(page, GatePageId::Cmos, transistor_cmos_gates_png, transistor_cmos_gates_png_size) {}

TransistorCmosGates::TransistorCmosGates(wxFrame* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Cmos);
    setUpExercisePage(this, p.width, p.height);
    canvas = new TransistorCmosGatesCanvas(this);
}

TransistorCmosTransmissionCanvas::TransistorCmosTransmissionCanvas(TransistorCmosTransmission* page)
    : GateCanvas(page, GatePageId::Transmission, transistor_cmos_transmission_png,
                 transistor_cmos_transmission_png_size) {}

TransistorCmosTransmission::TransistorCmosTransmission(wxFrame* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Transmission);
    setUpExercisePage(this, p.width, p.height);
    canvas = new TransistorCmosTransmissionCanvas(this);
}
