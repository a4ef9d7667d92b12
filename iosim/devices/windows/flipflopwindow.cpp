/*
 * Draws the interrupt flip-flop board and ties its levers, its menu and its timer to a
 * FlipFlopModel. Lever presses are latched by the panel controls and reach the model only when the
 * canvas paints, so TakePanelInput runs at the start of every OnPaint, before Render draws the
 * lamps from the model. Port writes go through Output, menu choices set the model's interrupt
 * enable, and a timer polls the model's Tick. Each change repaints only the lamp rectangles it may
 * affect, and every such repaint includes the request lamp.
 */
#include "iosim/devices/windows/flipflopwindow.h"

#include <wx/menu.h>

#include "embedded/iosim_devices_png.h"
#include "iosim/gui/iosimdraw.h"
#include "iosim/devices/windows/canvasdraw.h"

namespace {
// The x and y values are the lamp's position as handed to paintDiode; the area is the canvas
// rectangle that gets invalidated around it.
struct Lamp {
    int x, y;
    wxRect area;  // repainted when the lamp may have changed
};
// Indexed by flip-flop number 0 to 2, the same numbers that model.IsSet(n) takes.
const Lamp kFFLamps[3] = {
    {229, 91, {223, 85, 12, 12}},
    {228, 115, {223, 109, 12, 12}},
    {227, 143, {223, 138, 12, 12}},
};
// Its area is larger than the flip-flop lamps' areas, and paintDiode is called for it with 1 as
// the third argument where the flip-flop lamps get 0.
const Lamp kRequestLamp = {314, 112, {307, 103, 18, 18}};
constexpr int kTitleCentre = 180;
}  // namespace

IosimFlipFlopCanvas::IosimFlipFlopCanvas(IosimFlipFlop* owner_)
    : IosimSingleCanvas(owner_, {iosim_flipflop_png, iosim_flipflop_png_size}) {
    // All positions are pixel coordinates on the board picture.
    setFF0 = new wxToggleOnButton(this, wxPoint(18, 74));
    setFF1 = new wxToggleOnButton(this, wxPoint(18, 119));
    reset = new wxToggleOnButton(this, wxPoint(147, 193));
    timerLever = new wxOnOnButton(this, wxPoint(18, 179));
    rateLever = new wxOnOnButton(this, wxPoint(45, 179));
    jumper = new wxJumperButton(this, wxPoint(310, 134));
}

// Each press latch is consumed once: it is cleared after the model has seen it, so a later repaint
// with no new press sends nothing again. The timer and rate levers are positions, not latches, so
// they are passed on every call.
void IosimFlipFlopCanvas::TakePanelInput() {
    FlipFlopModel& m = owner->model;
    if (setFF0->clicked) {
        m.PressSet(0);
        setFF0->clicked = false;
    }
    if (setFF1->clicked) {
        m.PressSet(1);
        setFF1->clicked = false;
    }
    if (reset->clicked) {
        m.PressReset();
        reset->clicked = false;
    }
    m.SetLevers(timerLever->on, rateLever->on);
}

void IosimFlipFlopCanvas::Render(wxDC& dc) {
    const FlipFlopModel& m = owner->model;
    DrawDeviceBackground(dc, this, picture);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kTitleCentre, static_cast<int>(title.length())));
    for (int n = 0; n < 3; ++n) paintDiode(&dc, kFFLamps[n].x, kFFLamps[n].y, 0, m.IsSet(n));
    // The request lamp shows the line, whatever the interrupt enable says.
    paintDiode(&dc, kRequestLamp.x, kRequestLamp.y, 1, m.request);
}

// Input is taken before drawing so that the lamps drawn already show the effect of the press that
// caused this repaint.
void IosimFlipFlopCanvas::OnPaint(wxPaintEvent& event) {
    TakePanelInput();
    IosimSingleCanvas::OnPaint(event);
}

IosimFlipFlop::IosimFlipFlop(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size), timer(this, kFlipFlopTimerId) {
    auto* bar = new wxMenuBar;
    bar->Append(NewInterruptsMenu(), _("Interrupts"));
    SetMenuBar(bar);
    SetDeviceClientSize(size);
    canvas = new IosimFlipFlopCanvas(this);
    // Both menu items are served by one handler over the ID range, and the UPDATE_UI binding keeps
    // their check marks matching model.irqEnable.
    Bind(wxEVT_MENU, &IosimFlipFlop::OnIrqControl, this, ID_IRQ_ENABLE, ID_IRQ_DISABLE);
    Bind(wxEVT_UPDATE_UI, &IosimFlipFlop::OnUpdateMenu, this, ID_IRQ_ENABLE, ID_IRQ_DISABLE);
    Bind(wxEVT_TIMER, &IosimFlipFlop::OnTimerPoll, this, kFlipFlopTimerId);
    // The timer is started last, after the canvas exists, because OnTimerPoll dereferences canvas.
    timer.Start(kFlipFlopTimerMs);
}

// Refresh(false) leaves the background unerased. The request lamp's area is refreshed on every
// call, whatever the three flags say.
void IosimFlipFlop::RepaintLamps(bool ff0, bool ff1, bool ff2) {
    const bool which[3] = {ff0, ff1, ff2};
    for (int n = 0; n < 3; ++n)
        if (which[n]) canvas->Refresh(false, &kFFLamps[n].area);
    canvas->Refresh(false, &kRequestLamp.area);
}

void IosimFlipFlop::Output(unsigned char value) {
    // Nothing is repainted when model.Output reports false; when it reports true, all three lamps
    // and the request lamp are repainted.
    if (model.Output(value)) RepaintLamps(true, true, true);
}

// Any ID in the bound range other than Enable counts as Disable.
void IosimFlipFlop::OnIrqControl(wxCommandEvent& event) { model.irqEnable = event.GetId() == ID_IRQ_ENABLE; }

void IosimFlipFlop::OnUpdateMenu(wxUpdateUIEvent& event) {
    // Exactly one of the two items is checked at any time.
    event.Check(event.GetId() == ID_IRQ_ENABLE ? model.irqEnable : !model.irqEnable);
}

void IosimFlipFlop::OnTimerPoll(wxTimerEvent&) {
    // On a true Tick, FF2 (lamp index 2) and the request lamp are invalidated, and Update paints
    // them at once instead of waiting for the event loop.
    if (model.Tick()) {
        RepaintLamps(false, false, true);
        canvas->Update();
    }
}
