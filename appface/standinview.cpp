/*
 * A panel that paints a placeholder face: a green board, a rounded frame set in 12 pixels, the
 * title in bold and a note below it. Painting goes through an automatically buffered DC into
 * Render, which other code may also call with its own DC.
 */
#include "appface/standinview.h"

#include <wx/dcbuffer.h>

StandinView::StandinView(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxFULL_REPAINT_ON_RESIZE), m_title(title) {
    // The paint background style goes with the buffered DC: the toolkit does not erase first, and
    // Render clears and draws the whole face itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &StandinView::OnPaint, this);
}

void StandinView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void StandinView::Render(wxDC& dc) const {
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxColour(0x2e, 0x5a, 0x3c)));  // board green
    dc.Clear();

    // A silk-screen frame like the edge of a training board.
    dc.SetPen(wxPen(wxColour(0xe8, 0xe4, 0xd0), 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(12, 12, std::max(0, size.x - 24), std::max(0, size.y - 24), 8);

    wxFont heading(wxFontInfo(16).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(heading);
    dc.SetTextForeground(wxColour(0xf4, 0xf1, 0xe2));
    const wxSize th = dc.GetTextExtent(m_title);
    // The title sits just above the middle but never above y = 24; e.g. a client height of 200 and
    // a text height of 20 give y = 80, and the note goes 8 pixels under the title.
    const int y = std::max(24, size.y / 2 - th.y);
    dc.DrawText(m_title, std::max(24, (size.x - th.x) / 2), y);

    const wxString note = _("Not available in this version.");
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc.SetTextForeground(wxColour(0xc9, 0xd8, 0xc0));
    const wxSize tn = dc.GetTextExtent(note);
    dc.DrawText(note, std::max(24, (size.x - tn.x) / 2), y + th.y + 8);
}
