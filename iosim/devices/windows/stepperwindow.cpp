/*
 * Shows a stepper motor: the coil lamps and a white rotor line drawn from the model. Output passes
 * the byte to the model, then invalidates just the rotor and lamp areas. Render repaints the
 * background, the title, each lamp and the rotor. Reads come from the model.
 */
#include "iosim/devices/windows/stepperwindow.h"

#include "embedded/iosim_devices_png.h"
#include "iosim/gui/iosimdraw.h"
#include "iosim/devices/windows/canvasdraw.h"

IosimStepperCanvas::IosimStepperCanvas(IosimStepper* owner_)
    : IosimSingleCanvas(owner_, {iosim_stepper_png, iosim_stepper_png_size}) {}

void IosimStepperCanvas::Render(wxDC& dc) {
    const StepperModel& m = owner->model;
    DrawDeviceBackground(dc, this, picture);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kStepperTitleCentre, static_cast<int>(title.length())));
    // Each lamp shows whether the model's coil for its bit is on, in the lamp's own colour.
    for (const StepperLamp& lamp : stepperLamps) colourDiode(&dc, lamp.x, lamp.y, lamp.colour, m.CoilOn(lamp.bit));
    int dx = 0, dy = 0;
    // The rotor's far end is an offset from the fixed centre, derived from the model's position.
    StepperRotorEnd(m.position, &dx, &dy);
    dc.SetPen(wxPen(wxColour(255, 255, 255), 3, wxPENSTYLE_SOLID));
    dc.DrawLine(kStepperRotorX, kStepperRotorY, kStepperRotorX + dx, kStepperRotorY + dy);
}

IosimStepper::IosimStepper(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size) {
    canvas = new IosimStepperCanvas(this);
    SetDeviceClientSize(size);
}

void IosimStepper::Output(unsigned char byte) {
    model.Output(byte);
    const wxRect rotor = ToRect(kStepperRotorArea);
    const wxRect lamps = ToRect(kStepperLampArea);
    // Two separate areas without erasing, so nothing else on the canvas is repainted.
    canvas->Refresh(false, &rotor);
    canvas->Refresh(false, &lamps);
}
