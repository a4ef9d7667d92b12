// Stepper motor device window (type 14): the four coil lamps and the rotor
// as a white line turning about its centre.  One look, no menu.
#pragma once

#include "iosim/devices/models/steppermodel.h"
#include "iosim/devices/windows/devicecanvas.h"
#include "iosim/devices/windows/deviceframe.h"

class IosimStepper;

class IosimStepperCanvas : public IosimSingleCanvas<IosimStepper> {
public:
    explicit IosimStepperCanvas(IosimStepper* owner);

    void Render(wxDC& dc) override;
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
