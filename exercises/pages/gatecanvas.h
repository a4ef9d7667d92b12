// The canvas of a lever-and-lamp page: its levers at the page table's
// positions over its picture, and the lamps computed from the levers at
// every repaint (the logic is pure, so it runs while drawing).
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "exercises/core/gatepages.h"

class wxOnOnButton;

class GateCanvas : public wxScrolledWindow {
public:
    GateCanvas(wxWindow* page, GatePageId id, const unsigned char* png, std::size_t pngSize);

    // Levers in the page's creation order.
    std::vector<wxOnOnButton*> levers;
    wxBitmap picture;

    // The lever states, 0 or 1.
    std::vector<int> leverStates() const;
    // Picture, then every lamp; a memory DC works as well as the screen.
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);

    const GatePage& m_page;
};
