// The three lever controls: wxOnOnButton, wxToggleOnButton and
// wxToggleOnOffOnButton.
#include "embedded/iosim_png.h"
#include "appface/embeddedpicture.h"
#include "iosim/gui/panelcontrols.h"

namespace {

// 15 x 28 pixels; leverCorner's offsets of 7 and 14 are half of these, rounded down, so the centre
// given lands on column 7, row 14.
const wxSize kLeverSize(15, 28);

// Levers are placed by their centre.
wxPoint leverCorner(const wxPoint& centre) { return wxPoint(centre.x - 7, centre.y - 14); }

// Each lever decodes its own copies of the pictures.
wxBitmap leverUp() { return EmbeddedPicture(switch_up_png, switch_up_png_size); }
wxBitmap leverDown() { return EmbeddedPicture(switch_down_png, switch_down_png_size); }
// Of the levers here, only the three-position one uses this picture, for its neutral state.
wxBitmap leverOut() { return EmbeddedPicture(switch_out_png, switch_out_png_size); }

// Rows 0 to 14 hold the three-position lever up, the lower rows down.
bool isLowerHalf(int y) { return y > 14; }

}  // namespace

// --- wxOnOnButton -----------------------------------------------------------

wxOnOnButton::wxOnOnButton(wxPanel* parent, const wxPoint& pos)
    : IosimLatchingControl(parent, leverCorner(pos), kLeverSize), upPicture(leverUp()), downPicture(leverDown()) {}

// A new lever starts with on false and shows the down picture; the first press makes on true
// before paintNow calls this, so it draws up.
void wxOnOnButton::render(wxDC& dc) { drawPicture(dc, on ? upPicture : downPicture); }

// --- wxToggleOnButton -------------------------------------------------------

wxToggleOnButton::wxToggleOnButton(wxPanel* parent, const wxPoint& pos)
    : IosimPanelControl(parent, leverCorner(pos), kLeverSize, wxTAB_TRAVERSAL, Release::SelfAndOwner),
      pressed(false),
      clicked(false),
      pressedPicture(leverDown()),
      restPicture(leverUp()) {}

// On release letGo clears pressed before paintNow, so the lever springs back to the rest picture
// while clicked stays set for the owner.
void wxToggleOnButton::render(wxDC& dc) { drawPicture(dc, pressed ? pressedPicture : restPicture); }

// The row is ignored: a press anywhere on the lever pushes it.
void wxToggleOnButton::press(int) {
    pressed = true;
    // clicked is only ever set here, so a second press before the owner acts leaves it true and
    // cannot be counted twice.
    clicked = true;
}

// --- wxToggleOnOffOnButton --------------------------------------------------

wxToggleOnOffOnButton::wxToggleOnOffOnButton(wxPanel* parent, const wxPoint& pos)
    : IosimPanelControl(parent, leverCorner(pos), kLeverSize, wxTAB_TRAVERSAL, Release::SelfAndOwner),
      down(false),
      up(false),
      changed(false),
      pressedUp(false),
      upPicture(leverUp()),
      downPicture(leverDown()),
      neutralPicture(leverOut()) {}

void wxToggleOnOffOnButton::render(wxDC& dc) {
    if (down)
        drawPicture(dc, downPicture);
    else if (up)
        drawPicture(dc, upPicture);
    else
        drawPicture(dc, neutralPicture);
}

// Example: a press at y 14 gives down false and up true; at y 15 down true and up false.
void wxToggleOnOffOnButton::press(int y) {
    // At most one direction is held.
    down = isLowerHalf(y);
    up = !down;
    // Unlike up and down, pressedUp is not cleared by letGo on release or leaving.
    pressedUp = up;
    changed = true;
}
