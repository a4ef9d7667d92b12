#include "windows/stepperwindow.h"

#include <wx/dcclient.h>

#include "iosim_png.h"
#include "iosimdraw.h"
#include "windows/canvasdraw.h"

IosimStepperCanvas::IosimStepperCanvas(IosimStepper* owner_)
    : wxPanel(owner_, wxID_ANY), owner(owner_)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    picture = DevicePicture(iosim_stepper_png, iosim_stepper_png_size);
    Bind(wxEVT_PAINT, &IosimStepperCanvas::OnPaint, this);
}

void IosimStepperCanvas::Render(wxDC& dc)
{
    const StepperModel& m = owner->model;
    DrawDeviceBackground(dc, this, picture);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kStepperTitleCentre, static_cast<int>(title.length())));
    for (const StepperLamp& lamp : stepperLamps)
        colourDiode(&dc, lamp.x, lamp.y, lamp.colour, m.CoilOn(lamp.bit));
    int dx = 0, dy = 0;
    StepperRotorEnd(m.position, &dx, &dy);
    dc.SetPen(wxPen(wxColour(255, 255, 255), 3, wxPENSTYLE_SOLID));
    dc.DrawLine(kStepperRotorX, kStepperRotorY, kStepperRotorX + dx, kStepperRotorY + dy);
}

void IosimStepperCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

IosimStepper::IosimStepper(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size)
{
    canvas = new IosimStepperCanvas(this);
    canvas->title = title;
    SetDeviceClientSize(size);
}

void IosimStepper::Output(unsigned char byte)
{
    model.Output(byte);
    const wxRect rotor = ToRect(kStepperRotorArea);
    const wxRect lamps = ToRect(kStepperLampArea);
    canvas->Refresh(false, &rotor);
    canvas->Refresh(false, &lamps);
}
