#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>

#include "controlpaint.h"
#include "panelcontrols.h"

wxBEGIN_EVENT_TABLE(wxDipswitchButton, wxPanel)
    EVT_LEFT_DOWN(wxDipswitchButton::mouseDown)
    EVT_LEFT_DCLICK(wxDipswitchButton::mouseDown)
    EVT_LEFT_UP(wxDipswitchButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxDipswitchButton::mouseLeftWindow)
    EVT_PAINT(wxDipswitchButton::paintEvent)
    EVT_MOTION(wxDipswitchButton::mouseMoved)
    EVT_RIGHT_DOWN(wxDipswitchButton::rightClick)
    EVT_MOUSEWHEEL(wxDipswitchButton::mouseWheelMoved)
    EVT_KEY_DOWN(wxDipswitchButton::keyPressed)
    EVT_KEY_UP(wxDipswitchButton::keyReleased)
wxEND_EVENT_TABLE()

wxDipswitchButton::wxDipswitchButton(wxPanel* parent, const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, pos, wxSize(6, 22), wxTAB_TRAVERSAL),
      pressed(false),
      on(false),
      parentPanel(parent)
{
}

wxDipswitchButton::~wxDipswitchButton() = default;

// The white half is the slider: at the top when on, at the bottom when off.
void wxDipswitchButton::render(wxDC& dc)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(on ? *wxWHITE_BRUSH : *wxGREY_BRUSH);
    dc.DrawRectangle(0, 0, 6, 11);
    dc.SetBrush(on ? *wxGREY_BRUSH : *wxWHITE_BRUSH);
    dc.DrawRectangle(0, 11, 6, 11);
}

void wxDipswitchButton::paintNow() { controlpaint::paintNow(this); }

void wxDipswitchButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxDipswitchButton::mouseDown(wxMouseEvent&)
{
    on = !on;
    pressed = true;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxDipswitchButton::mouseReleased(wxMouseEvent&)
{
    pressed = false;
    paintNow();
}

void wxDipswitchButton::mouseLeftWindow(wxMouseEvent&)
{
    if (pressed) {
        pressed = false;
        paintNow();
    }
}

// Swallowed so that the switch cannot be moved any other way than by a click.
void wxDipswitchButton::mouseMoved(wxMouseEvent&) {}
void wxDipswitchButton::rightClick(wxMouseEvent&) {}
void wxDipswitchButton::mouseWheelMoved(wxMouseEvent&) {}
void wxDipswitchButton::keyPressed(wxKeyEvent&) {}
void wxDipswitchButton::keyReleased(wxKeyEvent&) {}
