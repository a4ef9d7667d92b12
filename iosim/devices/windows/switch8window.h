// DIL switch device window (type 2): eight slide switches the user sets with
// the mouse, in the looks KLV, PQ4 and HWQ.
#pragma once

#include <wx/panel.h>

#include "models/switch8model.h"
#include "panelcontrols.h"
#include "windows/deviceframe.h"

class IosimSwitch8;

class IosimSwitch8Canvas : public wxPanel {
public:
    explicit IosimSwitch8Canvas(IosimSwitch8* owner);

    wxDipswitchButton* switches[8];  // by bit: [7] leftmost
    IosimSwitch8* owner;
    wxString title;
    wxBitmap pictures[IOSIM_VARIANTS];

    // Places the switches on the row of a look; their states stay.
    void PlaceSwitches(int variant);
    void Render(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
};

class IosimSwitch8 : public IosimDeviceFrame {
public:
    IosimSwitch8(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimSwitch8Canvas* canvas;
    wxMenu* menu;
    Switch8Model model;

    // The switch byte, read afresh from the switches.
    unsigned char Input();
    void SetOption(int option) override;
    void SetVariant();
    void OnOptions(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);

    void PortWrite(unsigned char, int) override {}
    unsigned char PortRead(int) override { return Input(); }
};
