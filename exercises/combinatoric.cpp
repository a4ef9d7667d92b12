/*
 * Defines five combinational-logic exercise pages, each a scrolled window paired with a canvas.
 * Each canvas constructor hands its page, its GatePageId and the matching embedded PNG bytes to
 * GateCanvas. Each page constructor reads that id's GatePage geometry, lets setUpExercisePage size
 * the scrolled area to it, and then creates its canvas as a child.
 */
#include "exercises/combinatoric.h"

#include "exercises/pages/exercisedraw.h"
#include "embedded/exercises_png.h"

// The position is not used; the page ends with its own size whatever the
// size argument was.
CombinatoricElementaryCanvas::CombinatoricElementaryCanvas(CombinatoricElementary* page)
    : GateCanvas(page, GatePageId::Elementary, combinatoric_elementary_png, combinatoric_elementary_png_size) {}

CombinatoricElementary::CombinatoricElementary(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    // The id looked up here must match the one its canvas passes to GateCanvas, or the scroll area
    // and the drawn image belong to different pages.
    const GatePage& p = gatePage(GatePageId::Elementary);
    setUpExercisePage(this, p.width, p.height);
    canvas = new CombinatoricElementaryCanvas(this);
}

CombinatoricXorGatesCanvas::CombinatoricXorGatesCanvas(CombinatoricXorGates* page)
    : GateCanvas(page, GatePageId::Xor, combinatoric_xor_gates_png, combinatoric_xor_gates_png_size) {}

CombinatoricXorGates::CombinatoricXorGates(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Xor);
    setUpExercisePage(this, p.width, p.height);
    canvas = new CombinatoricXorGatesCanvas(this);
}

CombinatoricExcessconverterCanvas::CombinatoricExcessconverterCanvas(CombinatoricExcessconverter* page)
    : GateCanvas(page, GatePageId::Converter, combinatoric_excessconverter_png, combinatoric_excessconverter_png_size) {
}

// Both the converter page and its canvas use GatePageId::Converter.
CombinatoricExcessconverter::CombinatoricExcessconverter(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Converter);
    setUpExercisePage(this, p.width, p.height);
    canvas = new CombinatoricExcessconverterCanvas(this);
}

CombinatoricFulladderCanvas::CombinatoricFulladderCanvas(CombinatoricFulladder* page)
    : GateCanvas(page, GatePageId::FullAdder, combinatoric_fulladder_png, combinatoric_fulladder_png_size) {}

CombinatoricFulladder::CombinatoricFulladder(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::FullAdder);
    setUpExercisePage(this, p.width, p.height);
    canvas = new CombinatoricFulladderCanvas(this);
}

Combinatoric8bitaluCanvas::Combinatoric8bitaluCanvas(Combinatoric8bitalu* page)
    : GateCanvas(page, GatePageId::Alu8, combinatoric8bitalu_png, combinatoric8bitalu_png_size) {}

Combinatoric8bitalu::Combinatoric8bitalu(wxFrame* parent, const wxPoint&, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
    const GatePage& p = gatePage(GatePageId::Alu8);
    setUpExercisePage(this, p.width, p.height);
    // As on every page here, the canvas is made only after setUpExercisePage, so it is added to a
    // window already set to the page's width and height.
    canvas = new Combinatoric8bitaluCanvas(this);
}
