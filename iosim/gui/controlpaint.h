// Drawing and repaint steps shared by the panel controls.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>

namespace controlpaint {

// Pictures go at the control's origin without a mask; an invalid picture
// (not decoded, or copied before InitIosimButtons) draws nothing.
inline void drawPicture(wxDC& dc, const wxBitmap& picture)
{
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, false);
}

// Asks the owner panel to repaint itself and its controls, keeping its
// background.
inline void repaintOwner(wxPanel* owner)
{
    if (owner)
        owner->Refresh(false);
}

// Draws through a client context so the control changes before the owner's
// repaint; the queued refresh covers back ends that drop client drawing.
template <class Control>
void paintNow(Control* control)
{
    if (control->IsShownOnScreen()) {
        wxClientDC dc(control);
        control->render(dc);
    }
    control->Refresh(false);
}

}  // namespace controlpaint
