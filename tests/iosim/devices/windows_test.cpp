// The device windows: sizes, titles, closing, what a written byte lights
// (sampled at lamp and segment centres) and the panels' mouse input.
#include "tests/iosim/devices/device_fixture.h"

#include <wx/app.h>
#include <wx/menu.h>

#include "iosim/devices/windows/bar8window.h"
#include "iosim/devices/windows/flipflopwindow.h"
#include "iosim/devices/windows/hexdisplaywindow.h"
#include "iosim/devices/windows/keypadwindow.h"
#include "iosim/devices/windows/sevensegwindow.h"
#include "iosim/devices/windows/stepperwindow.h"
#include "iosim/devices/windows/switch8window.h"

namespace {

// Handles any menu command, not only the looks; the tests also pass ID_IRQ_ENABLE. The frame may
// resize itself after the event is processed. Waiting until it settles lets callers read the new
// sizes and positions rather than the old ones.
void ChooseVariant(wxFrame* frame, int id) {
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(ev);
    RunPending();
    WaitSettled(frame);  // a new look resizes the window
}

TEST_F(DeviceWindows, EachWindowTakesItsPictureSizeAndLeavesTheRegistryWhenClosed) {
    const struct {
        int type;
        const char* slot;
        uint64_t address;
        int mask;
        wxSize client;
    } cases[] = {
        {IOSIM_BAR8, "outFB", 0xFB, IOSIM_KIND_OUT, {190, 220}},
        {IOSIM_SWITCH8, "inFC", 0xFC, IOSIM_KIND_IN, {141, 202}},
        {IOSIM_HEXDISPLAY, "outFC", 0xFC, IOSIM_KIND_OUT, {232, 282}},
        {IOSIM_7SEG, "outFB", 0xFB, IOSIM_KIND_OUT, {143, 231}},
        {IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR, {346, 230}},
        {IOSIM_KEYPAD, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR, {242, 277}},
        {IOSIM_STEPPER, "outFC", 0xFC, IOSIM_KIND_OUT, {127, 246}},
    };
    // Whatever the application's top window, they float on the one that
    // opened them.
    wxWindow* const oldTop = wxTheApp->GetTopWindow();
    // A new frame becomes the application's top window. The parent check below then shows device
    // frames take shell as parent, not whatever top window is current.
    wxFrame* const top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
    for (const auto& c : cases) {
        auto* frame = ConnectWindow<IosimDeviceFrame>(c.type, c.slot, c.address, c.mask);
        ASSERT_NE(frame, nullptr) << c.slot << " type " << c.type;
        ASSERT_TRUE(WaitShown(frame));
        EXPECT_EQ(frame->GetTitle(), c.slot);
        // Each client size matches the picture table for the default look. For example, the
        // bargraph's 190×220 is iosim_bargraph8_klv.
        EXPECT_EQ(frame->GetClientSize(), c.client) << "type " << c.type;
        EXPECT_EQ(frame->GetParent(), shell);
        // The frame floats over its parent but is not kept above every other window.
        EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT) && !frame->HasFlag(wxSTAY_ON_TOP));
        frame->Close();
        // Checked before RunPending, so the registry entry goes at Close itself, not at the
        // deferred destruction.
        EXPECT_EQ(HasConnection(c.address, static_cast<uint32_t>(c.mask)), 0) << "type " << c.type;
        RunPending();
    }
    // A window destroyed without a close event leaves the registry too.
    auto* bar = ConnectWindow<IosimBar8>(IOSIM_BAR8, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(bar, nullptr);
    // A plain delete sends no close event.
    delete bar;
    EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_OUT), 0);
    // One built by hand, not through the factory, has no parent.
    auto* own = new IosimBar8("outFB", wxDefaultPosition, wxSize(190, 220));
    EXPECT_EQ(own->GetParent(), nullptr);
    own->Destroy();
    // The cases after this one run in the same program.
    wxTheApp->SetTopWindow(oldTop);
    top->Destroy();
    RunPending();
}

