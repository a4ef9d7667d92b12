// Bar graph device window (type 1): eight red lamps over the board picture,
// in the looks KLV, PQ4 and HWQ.
#pragma once

#include "iosim/devices/models/bar8model.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/variantframe.h"

class IosimBar8;

class IosimBar8Canvas : public IosimVariantCanvas<IosimBar8> {
public:
    explicit IosimBar8Canvas(IosimBar8* owner);

    void Render(wxDC& dc) override;
};

// The eight lamps of one row: red for a set bit, the picture for a clear one.
void DrawBargraph(wxDC* dc, const BARGRAPH* table, unsigned char value);

class IosimBar8 : public IosimVariantFrame<IosimBar8Canvas, Bar8Model, Bar8LookFor> {
public:
    IosimBar8(const wxString& title, const wxPoint& pos, const wxSize& size);

    void Output(unsigned char byte);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return 0xFF; }
};
