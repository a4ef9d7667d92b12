#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "iosim/gui/panelcontrols.h"

wxBEGIN_EVENT_TABLE(wxDipswitchButton, IosimLatchingControl)
    EVT_MOTION(wxDipswitchButton::mouseMoved)
    EVT_RIGHT_DOWN(wxDipswitchButton::rightClick)
    EVT_MOUSEWHEEL(wxDipswitchButton::mouseWheelMoved)
    EVT_KEY_DOWN(wxDipswitchButton::keyPressed)
    EVT_KEY_UP(wxDipswitchButton::keyReleased)
wxEND_EVENT_TABLE()

wxDipswitchButton::wxDipswitchButton(wxPanel* parent, const wxPoint& pos)
    : IosimLatchingControl(parent, pos, wxSize(6, 22)) {}

// The white half is the slider: at the top when on, at the bottom when off.
void wxDipswitchButton::render(wxDC& dc) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(on ? *wxWHITE_BRUSH : *wxGREY_BRUSH);
    dc.DrawRectangle(0, 0, 6, 11);
    dc.SetBrush(on ? *wxGREY_BRUSH : *wxWHITE_BRUSH);
    dc.DrawRectangle(0, 11, 6, 11);
}

// Swallowed so that the switch cannot be moved any other way than by a click.
void wxDipswitchButton::mouseMoved(wxMouseEvent&) {}
void wxDipswitchButton::rightClick(wxMouseEvent&) {}
void wxDipswitchButton::mouseWheelMoved(wxMouseEvent&) {}
void wxDipswitchButton::keyPressed(wxKeyEvent&) {}
void wxDipswitchButton::keyReleased(wxKeyEvent&) {}
