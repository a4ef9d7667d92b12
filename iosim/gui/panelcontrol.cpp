// The base every panel control shares, and the latching controls' press.
#include <wx/dcclient.h>

#include "iosim/gui/panelcontrols.h"

// A fast second press arrives as a double click, not a left-down, so it goes to mouseDown too.
wxBEGIN_EVENT_TABLE(IosimPanelControl, wxPanel)
    EVT_LEFT_DOWN(IosimPanelControl::mouseDown)
    EVT_LEFT_DCLICK(IosimPanelControl::mouseDown)
    EVT_LEFT_UP(IosimPanelControl::mouseReleased)
    EVT_LEAVE_WINDOW(IosimPanelControl::mouseLeftWindow)
    EVT_PAINT(IosimPanelControl::paintEvent)
wxEND_EVENT_TABLE()

IosimPanelControl::IosimPanelControl(wxPanel* parent, const wxPoint& corner, const wxSize& size, long style,
                                     Release release)
    : wxPanel(parent, wxID_ANY, corner, size, style), parentPanel(parent), release_(release) {}

void IosimPanelControl::drawPicture(wxDC& dc, const wxBitmap& picture) {
    if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, false);
}

// The queued refresh covers back ends that drop client drawing.
void IosimPanelControl::paintNow() {
    // Only a control shown on screen is drawn at once; the queued Refresh below runs either way.
    if (IsShownOnScreen()) {
        wxClientDC dc(this);
        render(dc);
    }
    Refresh(false);
}

void IosimPanelControl::paintEvent(wxPaintEvent&) {
    wxPaintDC dc(this);
    render(dc);
}

// The owner repaints itself and its controls, keeping its background.
void IosimPanelControl::repaintOwner() {
    if (parentPanel) parentPanel->Refresh(false);
}

void IosimPanelControl::mouseDown(wxMouseEvent& event) {
    // Order matters: press changes the state, paintNow draws it, and the owner repaints last so it
    // reads the new fields.
    press(event.GetY());
    paintNow();
    repaintOwner();
}

void IosimPanelControl::mouseReleased(wxMouseEvent&) {
    // With Ignored, a release neither changes nor redraws the control.
    if (release_ == Release::Ignored) return;
    letGo();
    paintNow();
    // Only spring-loaded controls make the owner repaint, since their released state differs from
    // the held one shown.
    if (release_ == Release::SelfAndOwner) repaintOwner();
}

void IosimPanelControl::mouseLeftWindow(wxMouseEvent& event) {
    // Leaving while held counts as a release, so a spring lever cannot stay held when the button
    // comes up outside it.
    if (held()) mouseReleased(event);
}

IosimLatchingControl::IosimLatchingControl(wxPanel* parent, const wxPoint& corner, const wxSize& size)
    : IosimPanelControl(parent, corner, size, wxTAB_TRAVERSAL, Release::Self), pressed(false), on(false) {}

void IosimLatchingControl::press(int) {
    // Each press flips on, so a double click, being two presses, returns it to where it started.
    on = !on;
    pressed = true;
}
