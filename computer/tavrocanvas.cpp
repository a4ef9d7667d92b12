/*
 * Draws the front panel from the model's PanelView over the embedded background picture and turns
 * lever presses into model actions. A paint only renders, then queues one CheckControls through
 * CallAfter. That call compares lever positions with the model's record, copies positions and
 * latches into the model's FrontPanel, lets the model act, invalidates changed displays, and
 * repaints everything if anything acted. m_checkQueued keeps a burst of paints from queuing more
 * than one check.
 */
#include "computer/tavrocanvas.h"

#include <wx/dcbuffer.h>

#include "computer/core/panellayout.h"
#include "computer/tavroprocessor.h"
#include "embedded/computer_png.h"
#include "iosim/gui/iosimdraw.h"
#include "appface/embeddedpicture.h"
#include "iosim/gui/panelcontrols.h"

wxBEGIN_EVENT_TABLE(IosimTavroCanvas, wxPanel)
    EVT_PAINT(IosimTavroCanvas::OnPaint)
wxEND_EVENT_TABLE()

namespace {

// Converts a layout point to a wx point for placing the levers.
wxPoint at(PanelPoint p) { return wxPoint(p.x, p.y); }

}  // namespace

IosimTavroCanvas::IosimTavroCanvas(tavroProcessor* computer, TavroComputer& model)
    : wxPanel(computer, wxID_ANY, wxPoint(0, 0), wxSize(panel::kWidth, panel::kHeight)),
      m_computer(computer),
      m_model(model) {
    // The paint handler draws the whole client area itself; wxAutoBufferedPaintDC needs this
    // background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // If decoding fails the bitmap is not Ok, and Render clears the panel instead.
    m_background = EmbeddedPicture(tavro_processor_png, tavro_processor_png_size);

    m_addressSource = new wxOnOnButton(this, at(panel::kAddressSource));
    m_addressHigh = new wxToggleOnOffOnButton(this, at(panel::kAddressHigh));
    m_addressLow = new wxToggleOnOffOnButton(this, at(panel::kAddressLow));
    m_displayModify = new wxOnOnButton(this, at(panel::kDisplayModify));
    m_deposit = new wxToggleOnButton(this, at(panel::kDeposit));
    m_dataHigh = new wxToggleOnOffOnButton(this, at(panel::kDataHigh));
    m_dataLow = new wxToggleOnOffOnButton(this, at(panel::kDataLow));
    m_reset = new wxToggleOnButton(this, at(panel::kReset));
    m_runStop = new wxOnOnButton(this, at(panel::kRunStop));
    m_step = new wxToggleOnButton(this, at(panel::kStep));
    // These starting positions match the model's stopped mode, so the first LeversMoved sees no
    // run-lever move.
    m_addressSource->on = true;  // auto: the PC
    m_displayModify->on = true;  // display
    m_runStop->on = true;        // stop
}

IosimTavroCanvas::~IosimTavroCanvas() = default;

void IosimTavroCanvas::TakeControls() {
    // Positions are copied on every call; the latches are moved into the record and cleared on the
    // controls.
    FrontPanel& p = m_model.m_panel;
    p.addressAuto = m_addressSource->on;
    p.displayMode = m_displayModify->on;
    p.runStopped = m_runStop->on;
    TakeLatch(m_reset->clicked, p.resetClicked);
    TakeLatch(m_deposit->clicked, p.depositClicked);
    TakeLatch(m_step->clicked, p.stepClicked);
    TakeLever(m_addressHigh->changed, m_addressHigh->pressedUp, p.addressHigh);
    TakeLever(m_addressLow->changed, m_addressLow->pressedUp, p.addressLow);
    TakeLever(m_dataHigh->changed, m_dataHigh->pressedUp, p.dataHigh);
    TakeLever(m_dataLow->changed, m_dataLow->pressedUp, p.dataLow);
}

