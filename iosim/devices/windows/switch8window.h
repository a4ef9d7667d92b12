// DIL switch device window (type 2): eight slide switches the user sets with
// the mouse, in the looks KLV, PQ4 and HWQ.
#pragma once

#include "iosim/devices/models/switch8model.h"
#include "iosim/gui/panelcontrols.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/variantframe.h"

class IosimSwitch8;

class IosimSwitch8Canvas : public IosimVariantCanvas<IosimSwitch8> {
public:
    explicit IosimSwitch8Canvas(IosimSwitch8* owner);

    wxDipswitchButton* switches[8];  // by bit: [7] leftmost

    // Places the switches on the row of a look; their states stay.
    void PlaceSwitches(int variant);
    void Render(wxDC& dc) override;
};

class IosimSwitch8 : public IosimVariantFrame<IosimSwitch8Canvas, Switch8Model, Switch8LookFor> {
public:
    IosimSwitch8(const wxString& title, const wxPoint& pos, const wxSize& size);

    // The switch byte, read afresh from the switches.
    unsigned char Input();

    void PortWrite(unsigned char, int) override {}
    unsigned char PortRead(int) override { return Input(); }

protected:
    void OnVariantChanged() override { canvas->PlaceSwitches(model.variant); }
};
