// Hexadecimal display device window (type 3): two line-drawn digits over the
// board picture.  One look, no menu.
#pragma once

#include <wx/panel.h>

#include "models/hexdisplaymodel.h"
#include "windows/deviceframe.h"

class IosimHexdisplay;

class IosimHexdisplayCanvas : public wxPanel {
public:
    explicit IosimHexdisplayCanvas(IosimHexdisplay* owner);

    wxString title;
    IosimHexdisplay* owner;
    wxBitmap picture;

    void Render(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    // One digit with its origin at (x, y): all segments unlit, then the lit
    // ones red; above 15 none is lit.
    void DrawHexDigit(wxDC& dc, int x, int y, unsigned char value);
};

class IosimHexdisplay : public IosimDeviceFrame {
public:
    IosimHexdisplay(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimHexdisplayCanvas* canvas;
    HexdisplayModel model;

    void Output(unsigned char byte);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return 0xFF; }
};
