// Bar graph device window (type 1): eight red lamps over the board picture,
// in the looks KLV, PQ4 and HWQ.
#pragma once

#include <wx/panel.h>

#include "models/bar8model.h"
#include "windows/deviceframe.h"

class IosimBar8;

class IosimBar8Canvas : public wxPanel {
public:
    explicit IosimBar8Canvas(IosimBar8* owner);

    wxString title;
    IosimBar8* owner;
    wxBitmap pictures[IOSIM_VARIANTS];

    void Render(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
};

// The eight lamps of one row: red for a set bit, the picture for a clear one.
void DrawBargraph(wxDC* dc, const BARGRAPH* table, unsigned char value);

class IosimBar8 : public IosimDeviceFrame {
public:
    IosimBar8(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimBar8Canvas* canvas;
    wxMenu* menu;
    Bar8Model model;

    void Output(unsigned char byte);
    void SetOption(int option) override;
    void SetVariant();
    void OnOptions(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return 0xFF; }
};