TEST_F(DeviceWindows, BarGraphLightsTheLampsOfTheWrittenBitsInEachLook) {
    auto* bar = ConnectWindow<IosimBar8>(IOSIM_BAR8, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitShown(bar));
    // 0x81 sets bits 0 and 7, so exactly lamps 0 and 7 should light in every look.
    Write(0xFB, IOSIM_KIND_OUT, 0x81);
    const int ids[IOSIM_VARIANTS] = {ID_VARIANT_KLV, ID_VARIANT_PQ4, ID_VARIANT_HWQ};
    // The window opens in the KLV look, since 190×220 above is its picture. Starting with PQ4
    // makes every choice a real change, and the last one returns to the opening look.
    for (int v : {IOSIM_PQ4, IOSIM_HWQ, IOSIM_KLV}) {
        ChooseVariant(bar, ids[v]);
        const Bar8Look& look = Bar8LookFor(v);
        EXPECT_EQ(bar->GetClientSize(), wxSize(look.client.width, look.client.height)) << "variant " << v;
        EXPECT_EQ(bar->model.value, 0x81) << "the byte survives a change of look";
        // Runs the update-UI handlers, so the menu checkmarks reflect the look just chosen before
        // they are read.
        bar->UpdateWindowUI();
        for (int other = 0; other < IOSIM_VARIANTS; ++other)
            EXPECT_EQ(bar->menu->IsChecked(ids[other]), other == v) << "variant " << v;
        const wxImage img = RenderCanvas(bar->canvas);
        const BARGRAPH& t = *look.lamps;
        for (int i = 0; i < 8; ++i) {
            // Samples each lamp's centre: the table origin plus lamp i's offset plus half the lamp
            // width across, and half the lamp height down.
            const int x = t.x + t.xoff[i] + t.w / 2, y = t.y + t.h / 2;
            EXPECT_EQ(IsLitRed(img, x, y), i == 0 || i == 7)
                << "variant " << v << " lamp " << i << " " << PixelText(img, x, y);
        }
    }
}

TEST_F(DeviceWindows, ClickingADilSwitchChangesWhatAProgramReads) {
    auto* dil = ConnectWindow<IosimSwitch8>(IOSIM_SWITCH8, "inFC", 0xFC, IOSIM_KIND_IN);
    ASSERT_NE(dil, nullptr);
    // Placed at a known spot before it is shown.
    dil->Move(20, 20);
    ASSERT_TRUE(WaitShown(dil));
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x00);
    ClickCentre(dil->canvas->switches[7]);
    // Switch i drives bit i: switch 7 gives 0x80, then switch 0 adds 0x01 to make 0x81.
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x80);
    ClickCentre(dil->canvas->switches[0]);
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x81);

    ChooseVariant(dil, ID_VARIANT_PQ4);
    // The new look moves the switches to its own positions.
    EXPECT_EQ(dil->canvas->switches[7]->GetPosition(), wxPoint(25, 153));
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x81) << "the switches keep their states";
    ClickCentre(dil->canvas->switches[7]);
    // Switch 7 toggles back off, leaving 0x81 & ~0x80 = 0x01.
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x01);
    Write(0xFC, IOSIM_KIND_IN, 0xFF);
    // A write to the input port leaves the switch states unchanged.
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x01) << "writes do not reach the switches";
}

// Midpoint of a segment line drawn at an origin.
wxPoint Mid(const IosimLine& l, int x, int y) { return wxPoint(x + (l.x1 + l.x2) / 2, y + (l.y1 + l.y2) / 2); }

