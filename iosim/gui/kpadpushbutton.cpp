#include <wx/dcclient.h>

#include "controlpaint.h"
#include "panelcontrols.h"

wxBEGIN_EVENT_TABLE(wxKpadPushButton, wxPanel)
    EVT_LEFT_DOWN(wxKpadPushButton::mouseDown)
    EVT_LEFT_DCLICK(wxKpadPushButton::mouseDown)
    EVT_LEFT_UP(wxKpadPushButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxKpadPushButton::mouseLeftWindow)
    EVT_PAINT(wxKpadPushButton::paintEvent)
    EVT_SYS_COLOUR_CHANGED(wxKpadPushButton::OnSysColourChanged)
wxEND_EVENT_TABLE()

wxKpadPushButton::wxKpadPushButton(wxPanel* parent, wxBitmap onPicture_, wxBitmap offPicture_,
                                   const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, pos, wxSize(20, 17), 0),
      parentPanel(parent),
      on(false),
      onPicture(onPicture_),
      offPicture(offPicture_)
{
}

wxKpadPushButton::~wxKpadPushButton() = default;

void wxKpadPushButton::render(wxDC& dc)
{
    controlpaint::drawPicture(dc, on ? onPicture : offPicture);
}

void wxKpadPushButton::paintNow() { controlpaint::paintNow(this); }

void wxKpadPushButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// The key latches: it stays down from one press to the next.
void wxKpadPushButton::mouseDown(wxMouseEvent&)
{
    on = !on;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxKpadPushButton::mouseReleased(wxMouseEvent&) {}
void wxKpadPushButton::mouseLeftWindow(wxMouseEvent&) {}

void wxKpadPushButton::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    event.Skip();
}
