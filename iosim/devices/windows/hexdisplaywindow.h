// Hexadecimal display device window (type 3): two line-drawn digits over the
// board picture.  One look, no menu.
#pragma once

#include "iosim/devices/models/hexdisplaymodel.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/deviceframe.h"

class IosimHexdisplay;

class IosimHexdisplayCanvas : public IosimSingleCanvas<IosimHexdisplay> {
public:
    explicit IosimHexdisplayCanvas(IosimHexdisplay* owner);

    void Render(wxDC& dc) override;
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
