#include "iosim/gui/iosimpictures.h"
#include "iosim/gui/panelcontrols.h"

// The pictures are shared copies taken now: a jumper made before
// InitIosimButtons keeps the empty bitmaps.
wxJumperButton::wxJumperButton(wxPanel* parent, const wxPoint& pos)
    : IosimLatchingControl(parent, pos, wxSize(10, 20)), onPicture(bm_jumper_on), offPicture(bm_jumper_off) {}

void wxJumperButton::render(wxDC& dc) { drawPicture(dc, on ? onPicture : offPicture); }
