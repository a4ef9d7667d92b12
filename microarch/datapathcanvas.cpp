/*
 * Draws the TAVRO datapath picture from the global tavrodp record and turns presses of the keys
 * and levers below it into actions on that record. Render paints the background, an eight-lamp bar
 * per register value, a lamp per control signal, sixteen state lamps and the two hex displays.
 * OnPaint renders, then moves the controls' latches into m_panel and, when a press waits, queues
 * one CheckControls through CallAfter. CheckControls lets CheckPanel act through a
 * DatapathMachine, whose keys call the TAVRO reset, next-fetch and clock routines, then repaints.
 */
#include "microarch/datapathcanvas.h"

#include <wx/dcbuffer.h>

#include "iosim/gui/iosimdraw.h"
#include "appface/actingwindow.h"
#include "appface/embeddedpicture.h"
#include "microarch/datapathwindow.h"
#include "microarch/core/memorypeek.h"
#include "embedded/microarch_png.h"
#include "iosim/gui/panelcontrols.h"
#include "sim/tavro.h"

wxBEGIN_EVENT_TABLE(IosimTavroDatapathCanvas, wxPanel)
    EVT_PAINT(IosimTavroDatapathCanvas::OnPaint)
wxEND_EVENT_TABLE()

namespace {

// The top edge shared by all ten controls; only their x positions differ.
constexpr int kControlY = 520;

enum LampColour { GREEN = 0, ORANGE = 1, RED = 2 };

struct Bar {
    int x, y;
    uint8_t (*value)(const DATAPATH&);
};

uint8_t u(char c) { return static_cast<uint8_t>(c); }

// Char registers pass through u so their bit pattern shows as 0..255; the ALU values keep only
// their low eight bits.
const Bar kBars[] = {
    {49, 66, [](const DATAPATH& d) { return u(d.regA.cval); }},
    {253, 66, [](const DATAPATH& d) { return u(d.regT.cval); }},
    {427, 66, [](const DATAPATH& d) { return u(d.regX.cval); }},
    {505, 66, [](const DATAPATH& d) { return u(d.regY.cval); }},
    {583, 66, [](const DATAPATH& d) { return u(d.regSP.cval); }},
    {661, 66, [](const DATAPATH& d) { return u(d.regPC.cval); }},
    {772, 66, [](const DATAPATH& d) { return u(d.regTA.cval); }},
    {142, 175, [](const DATAPATH& d) { return uint8_t(d.alu.Dval); }},
    {196, 231, [](const DATAPATH& d) { return uint8_t(d.alu.Uval); }},
    {346, 346, [](const DATAPATH& d) { return u(d.regCC.cval); }},
    {196, 274, [](const DATAPATH& d) { return u(d.regR.cval); }},
    {49, 436, [](const DATAPATH& d) { return u(d.regI.cval); }},
};

// A signal lamp, lit when the field signalMember finds for `signal` is nonzero.
struct Lamp {
    int x, y, colour;
    int signal;
};

// Green lamps mark loads, counts, clears and memory write, red ones output enables and memory
// read, orange ones the F and G selects.
const Lamp kLamps[] = {
    {55, 92, GREEN, SIG_LDA},     {260, 92, GREEN, SIG_LDT},    {433, 92, GREEN, SIG_LDX},
    {512, 92, GREEN, SIG_LDY},    {590, 92, GREEN, SIG_LDSP},   {667, 92, GREEN, SIG_LDPC},
    {779, 92, GREEN, SIG_LDTA},   {260, 110, GREEN, SIG_CLRT},  {590, 110, GREEN, SIG_INCSP},
    {590, 128, GREEN, SIG_DECSP}, {667, 110, GREEN, SIG_INCPC}, {202, 300, GREEN, SIG_LDR},
    {353, 373, GREEN, SIG_LDCC},  {55, 461, GREEN, SIG_LDI},    {55, 356, RED, SIG_OEA},
    {202, 356, RED, SIG_OER},     {353, 434, RED, SIG_OECC},    {433, 434, RED, SIG_OEX},
    {512, 434, RED, SIG_OEY},     {590, 434, RED, SIG_OESP},    {668, 434, RED, SIG_OEPC},
    {117, 186, ORANGE, SIG_F3},   {117, 207, ORANGE, SIG_F2},   {117, 228, ORANGE, SIG_F1},
    {117, 249, ORANGE, SIG_F0},   {133, 350, ORANGE, SIG_G1},   {153, 350, ORANGE, SIG_G0},
    {295, 254, ORANGE, SIG_G9},   {295, 272, ORANGE, SIG_G7},   {295, 290, ORANGE, SIG_G5},
    {295, 308, ORANGE, SIG_G3},   {329, 254, ORANGE, SIG_G8},   {329, 272, ORANGE, SIG_G6},
    {329, 290, ORANGE, SIG_G4},   {329, 308, ORANGE, SIG_G2},   {720, 296, ORANGE, SIG_G13},
    {738, 296, ORANGE, SIG_G12},  {754, 263, ORANGE, SIG_G14},  {731, 368, GREEN, SIG_MW},
    {731, 388, RED, SIG_MR},
};

const wxPoint kAddressDisplay(759, 313), kDataDisplay(759, 403);

// What the keys do to the datapath record.  The data display reads without
// side effects (memorypeek.h).
class DatapathMachine : public PanelMachine {
public:
    // Every key acts on the global tavrodp, so a fresh instance per call carries no state of its
    // own.
    void ResetKey() override { doTavroReset(&tavrodp); }
    void NextFetchKey() override { doTavroNF(&tavrodp); }
    void ClockKey() override { doTavroClk(&tavrodp); }
    uint8_t AutoAddress() const override { return static_cast<uint8_t>(tavrodp.memadd); }
    void Deposit(uint8_t address, uint8_t value) override { setMemory(address, value, &tavrodp); }
    // Reading through peekMemory means a repaint consumes no key waiting at an input port.
    uint8_t DisplayMemory(uint8_t address) override { return peekMemory(&tavrodp, address); }
};

}  // namespace

