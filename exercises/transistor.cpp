#include "exercises/transistor.h"

#include "exercises/pages/exercisedraw.h"
#include "exercises_png.h"

#define ZX_TRANSISTOR_PAGE_IMPL(Page, id, png)                                                        \
    Page##Canvas::Page##Canvas(Page* page) : GateCanvas(page, id, png, png##_size) {}                 \
    Page::Page(wxFrame* parent)                                                                       \
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) \
    {                                                                                                 \
        const GatePage& p = gatePage(id);                                                             \
        setUpExercisePage(this, p.width, p.height);                                                   \
        canvas = new Page##Canvas(this);                                                              \
    }

ZX_TRANSISTOR_PAGE_IMPL(TransistorNmos, GatePageId::Nmos, transistor_nmos_gates_png)
ZX_TRANSISTOR_PAGE_IMPL(TransistorCmosGates, GatePageId::Cmos, transistor_cmos_gates_png)
ZX_TRANSISTOR_PAGE_IMPL(TransistorCmosTransmission, GatePageId::Transmission, transistor_cmos_transmission_png)
