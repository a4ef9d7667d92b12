// The face of a tool that is not built yet: a panel that names the tool and
// says so, drawn in the colours of the panel pictures.  Tool windows and
// pages use it until their own canvas replaces it.
#pragma once

#include <wx/panel.h>

class StandinView : public wxPanel {
public:
    StandinView(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Draws the face; the paint handler calls it with the window's DC.
    void Render(wxDC& dc) const;

    wxString m_title;

private:
    void OnPaint(wxPaintEvent& event);
};
