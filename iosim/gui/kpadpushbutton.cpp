/*
 * A 20 x 17 key control that flips its on state at every press and draws the on or off picture to
 * match. It is built with Release::Ignored.
 */
#include "iosim/gui/panelcontrols.h"

wxBEGIN_EVENT_TABLE(wxKpadPushButton, IosimPanelControl)
    EVT_SYS_COLOUR_CHANGED(wxKpadPushButton::OnSysColourChanged)
wxEND_EVENT_TABLE()

wxKpadPushButton::wxKpadPushButton(wxPanel* parent, wxBitmap onPicture_, wxBitmap offPicture_, const wxPoint& pos)
    : IosimPanelControl(parent, pos, wxSize(20, 17), 0, Release::Ignored),
      on(false),
      onPicture(onPicture_),
      offPicture(offPicture_) {}

// The pictures are the copies taken at construction.
void wxKpadPushButton::render(wxDC& dc) { drawPicture(dc, on ? onPicture : offPicture); }

// The key latches: it stays down from one press to the next.
void wxKpadPushButton::press(int) { on = !on; }

// Skip lets the default handling still run.
void wxKpadPushButton::OnSysColourChanged(wxSysColourChangedEvent& event) { event.Skip(); }
