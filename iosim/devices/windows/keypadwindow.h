// Keypad device window (type 12): sixteen keys that stay down from one click
// to the next, and the key-down lamp.
#pragma once

#include "iosim/devices/models/keypadmodel.h"
#include "iosim/gui/panelcontrols.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/deviceframe.h"

class IosimKeypad;

class IosimKeypadCanvas : public IosimSingleCanvas<IosimKeypad> {
public:
    IosimKeypadCanvas(IosimKeypad* owner, const wxString& title);

    wxKpadPushButton* keys[kKeypadRows][kKeypadColumns];

    void Render(wxDC& dc) override;
};

// Top-left corner of a key.
wxPoint KeypadKeyPosition(int row, int column);

class IosimKeypad : public IosimDeviceFrame {
public:
    IosimKeypad(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimKeypadCanvas* canvas;
    KeypadModel model;

    void Output(unsigned char value, int offset);
    unsigned char Input(int offset);
    int IsIrq() const { return model.IsIrq(); }
    void SetOption(int option) override { model.SetOption(option); }
    void OnIrqControl(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);

    void PortWrite(unsigned char value, int offset) override { Output(value, offset); }
    unsigned char PortRead(int offset) override { return Input(offset); }
    int PortIrq() override { return IsIrq(); }

private:
    // The keys' states into the model, before a scan.
    void ReadKeys();
};
