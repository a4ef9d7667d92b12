#include "exercises/pages/rtcanvas.h"

#include <wx/dcbuffer.h>

#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"

RegisterTransferCanvas::RegisterTransferCanvas(wxWindow* page, const unsigned char* png, std::size_t pngSize)
    : wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
    setUpExerciseCanvas(this, 780, 400);
    picture = exercisePicture(png, pngSize);
    font = exerciseFont(page->GetParent());
    SetScrollbars(10, 10, 78, 40, 0, 0);
    resetLever = new wxToggleOnButton(this, wxPoint(645, 205));
    clockLever = new wxToggleOnButton(this, wxPoint(705, 205));
    sourceField = new NumberTextEditCtrl(this, wxID_ANY, wxEmptyString, wxPoint(505, 265), wxSize(30, 20),
                                         wxTE_PROCESS_ENTER | wxTE_RIGHT | wxBORDER_NONE);
    sourceField->SetFont(font);
    sourceField->SetForegroundColour(*wxBLACK);
    sourceField->SetHexValue(0, 8);
    static const int x[9] = {552, 569, 585, 599, 614, 649, 665, 679, 694};
    for (int i = 0; i < 9; ++i) levers[i] = new wxOnOnButton(this, wxPoint(x[i], 310));
    Bind(wxEVT_PAINT, &RegisterTransferCanvas::OnPaint, this);
    Bind(wxEVT_TEXT, &RegisterTransferCanvas::OnSourceDataChanged, this);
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
    v.push_back(resetLever->clicked);
    v.push_back(clockLever->clicked);
    return v;
}

void RegisterTransferCanvas::Evaluate() {
    const bool clock = clockLever->clicked, reset = resetLever->clicked;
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
    m_deferral.painted(this, inputs(), [this] { Evaluate(); });
}

void RegisterTransferCanvas::OnSourceDataChanged(wxCommandEvent&) {
    model.setSourceText(sourceField->GetValue().ToStdString());
    Evaluate();
}
