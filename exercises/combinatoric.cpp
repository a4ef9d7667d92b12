#include "exercises/combinatoric.h"

#include "exercises/pages/exercisedraw.h"
#include "exercises_png.h"

#define ZX_GATE_PAGE_IMPL(Page, id, png)                                                    \
    Page##Canvas::Page##Canvas(Page* page) : GateCanvas(page, id, png, png##_size) {}       \
    Page::Page(wxFrame* parent, const wxPoint&, const wxSize& size)                         \
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) \
    {                                                                                       \
        const GatePage& p = gatePage(id);                                                   \
        setUpExercisePage(this, p.width, p.height);                                         \
        canvas = new Page##Canvas(this);                                                    \
    }

ZX_GATE_PAGE_IMPL(CombinatoricElementary, GatePageId::Elementary, combinatoric_elementary_png)
ZX_GATE_PAGE_IMPL(CombinatoricXorGates, GatePageId::Xor, combinatoric_xor_gates_png)
ZX_GATE_PAGE_IMPL(CombinatoricExcessconverter, GatePageId::Converter, combinatoric_excessconverter_png)
ZX_GATE_PAGE_IMPL(CombinatoricFulladder, GatePageId::FullAdder, combinatoric_fulladder_png)
ZX_GATE_PAGE_IMPL(Combinatoric8bitalu, GatePageId::Alu8, combinatoric8bitalu_png)