TEST_F(DeviceWindows, SevenSegmentLightsTheWiredSegmentsInEachLook) {
    auto* seg = ConnectWindow<Iosim7seg>(IOSIM_7SEG, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(seg, nullptr);
    ASSERT_TRUE(WaitShown(seg));
    const int ids[IOSIM_VARIANTS] = {ID_VARIANT_KLV, ID_VARIANT_PQ4, ID_VARIANT_HWQ};
    for (int v = 0; v < IOSIM_VARIANTS; ++v) {
        ChooseVariant(seg, ids[v]);
        // 0x3F lights bits 0 to 5, and 0x86 lights bits 1, 2 and 7. Bit 6 stays dark in both
        // bytes.
        for (unsigned char byte : {0x3F, 0x86}) {
            Write(0xFB, IOSIM_KIND_OUT, byte);
            const SevenSegLook& look = SevenSegLookFor(v);
            // Dark segments must be near this look's own unlit colour, not a colour shared by all
            // looks.
            const wxColour unlit(look.unlit[0], look.unlit[1], look.unlit[2]);
            const wxImage img = RenderCanvas(seg->canvas);
            for (int bit = 0; bit < 8; ++bit) {
                // Bit n maps to look.lines[n]. Its midpoint, offset by the look's origin, is the
                // pixel sampled.
                const wxPoint p = Mid(look.lines[bit], look.originX, look.originY);
                const bool lit = (byte >> bit) & 1;
                EXPECT_TRUE(lit ? IsLitRed(img, p.x, p.y) : Near(img, p.x, p.y, unlit, 30))
                    << "variant " << v << " byte " << int(byte) << " bit " << bit << " " << PixelText(img, p.x, p.y);
            }
        }
    }
}

TEST_F(DeviceWindows, HexDisplayDrawsBothNibbles) {
    auto* hex = ConnectWindow<IosimHexdisplay>(IOSIM_HEXDISPLAY, "outFC", 0xFC, IOSIM_KIND_OUT);
    ASSERT_NE(hex, nullptr);
    ASSERT_TRUE(WaitShown(hex));
    // 0x9B puts the high nibble 9 on digit 0 and the low nibble B on digit 1.
    Write(0xFC, IOSIM_KIND_OUT, 0x9B);
    const wxImage img = RenderCanvas(hex->canvas);
    const wxColour unlit(230, 220, 215);
    const unsigned want[2] = {HexdisplaySegments(9), HexdisplaySegments(0xB)};
    for (int d = 0; d < 2; ++d) {
        for (int s = 0; s < 7; ++s) {
            const wxPoint p = Mid(hexdisplaySegmentLines[s], kHexdisplayDigitX[d], kHexdisplayDigitY);
            // Bit s of HexdisplaySegments' result says whether segment s of that digit is lit.
            const bool lit = (want[d] & (1u << s)) != 0;
            EXPECT_TRUE(lit ? IsLitRed(img, p.x, p.y) : Near(img, p.x, p.y, unlit, 30))
                << "digit " << d << " segment " << s << " " << PixelText(img, p.x, p.y);
        }
    }
    unsigned char v = 0;
    // Reading this output-only display through InputSim still yields one byte, and that byte is
    // 0xFF.
    EXPECT_EQ(InputSim(HasConnection(0xFC, IOSIM_KIND_OUT), 0, 1, &v), 1);
    EXPECT_EQ(v, 0xFF);
}

TEST_F(DeviceWindows, KeypadTakesMouseClicks) {
    auto* pad = ConnectWindow<IosimKeypad>(IOSIM_KEYPAD, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(pad, nullptr);
    pad->Move(20, 20);
    ASSERT_TRUE(WaitShown(pad));
    // After this write, with no key down, the status reads 0.
    Write(0xFB, IOSIM_KIND_PAIR, 0xF0);
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_PAIR), 0x00);
    ClickCentre(pad->canvas->keys[1][1]);  // 5
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_PAIR), 0x02);
    // The key is already down, so enabling the interrupt from the menu makes it pending at once.
    EXPECT_EQ(IsIosimPendingIrq(), 0) << "the interrupt starts disabled";
    ChooseVariant(pad, ID_IRQ_ENABLE);
    EXPECT_EQ(IsIosimPendingIrq(), 1);
    const wxImage img = RenderCanvas(pad->canvas);
    // The key-down lamp is sampled at a fixed point of the default look's picture.
    EXPECT_TRUE(IsLitRed(img, 178, 74)) << "key-down lamp " << PixelText(img, 178, 74);

    ClickCentre(pad->canvas->keys[3][3]);  // D, row 4
    // Key D sits in row 4. After this write the status reads 0x08.
    Write(0xFB, IOSIM_KIND_PAIR, 0x80);
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_PAIR), 0x08);
    // Keys latch: the same key must be clicked again to release it.
    ClickCentre(pad->canvas->keys[3][3]);
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_PAIR), 0x00) << "a second click releases the key";
}

