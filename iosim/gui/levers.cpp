// The three lever controls: wxOnOnButton, wxToggleOnButton and
// wxToggleOnOffOnButton.
#include <wx/dcclient.h>

#include "controlpaint.h"
#include "iosim_png.h"
#include "iosimpictures.h"
#include "panelcontrols.h"

namespace {

const wxSize kLeverSize(15, 28);

// Levers are placed by their centre.
wxPoint leverCorner(const wxPoint& centre)
{
    return wxPoint(centre.x - 7, centre.y - 14);
}

// Rows 0 to 14 hold the three-position lever up, the lower rows down.
bool isLowerHalf(int y)
{
    return y > 14;
}

}  // namespace

// --- wxOnOnButton -----------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxOnOnButton, wxPanel)
    EVT_LEFT_DOWN(wxOnOnButton::mouseDown)
    EVT_LEFT_DCLICK(wxOnOnButton::mouseDown)
    EVT_LEFT_UP(wxOnOnButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxOnOnButton::mouseLeftWindow)
    EVT_PAINT(wxOnOnButton::paintEvent)
wxEND_EVENT_TABLE()

wxOnOnButton::wxOnOnButton(wxPanel* parent, const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, leverCorner(pos), kLeverSize, wxTAB_TRAVERSAL),
      pressed(false),
      parentPanel(parent),
      on(false),
      upPicture(iosimBitmapFromPng(switch_up_png, switch_up_png_size)),
      downPicture(iosimBitmapFromPng(switch_down_png, switch_down_png_size))
{
}

wxOnOnButton::~wxOnOnButton() = default;

void wxOnOnButton::render(wxDC& dc)
{
    controlpaint::drawPicture(dc, on ? upPicture : downPicture);
}

void wxOnOnButton::paintNow() { controlpaint::paintNow(this); }

void wxOnOnButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxOnOnButton::mouseDown(wxMouseEvent&)
{
    on = !on;
    pressed = true;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxOnOnButton::mouseReleased(wxMouseEvent&)
{
    pressed = false;
    paintNow();
}

void wxOnOnButton::mouseLeftWindow(wxMouseEvent&)
{
    if (pressed) {
        pressed = false;
        paintNow();
    }
}

// --- wxToggleOnButton -------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxToggleOnButton, wxPanel)
    EVT_LEFT_DOWN(wxToggleOnButton::mouseDown)
    EVT_LEFT_DCLICK(wxToggleOnButton::mouseDown)
    EVT_LEFT_UP(wxToggleOnButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxToggleOnButton::mouseLeftWindow)
    EVT_PAINT(wxToggleOnButton::paintEvent)
wxEND_EVENT_TABLE()

wxToggleOnButton::wxToggleOnButton(wxPanel* parent, const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, leverCorner(pos), kLeverSize, wxTAB_TRAVERSAL),
      pressed(false),
      clicked(false),
      parentPanel(parent),
      pressedPicture(iosimBitmapFromPng(switch_down_png, switch_down_png_size)),
      restPicture(iosimBitmapFromPng(switch_up_png, switch_up_png_size))
{
}

wxToggleOnButton::~wxToggleOnButton() = default;

void wxToggleOnButton::render(wxDC& dc)
{
    controlpaint::drawPicture(dc, pressed ? pressedPicture : restPicture);
}

void wxToggleOnButton::paintNow() { controlpaint::paintNow(this); }

void wxToggleOnButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxToggleOnButton::mouseDown(wxMouseEvent&)
{
    pressed = true;
    clicked = true;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxToggleOnButton::mouseReleased(wxMouseEvent&)
{
    pressed = false;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxToggleOnButton::mouseLeftWindow(wxMouseEvent&)
{
    if (pressed) {
        pressed = false;
        paintNow();
        controlpaint::repaintOwner(parentPanel);
    }
}

// --- wxToggleOnOffOnButton --------------------------------------------------

wxBEGIN_EVENT_TABLE(wxToggleOnOffOnButton, wxPanel)
    EVT_LEFT_DOWN(wxToggleOnOffOnButton::mouseDown)
    EVT_LEFT_DCLICK(wxToggleOnOffOnButton::mouseDown)
    EVT_LEFT_UP(wxToggleOnOffOnButton::mouseReleased)
    EVT_LEAVE_WINDOW(wxToggleOnOffOnButton::mouseLeftWindow)
    EVT_PAINT(wxToggleOnOffOnButton::paintEvent)
wxEND_EVENT_TABLE()

wxToggleOnOffOnButton::wxToggleOnOffOnButton(wxPanel* parent, const wxPoint& pos)
    : wxPanel(parent, wxID_ANY, leverCorner(pos), kLeverSize, wxTAB_TRAVERSAL),
      parentPanel(parent),
      down(false),
      up(false),
      changed(false),
      upPicture(iosimBitmapFromPng(switch_up_png, switch_up_png_size)),
      downPicture(iosimBitmapFromPng(switch_down_png, switch_down_png_size)),
      neutralPicture(iosimBitmapFromPng(switch_out_png, switch_out_png_size))
{
}

wxToggleOnOffOnButton::~wxToggleOnOffOnButton() = default;

void wxToggleOnOffOnButton::render(wxDC& dc)
{
    if (down)
        controlpaint::drawPicture(dc, downPicture);
    else if (up)
        controlpaint::drawPicture(dc, upPicture);
    else
        controlpaint::drawPicture(dc, neutralPicture);
}

void wxToggleOnOffOnButton::paintNow() { controlpaint::paintNow(this); }

void wxToggleOnOffOnButton::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

void wxToggleOnOffOnButton::mouseDown(wxMouseEvent& event)
{
    // At most one direction is held.
    down = isLowerHalf(event.GetY());
    up = !down;
    paintNow();
    changed = true;
    controlpaint::repaintOwner(parentPanel);
}

void wxToggleOnOffOnButton::mouseReleased(wxMouseEvent&)
{
    up = false;
    down = false;
    paintNow();
    controlpaint::repaintOwner(parentPanel);
}

void wxToggleOnOffOnButton::mouseLeftWindow(wxMouseEvent&)
{
    if (up || down) {
        up = false;
        down = false;
        paintNow();
        controlpaint::repaintOwner(parentPanel);
    }
}
