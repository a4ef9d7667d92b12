// Stepper motor device window (type 14): the four coil lamps and the rotor
// as a white line turning about its centre.  One look, no menu.
#pragma once

#include <wx/panel.h>

#include "models/steppermodel.h"
#include "windows/deviceframe.h"

class IosimStepper;

class IosimStepperCanvas : public wxPanel {
public:
    explicit IosimStepperCanvas(IosimStepper* owner);

    wxString title;
    IosimStepper* owner;
    wxBitmap picture;

    void Render(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
};

class IosimStepper : public IosimDeviceFrame {
public:
    IosimStepper(const wxString& title, const wxPoint& pos, const wxSize& size);

    IosimStepperCanvas* canvas;
    StepperModel model;

    void Output(unsigned char byte);
    unsigned char Input() const { return model.Input(); }

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return Input(); }
};
