// Small drawing steps the device canvases share.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/string.h>
#include <wx/window.h>

#include "iosim/devices/models/looks.h"

// Background: the window colour under everything, then the picture at (0, 0)
// when it decoded.
void DrawDeviceBackground(wxDC& dc, const wxWindow* canvas, const wxBitmap& picture);

// The title at (x, 5) in the canvas's font, over the picture.
void DrawDeviceTitle(wxDC& dc, const wxWindow* canvas, const wxString& title, int x);

// A solid pen of width 3 in the given colour.
wxPen SegmentPen(const wxColour& colour);
// Draws one line offset by (x, y).
inline void DrawLineAt(wxDC& dc, const IosimLine& l, int x, int y) {
    dc.DrawLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2);
}

inline wxRect ToRect(const IosimRect& r) { return wxRect(r.x, r.y, r.width, r.height); }
inline wxSize ToSize(const IosimSize& s) { return wxSize(s.width, s.height); }