IosimTavroDatapathCanvas::IosimTavroDatapathCanvas(IosimTavroDatapath* window)
    : wxPanel(window, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight)), m_window(window) {
    // OnPaint covers the whole area, so wx skips erasing the background before the buffered paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // When the picture fails to load, Render clears the canvas instead of drawing it.
    m_background = EmbeddedPicture(tavro_datapath_png, tavro_datapath_png_size);

    m_reset = new wxToggleOnButton(this, wxPoint(529, kControlY));
    m_nextFetch = new wxToggleOnButton(this, wxPoint(557, kControlY));
    m_clock = new wxToggleOnButton(this, wxPoint(588, kControlY));
    m_deposit = new wxToggleOnButton(this, wxPoint(632, kControlY));
    m_displayModify = new wxOnOnButton(this, wxPoint(662, kControlY));
    m_dataHigh = new wxToggleOnOffOnButton(this, wxPoint(692, kControlY));
    m_dataLow = new wxToggleOnOffOnButton(this, wxPoint(722, kControlY));
    m_addressHigh = new wxToggleOnOffOnButton(this, wxPoint(797, kControlY));
    m_addressLow = new wxToggleOnOffOnButton(this, wxPoint(827, kControlY));
    m_addressSource = new wxOnOnButton(this, wxPoint(767, kControlY));
    // The panel starts in display mode, with the address taken automatically from the record.
    m_displayModify->on = true;
    m_addressSource->on = true;
}

IosimTavroDatapathCanvas::~IosimTavroDatapathCanvas() = default;

void IosimTavroDatapathCanvas::ReadPositions() {
    m_panel.addressAuto = m_addressSource->on;
    m_panel.displayMode = m_displayModify->on;
}

void IosimTavroDatapathCanvas::TakeControls() {
    ReadPositions();
    // Each latch is moved rather than copied, so one press acts once even when several paints see
    // it.
    TakeLatch(m_reset->clicked, m_panel.resetClicked);
    TakeLatch(m_nextFetch->clicked, m_panel.nextFetchClicked);
    TakeLatch(m_clock->clicked, m_panel.clockClicked);
    TakeLatch(m_deposit->clicked, m_panel.depositClicked);
    // A lever passes whether it moved and whether it was pushed up; the panel record keeps the
    // result.
    TakeLever(m_dataHigh->changed, m_dataHigh->pressedUp, m_panel.dataHigh);
    TakeLever(m_dataLow->changed, m_dataLow->pressedUp, m_panel.dataLow);
    TakeLever(m_addressHigh->changed, m_addressHigh->pressedUp, m_panel.addressHigh);
    TakeLever(m_addressLow->changed, m_addressLow->pressedUp, m_panel.addressLow);
}

void IosimTavroDatapathCanvas::CheckControls() {
    // The latches leave the controls before anything acts: a clock can show
    // a message box, whose loop repaints and must not clock again.
    TakeControls();
    DatapathMachine machine;
    {
        // A clock can ask the instruction builder to leave Edit mode, which
        // says so above this window.
        ActingWindow acting(m_window);
        CheckPanel(m_panel, machine);
    }
    // Repaints without erasing, so the bars, lamps and displays show the record after the actions.
    Refresh(false);
}

void IosimTavroDatapathCanvas::Render(wxDC& dc) {
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0, false);
    else
        dc.Clear();
    const DATAPATH& d = tavrodp;
    for (const Bar& b : kBars) DrawDiode8Ramp(&dc, b.x, b.y, b.value(d));
    DATAPATH copy = d;  // signalMember wants a mutable record
    for (const Lamp& l : kLamps) colourDiode(&dc, l.x, l.y, l.colour, *signalMember(&copy, l.signal) != 0);
    // State lamps in two rows of eight, 18 pixels apart: Q = 10 lights k = 10 at x = 369 + 18 x 2
    // = 405, y = 535.
    for (int k = 0; k < 16; ++k) {
        const int x = 369 + 18 * (k % 8), y = k < 8 ? 510 : 535;
        colourDiode(&dc, x, y, GREEN, d.Q == k);
    }
    // The displays follow the current switch positions even when no check has run since they
    // moved.
    ReadPositions();
    DatapathMachine machine;
    DrawHexDisplay(&dc, kAddressDisplay.x, kAddressDisplay.y, PanelShownAddress(m_panel, machine));
    DrawHexDisplay(&dc, kDataDisplay.x, kDataDisplay.y, PanelShownData(m_panel, machine));
}

void IosimTavroDatapathCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
    // The levers act after the paint: a clock may ask the builder to leave
    // Edit mode, with a message box.  The check stays queued until it has
    // run: the box's repaint finds the latches it has not reached yet, and
    // a second check would act on them while the first still runs.
    TakeControls();
    // Only one check is queued at a time; presses latched meanwhile wait in m_panel for it or for
    // a later paint.
    if (PanelLatched(m_panel) && !m_checkQueued) {
        m_checkQueued = true;
        CallAfter([this] {
            // A closing window skips the check, yet the flag is still cleared.
            if (!m_window->IsClosing()) CheckControls();
            m_checkQueued = false;
        });
    }
}