TEST_F(DeviceWindows, FlipFlopLeversAndTimer) {
    auto* ff = ConnectWindow<IosimFlipFlop>(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(ff, nullptr);
    ff->Move(20, 20);
    ASSERT_TRUE(WaitShown(ff));
    ClickCentre(ff->canvas->setFF0);
    // Status changes are awaited with RunUntil rather than read straight after the click.
    EXPECT_TRUE(RunUntil([] { return Read(0xFC, IOSIM_KIND_PAIR) == 0x09; }))
        << "status " << int(Read(0xFC, IOSIM_KIND_PAIR));
    // A set flip flop does not raise an interrupt while interrupts are disabled.
    EXPECT_EQ(IsIosimPendingIrq(), 0);
    ChooseVariant(ff, ID_IRQ_ENABLE);
    EXPECT_EQ(IsIosimPendingIrq(), 1);
    wxImage img = RenderCanvas(ff->canvas);
    EXPECT_TRUE(IsLitRed(img, 229, 91)) << PixelText(img, 229, 91);
    EXPECT_TRUE(IsLitRed(img, 314, 112)) << PixelText(img, 314, 112);
    EXPECT_FALSE(IsLitRed(img, 228, 115)) << PixelText(img, 228, 115);

    ClickCentre(ff->canvas->reset);
    EXPECT_TRUE(RunUntil([] { return Read(0xFC, IOSIM_KIND_PAIR) == 0x00; }));
    // Control bit 6 is set before the timer starts, so no tick can set FF2.
    Write(0xFB, IOSIM_KIND_PAIR, 0x40);
    ClickCentre(ff->canvas->timerLever);  // up: the timer runs, every 100 ms
    ASSERT_TRUE(RunUntil([ff] { return ff->model.timerOn; })) << "the timer lever did not go up";
    {
        // Two ticks of the running timer, each of which would set FF2.
        EventCounter ticks(wxEVT_TIMER, ff);
        ASSERT_TRUE(RunUntil([&] { return ticks.count >= 2; }));
    }
    EXPECT_EQ(Read(0xFC, IOSIM_KIND_PAIR), 0x00) << "FF2 held clear by control bit 6";
    // Clearing bit 6 lets the next tick set FF2, and the status then becomes 0x0C.
    Write(0xFB, IOSIM_KIND_PAIR, 0x00);
    EXPECT_TRUE(RunUntil([] { return Read(0xFC, IOSIM_KIND_PAIR) == 0x0C; }));
    ff->Close();
    // The pair connection was opened at 0xFB, yet the check at 0xFC shows its input half is gone
    // too.
    EXPECT_EQ(HasConnection(0xFC, IOSIM_KIND_PAIR), 0);
}

TEST_F(DeviceWindows, StepperShowsCoilsAndRotor) {
    auto* st = ConnectWindow<IosimStepper>(IOSIM_STEPPER, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(st, nullptr);
    ASSERT_TRUE(WaitShown(st));
    for (unsigned char b : {1, 5, 4, 6, 2, 10, 8, 9, 1, 5})  // nine steps: 90 degrees
        Write(0xFB, IOSIM_KIND_OUT, b);
    // Ten writes leave the position at 9. The first write only energises the starting coil and is
    // not counted as a step.
    EXPECT_EQ(st->model.position, 9);
    const wxImage img = RenderCanvas(st->canvas);
    for (const StepperLamp& lamp : stepperLamps) {
        // The last byte written was 5, so only the lamps for coil bits 0 and 2 should be lit.
        const bool on = (0x05 >> lamp.bit) & 1;
        EXPECT_EQ(img.GetRed(lamp.x, lamp.y) > 200 && img.GetGreen(lamp.x, lamp.y) < 180, on)
            << "coil bit " << lamp.bit << " " << PixelText(img, lamp.x, lamp.y);
    }
    // White 12 pixels below the rotor centre, and not 12 to the right, shows the rotor has turned
    // a quarter turn and now points down.
    EXPECT_TRUE(Near(img, kStepperRotorX, kStepperRotorY + 12, *wxWHITE, 30))
        << "the rotor points down " << PixelText(img, kStepperRotorX, kStepperRotorY + 12);
    EXPECT_FALSE(Near(img, kStepperRotorX + 12, kStepperRotorY, *wxWHITE, 30));
}

}  // namespace
