// Seven-segment display device window (type 4): one digit driven bit by bit,
// in the looks KLV, PQ4 and HWQ, each with its own wiring.
#pragma once

#include <wx/panel.h>

#include "models/sevensegmodel.h"
#include "windows/deviceframe.h"

class Iosim7seg;

class Iosim7segCanvas : public wxPanel {
public:
    explicit Iosim7segCanvas(Iosim7seg* owner);

    wxString title;
    Iosim7seg* owner;
    wxBitmap pictures[IOSIM_VARIANTS];

    void Render(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    // The digit at (x, y) for the owner's look: each bit's line once, red
    // when set, in the look's unlit colour when clear.
    void Draw7seg(wxDC& dc, int x, int y, unsigned char value);
};

class Iosim7seg : public IosimDeviceFrame {
public:
    Iosim7seg(const wxString& title, const wxPoint& pos, const wxSize& size);

    Iosim7segCanvas* canvas;
    wxMenu* menu;
    SevenSegModel model;

    void Output(unsigned char byte);
    void SetOption(int option) override;
    void SetVariant();
    void OnOptions(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return 0xFF; }
};