// This must run before TakeControls, which makes the record's positions equal the controls'. The
// run lever is compared with the run mode, which the run rule can change.
bool IosimTavroCanvas::LeversMoved() const {
    const FrontPanel& p = m_model.m_panel;
    return m_addressSource->on != p.addressAuto || m_displayModify->on != p.displayMode ||
           m_runStop->on != (m_model.m_runMode == RUN_STOPPED);
}

void IosimTavroCanvas::CheckControls() {
    // Read before TakeControls overwrites the record's positions.
    const bool moved = LeversMoved();
    TakeControls();
    // Every check leaves the record without a latch, so what it holds now
    // the controls have just latched.
    const bool acted = moved || PanelLatched(m_model.m_panel);
    m_model.CheckControls();
    // After the model has acted, changed displays are invalidated one by one.
    m_model.refreshTavro();
    // A reset also puts out the lamps, which no cache covers.
    if (acted) Refresh(false);
}

void IosimTavroCanvas::SetRunLeverStopped() {
    // The model is already stopped when this is called, so LeversMoved then sees no difference and
    // only the lever needs redrawing.
    m_runStop->on = true;
    m_runStop->Refresh(false);
}

// Bit 7 is drawn in the first slot, so for 0x81 the leftmost and rightmost lamps are red; the gap
// between offsets 27 and 55 separates the nibbles.
void IosimTavroCanvas::DrawBar8Ramp(wxDC& dc, int x, int y, unsigned char value) {
    dc.SetPen(*wxBLACK_PEN);
    const wxBrush clear(wxColour(255, 255, 166));
    for (int i = 0; i < 8; ++i) {
        const bool lit = value & (0x80 >> i);
        dc.SetBrush(lit ? *wxRED_BRUSH : clear);
        dc.DrawRectangle(x + panel::kBarLampOffset[i], y, panel::kBarLampWidth, panel::kBarLampHeight);
    }
}

void IosimTavroCanvas::Render(wxDC& dc) {
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0, false);
    else
        dc.Clear();
    // One View call supplies every value, so a single paint is consistent.
    const PanelView v = m_model.View();
    DrawHexDisplay(&dc, panel::kAddressDisplay.x, panel::kAddressDisplay.y, v.address);
    DrawHexDisplay(&dc, panel::kDataDisplay.x, panel::kDataDisplay.y, v.data);
    const struct {
        PanelPoint at;
        uint8_t value;
    } regs[] = {
        {panel::kRegA, v.a}, {panel::kRegX, v.x}, {panel::kRegY, v.y}, {panel::kRegSP, v.sp}, {panel::kRegPC, v.pc}};
    for (const auto& r : regs) DrawHexDisplay(&dc, r.at.x, r.at.y, r.value);
    // The five lamps follow the CC bits 0x10 down to 0x01, left to right.
    for (int i = 0; i < 5; ++i)
        paintDiode(&dc, panel::kFlagLampX[i], panel::kFlagLampY, 0, (v.cc & panel::kFlagBits[i]) != 0);
    colourDiode(&dc, panel::kAcknowledgeLamp.x, panel::kAcknowledgeLamp.y, 0, v.acknowledgeLamp);
    colourDiode(&dc, panel::kRequestLamp.x, panel::kRequestLamp.y, 2, v.requestLamp);
    DrawBar8Ramp(dc, panel::kInFCx, panel::kBarY, v.inFC);
    DrawBar8Ramp(dc, panel::kInFBx, panel::kBarY, v.inFB);
    DrawBar8Ramp(dc, panel::kOutFCx, panel::kBarY, v.outFC);
    DrawBar8Ramp(dc, panel::kOutFBx, panel::kBarY, v.outFB);
}

void IosimTavroCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
    // Acting on the levers may open nothing modal, but it changes state and
    // starts timers: not inside the paint.
    if (!m_checkQueued) {
        // Set before CallAfter, so paints arriving before the call runs queue nothing more.
        m_checkQueued = true;
        CallAfter([this] {
            // Cleared first, so a paint caused by this check can queue the next one.
            m_checkQueued = false;
            // The window may have begun closing before the queued call runs; the check is then
            // skipped.
            if (!m_computer->IsClosing()) CheckControls();
        });
    }
}
