/*
 * Lever-and-lamp canvas. The constructor places one lever at each position in the page row over
 * the decoded picture. Every paint draws the background, then the marks that the row computes from
 * the current lever states. Nothing is kept between paints.
 */
#include "exercises/pages/gatecanvas.h"

#include <wx/dcbuffer.h>

#include "appface/embeddedpicture.h"
#include "exercises/pages/exercisedraw.h"
#include "iosim/gui/panelcontrols.h"

GateCanvas::GateCanvas(wxWindow* page, GatePageId id, const unsigned char* png, std::size_t pngSize)
    : wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL), m_page(gatePage(id)) {
    setUpExerciseCanvas(this, m_page.width, m_page.height);
    picture = EmbeddedPicture(png, pngSize);
    // Lever order follows the row's table, and leverStates() reports states in that order.
    for (const LeverPos& p : m_page.levers) levers.push_back(new wxOnOnButton(this, wxPoint(p.x, p.y)));
    Bind(wxEVT_PAINT, &GateCanvas::OnPaint, this);
}

std::vector<int> GateCanvas::leverStates() const {
    std::vector<int> v;
    for (const wxOnOnButton* l : levers) v.push_back(l->on ? 1 : 0);
    return v;
}

void GateCanvas::Render(wxDC& dc) {
    drawExerciseBackground(dc, picture);
    drawMarks(dc, m_page.marks(leverStates()));
}

void GateCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Applies the scroll offset, so drawing uses canvas coordinates.
    PrepareDC(dc);
    Render(dc);
}
