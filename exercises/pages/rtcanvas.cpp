/*
 * Register-transfer canvas: a fixed 780 x 400 picture with nine levers, Reset and Clock push
 * levers and a hex Source field. Evaluate() takes the push latches, has the RtModel build a view
 * from them and the lever states, records the inputs with the deferral, and asks for a repaint.
 * OnPaint draws the last view, then lets the deferral queue another evaluation only if the inputs
 * changed. A Source edit passes its text to the model and evaluates at once.
 */
#include "exercises/pages/rtcanvas.h"

#include <iterator>

#include <wx/dcbuffer.h>

#include "appface/embeddedpicture.h"
#include "exercises/core/pagepositions.h"
#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"

// The constructor indexes kRtLevers 0 to 8 and kRtPushes 0 and 1.
static_assert(std::size(kRtLevers) == 9 && std::size(kRtPushes) == 2, "nine levers, Reset and Clock");

RegisterTransferCanvas::RegisterTransferCanvas(wxWindow* page, const unsigned char* png, std::size_t pngSize)
    : wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    setUpExerciseCanvas(this, 780, 400);
    picture = EmbeddedPicture(png, pngSize);
    // The page's parent is the shell when the page was made in the main window, so the canvas uses
    // its text font.
    font = exerciseFont(page->GetParent());
    // 78 by 40 units of 10 px cover the 780 by 400 canvas.
    SetScrollbars(10, 10, 78, 40, 0, 0);
    resetLever = new wxToggleOnButton(this, wxPoint(kRtPushes[0].x, kRtPushes[0].y));
    clockLever = new wxToggleOnButton(this, wxPoint(kRtPushes[1].x, kRtPushes[1].y));
    sourceField =
        new NumberTextEditCtrl(this, wxID_ANY, wxEmptyString, wxPoint(kRtSource.x, kRtSource.y),
                               wxSize(kRtSource.w, kRtSource.h), wxTE_PROCESS_ENTER | wxTE_RIGHT | wxBORDER_NONE);
    sourceField->SetFont(font);
    sourceField->SetForegroundColour(*wxBLACK);
    sourceField->SetHexValue(0, 8);
    for (int i = 0; i < 9; ++i) levers[i] = new wxOnOnButton(this, wxPoint(kRtLevers[i].x, kRtLevers[i].y));
    Bind(wxEVT_PAINT, &RegisterTransferCanvas::OnPaint, this);
    Bind(wxEVT_TEXT, &RegisterTransferCanvas::OnSourceDataChanged, this);
    // Gives the first paint a view to draw.
    Evaluate();
}

std::array<int, 9> RegisterTransferCanvas::leverStates() const {
    std::array<int, 9> v{};
    for (int i = 0; i < 9; ++i) v[i] = levers[i]->on ? 1 : 0;
    return v;
}

std::vector<int> RegisterTransferCanvas::inputs() const {
    const std::array<int, 9> s = leverStates();
    std::vector<int> v(s.begin(), s.end());
    // The latches are part of the inputs, so a click that arrives before the evaluation's repaint
    // changes them and queues another evaluation.
    v.push_back(resetLever->clicked);
    v.push_back(clockLever->clicked);
    return v;
}

void RegisterTransferCanvas::Evaluate() {
    const bool clock = clockLever->clicked, reset = resetLever->clicked;
    // Each press is cleared as soon as it is read, so it drives only this evaluation; the recorded
    // inputs therefore show both latches as false.
    clockLever->clicked = resetLever->clicked = false;
    m_view = model.paint(leverStates(), clock, reset);
    m_deferral.evaluated(inputs());
    Refresh(false);
}

void RegisterTransferCanvas::Render(wxDC& dc) {
    drawExerciseBackground(dc, picture);
    dc.SetFont(font);
    drawValues(dc, {m_view.values.begin(), m_view.values.end()});
    drawMarks(dc, m_view.lamps);
}

void RegisterTransferCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PrepareDC(dc);
    Render(dc);
    // Runs after drawing, so the screen shows the previous evaluation until the queued one
    // repaints.
    m_deferral.painted(this, inputs(), [this] { Evaluate(); });
}

void RegisterTransferCanvas::OnSourceDataChanged(wxCommandEvent&) {
    model.setSourceText(sourceField->GetValue().ToStdString());
    Evaluate();
}
