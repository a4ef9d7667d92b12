// Seven-segment display device window (type 4): one digit driven bit by bit,
// in the looks KLV, PQ4 and HWQ, each with its own wiring.
#pragma once

#include "iosim/devices/models/sevensegmodel.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/variantframe.h"

class Iosim7seg;

class Iosim7segCanvas : public IosimVariantCanvas<Iosim7seg> {
public:
    explicit Iosim7segCanvas(Iosim7seg* owner);

    void Render(wxDC& dc) override;
    // The digit at (x, y) for the owner's look: each bit's line once, red
    // when set, in the look's unlit colour when clear.
    void Draw7seg(wxDC& dc, int x, int y, unsigned char value);
};

class Iosim7seg : public IosimVariantFrame<Iosim7segCanvas, SevenSegModel, SevenSegLookFor> {
public:
    Iosim7seg(const wxString& title, const wxPoint& pos, const wxSize& size);

    void Output(unsigned char byte);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return 0xFF; }
};
