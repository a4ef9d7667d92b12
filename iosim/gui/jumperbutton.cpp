#include <wx/dcclient.h>

#include "controlpaint.h"
#include "iosimpictures.h"
#include "panelcontrols.h"

wxBEGIN_EVENT_TABLE(wxJumperButton, wxPanel)
    EVT_LEFT_DOWN(wxJumperButton::mouseDown)
    EVT_LEFT_DCLICK(wxJumperButton::mouseDown)
    EVT_LEFT_UP(wxJumperButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxJumperButton::mouseLeftWindow)
    EVT_PAINT(wxJumperButton::paintEvent)
wxEND_EVENT_TABLE()

// The pictures are shared copies taken now: a jumper made before
// InitIosimButtons keeps the empty bitmaps.
wxJumperButton::wxJumperButton(wxPanel* parent, const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, pos, wxSize(10, 20), wxTAB_TRAVERSAL),
      pressed(false),
      parentPanel(parent),
      on(false),
      onPicture(bm_jumper_on),
      offPicture(bm_jumper_off)
{
}

wxJumperButton::~wxJumperButton() = default;

void wxJumperButton::render(wxDC& dc)
{
    controlpaint::drawPicture(dc, on ? onPicture : offPicture);
}

void wxJumperButton::paintNow() { controlpaint::paintNow(this); }

void wxJumperButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxJumperButton::mouseDown(wxMouseEvent&)
{
    on = !on;
    pressed = true;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxJumperButton::mouseReleased(wxMouseEvent&)
{
    pressed = false;
    paintNow();
}

void wxJumperButton::mouseLeftWindow(wxMouseEvent&)
{
    if (pressed) {
        pressed = false;
        paintNow();
    }
}
