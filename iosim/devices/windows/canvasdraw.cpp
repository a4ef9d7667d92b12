/*
 * Holds the shared drawing steps: clear, then the picture, then the title on a transparent
 * background so the picture shows behind the text.
 */
#include "iosim/devices/windows/canvasdraw.h"

#include <wx/brush.h>
#include <wx/pen.h>

void DrawDeviceBackground(wxDC& dc, const wxWindow* canvas, const wxBitmap& picture) {
    // Clearing first fills whatever the picture leaves uncovered, or the whole canvas when the
    // picture failed to decode.
    dc.SetBackground(wxBrush(canvas->GetBackgroundColour()));
    dc.Clear();
    if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, false);
}

void DrawDeviceTitle(wxDC& dc, const wxWindow* canvas, const wxString& title, int x) {
    dc.SetFont(canvas->GetFont());
    dc.SetTextForeground(canvas->GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(title, x, 5);
}

wxPen SegmentPen(const wxColour& colour) { return wxPen(colour, 3, wxPENSTYLE_SOLID); }
