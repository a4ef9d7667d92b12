// Interrupt flip-flop device window (type 5): two set levers, a reset lever,
// the timer and rate levers, the lamps of FF0 to FF2 and the request lamp.
// The levers take effect at the canvas's next repaint, which every press
// asks for.
#pragma once

#include <wx/timer.h>

#include "iosim/devices/models/flipflopmodel.h"
#include "iosim/gui/panelcontrols.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/deviceframe.h"

class IosimFlipFlop;

class IosimFlipFlopCanvas : public IosimSingleCanvas<IosimFlipFlop> {
public:
    explicit IosimFlipFlopCanvas(IosimFlipFlop* owner);

    wxToggleOnButton* setFF0;
    wxToggleOnButton* setFF1;
    wxToggleOnButton* reset;
    wxOnOnButton* timerLever;
    wxOnOnButton* rateLever;
    wxJumperButton* jumper;  // on the board, not wired to anything

    // Hands the levers' latches and positions to the model and clears them.
    void TakePanelInput();
    void Render(wxDC& dc) override;
    // Takes the panel input first.
    void OnPaint(wxPaintEvent& event) override;
};

class IosimFlipFlop : public IosimDeviceFrame {
public:
    IosimFlipFlop(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimFlipFlopCanvas* canvas;
    FlipFlopModel model;
    wxTimer timer;  // dies with the window

    void Output(unsigned char value);
    unsigned char Input() const { return model.Input(); }
    int IsIrq() const { return model.IsIrq(); }
    void OnIrqControl(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);
    void OnTimerPoll(wxTimerEvent& event);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return Input(); }
    int PortIrq() override { return IsIrq(); }

protected:
    void OnClosing() override { timer.Stop(); }

private:
    void RepaintLamps(bool ff0, bool ff1, bool ff2);
};
