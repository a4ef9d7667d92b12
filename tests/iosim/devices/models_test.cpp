// The device models driven through the bus, as the core drives them.
#include <gtest/gtest.h>

#include <string>

#include "tests/iosim/devices/model_devices.h"
#include "iosim/devices/models/looks.h"

namespace {

// Each test starts from an empty registry whose devices are models; TearDown reinitialises the
// simulator so no connection outlives the test.
class DeviceBus : public ::testing::Test {
protected:
    void SetUp() override { ResetModelBus(); }
    void TearDown() override { InitIosimulator(); }
};

// Names the lit segments in bit order, bit 0 being a and bit 7 dp, so 0x06 gives "bc".
std::string SegmentNames(unsigned lit) {
    static const char* const names[SEG_COUNT] = {"a", "b", "c", "d", "e", "f", "g", "dp"};
    std::string s;
    for (int i = 0; i < SEG_COUNT; ++i)
        if (lit & (1u << i)) s += names[i];
    return s;
}

TEST_F(DeviceBus, BarGraphLatchesWritesAndRepaintsOnlyOnChange) {
    auto* bar = Connect<Bar8Device>(IOSIM_BAR8, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(bar, nullptr);
    // A fresh bar already holds 0x00, so this write changes nothing and repaints nothing; the
    // second 0x81 repeats the value and adds no repaint either.
    WritePort(0xFB, 0x00);
    EXPECT_EQ(bar->lampRepaints, 0) << "a fresh bar graph is dark; 0x00 changes nothing";
    WritePort(0xFB, 0x81);
    WritePort(0xFB, 0x81);
    EXPECT_EQ(bar->lampRepaints, 1);
    EXPECT_EQ(bar->model.value, 0x81);
    // LampLit(i) follows bit i, so 0x81 lights only lamps 0 and 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bar->model.LampLit(i), i == 0 || i == 7) << "lamp " << i;
    EXPECT_EQ(bar->repaints, 0) << "the bus adds no repaint for a bar graph";

    unsigned char v = 0;
    // Asked through its output handle the bar answers 0xFF; ReadPort never reaches it, since it
    // looks for input devices, and for a pair only at 0xFC.
    EXPECT_EQ(InputSim(HasConnection(0xFB, IOSIM_KIND_OUT), 0, 1, &v), 1);
    EXPECT_EQ(v, 0xFF) << "a bar graph's port reads 0xFF";
    EXPECT_EQ(ReadPort(0xFB), 0) << "the core's read of 0xFB asks only input devices";
}

TEST_F(DeviceBus, VariantsOutsideTheThreeLooksAreKlv) {
    // Options 7, -1 and 3 all fall outside the three looks and become KLV; the address comparisons
    // below show the look lookups return the KLV object itself for such values.
    auto* bar = Connect<Bar8Device>(IOSIM_BAR8, "outFB", 0xFB, IOSIM_KIND_OUT, 7);
    auto* seg = Connect<SevenSegDevice>(IOSIM_7SEG, "outFC", 0xFC, IOSIM_KIND_OUT, -1);
    auto* dil = Connect<Switch8Device>(IOSIM_SWITCH8, "inFC", 0xFC, IOSIM_KIND_IN, 3);
    ASSERT_TRUE(bar && seg && dil);
    EXPECT_EQ(bar->model.variant, IOSIM_KLV);
    EXPECT_EQ(seg->model.variant, IOSIM_KLV);
    EXPECT_EQ(dil->model.variant, IOSIM_KLV);
    // SetDeviceOption reaches the model's SetOption after connection.
    SetDeviceOption(HasConnection(0xFB, IOSIM_KIND_OUT), IOSIM_HWQ);
    EXPECT_EQ(bar->model.variant, IOSIM_HWQ);
    EXPECT_EQ(&Bar8LookFor(99), &Bar8LookFor(IOSIM_KLV));
    EXPECT_EQ(&SevenSegLookFor(-3), &SevenSegLookFor(IOSIM_KLV));
    EXPECT_EQ(&Switch8LookFor(3), &Switch8LookFor(IOSIM_KLV));
}

TEST_F(DeviceBus, DilSwitchesAnswerReadsAndIgnoreWrites) {
    auto* dil = Connect<Switch8Device>(IOSIM_SWITCH8, "inFC", 0xFC, IOSIM_KIND_IN);
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(ReadPort(0xFC), 0x00);
    // on[i] is bit i, so on[7] reads 0x80 and on[0] reads 0x01.
    dil->model.on[7] = true;
    EXPECT_EQ(ReadPort(0xFC), 0x80) << "leftmost switch";
    dil->model.on[7] = false;
    dil->model.on[0] = true;
    EXPECT_EQ(ReadPort(0xFC), 0x01) << "rightmost switch";
    dil->model.on[5] = true;
    // Writes through the port and straight to the input handle are both ignored, so on[0] and
    // on[5] still read 0x01 + 0x20 = 0x21.
    WritePort(0xFC, 0xFF);
    OutputSim(HasConnection(0xFC, IOSIM_KIND_IN), 0xAA, 0, 1);
    EXPECT_EQ(ReadPort(0xFC), 0x21);
    EXPECT_EQ(ReadPort(0xFB), 0x00) << "nothing at inFB";
}

TEST_F(DeviceBus, HexDisplayShowsEachWrittenByte) {
    auto* hex = Connect<HexdisplayDevice>(IOSIM_HEXDISPLAY, "outFC", 0xFC, IOSIM_KIND_OUT);
    ASSERT_NE(hex, nullptr);
    // A fresh display holds 0, whose high nibble lights abcdef.
    EXPECT_EQ(SegmentNames(HexdisplaySegments(hex->model.HighNibble())), "abcdef") << "starts as 00";
    // 0x9B splits into high nibble 9 and low nibble B.
    WritePort(0xFC, 0x9B);
    EXPECT_EQ(SegmentNames(HexdisplaySegments(hex->model.HighNibble())), "abcfg") << "9 has no bottom bar";
    EXPECT_EQ(SegmentNames(HexdisplaySegments(hex->model.LowNibble())), "cdefg") << "lower-case b";

    const struct {
        unsigned char nibble;
        const char* lit;
    } font[] = {{1, "bc"},     {6, "acdefg"},  {7, "abc"},    {0xA, "abcefg"},
                {0xC, "adef"}, {0xD, "bcdeg"}, {0xF, "aefg"}, {16, ""}};
    // Nibble 16 lies outside 0 to F and lights no segment.
    for (const auto& f : font)
        EXPECT_EQ(SegmentNames(HexdisplaySegments(f.nibble)), f.lit) << "nibble " << int(f.nibble);
}

TEST_F(DeviceBus, SevenSegmentWiringPerLook) {
    auto* seg = Connect<SevenSegDevice>(IOSIM_7SEG, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->model.LitSegments(), 0u) << "a fresh display is dark";
    const struct {
        int variant;
        unsigned char byte;
        const char* lit;
    } cases[] = {
        {IOSIM_KLV, 0x3F, "abcdef"}, {IOSIM_PQ4, 0x3F, "abcefg"}, {IOSIM_HWQ, 0x3F, "abcdef"}, {IOSIM_KLV, 0x06, "bc"},
        {IOSIM_PQ4, 0x06, "bf"},     {IOSIM_HWQ, 0x06, "bc"},     {IOSIM_KLV, 0x80, "dp"},     {IOSIM_PQ4, 0x80, "dp"},
        {IOSIM_HWQ, 0x80, "dp"},     {IOSIM_PQ4, 0x48, "dg"},     {IOSIM_PQ4, 0x30, "ce"},
    };
    // The cases run in order on one device, the option switched before each write; in PQ4, 0x06
    // lights b and f where KLV and HWQ light b and c.
    const SimHandle h = HasConnection(0xFB, IOSIM_KIND_OUT);
    for (const auto& c : cases) {
        SetDeviceOption(h, c.variant);
        WritePort(0xFB, c.byte);
        EXPECT_EQ(SegmentNames(seg->model.LitSegments()), c.lit)
            << "variant " << c.variant << " byte " << std::hex << int(c.byte);
    }
    // The same lines in KLV and PQ4, wired to other bits.
    const SevenSegLook& klv = SevenSegLookFor(IOSIM_KLV);
    const SevenSegLook& pq4 = SevenSegLookFor(IOSIM_PQ4);
    // pq4.wiring[bit] names the KLV line that PQ4 draws for that bit, so each pair must have the
    // same end points.
    for (int bit = 0; bit < 8; ++bit) {
        const IosimLine& l = pq4.lines[bit];
        const IosimLine& k = klv.lines[pq4.wiring[bit]];
        EXPECT_TRUE(l.x1 == k.x1 && l.y1 == k.y1 && l.x2 == k.x2 && l.y2 == k.y2) << "PQ4 bit " << bit;
    }
}

TEST_F(DeviceBus, FlipFlopsSetResetAndRequest) {
    auto* ff = Connect<FlipFlopDevice>(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(ff, nullptr);
    FlipFlopModel& m = ff->model;

    // Reads show FF0 to FF2 in bits 0 to 2 and the request in bit 3, so setting FF0 reads 0x01 +
    // 0x08 = 0x09.
    m.PressSet(0);
    EXPECT_EQ(ReadPort(0xFC), 0x09);
    EXPECT_EQ(IsIosimPendingIrq(), 0) << "the interrupt enable starts off";
    EXPECT_TRUE(m.request) << "the request lamp lights anyway";
    m.irqEnable = true;
    EXPECT_EQ(IsIosimPendingIrq(), 1);
    EXPECT_EQ(ReadPort(0xFC), 0x09) << "asking for the interrupt changes nothing";

    // 0x10 clears FF0 and the request and keeps FF0 clear while bit 4 stays set; FF1 can still be
    // set, reading 0x02 + 0x08 = 0x0A.
    WritePort(0xFB, 0x10);
    EXPECT_EQ(ReadPort(0xFC), 0x00);
    EXPECT_EQ(IsIosimPendingIrq(), 0);
    m.PressSet(0);
    EXPECT_EQ(ReadPort(0xFC), 0x00) << "held clear while control bit 4 is set";
    m.PressSet(1);
    EXPECT_EQ(ReadPort(0xFC), 0x0A) << "bit 4 holds FF0 only";
    // Writing 0x00 lifts the hold, so FF0 joins FF1 and the read is 0x0B.
    WritePort(0xFB, 0x00);
    m.PressSet(0);
    EXPECT_EQ(ReadPort(0xFC), 0x0B) << "0x00 releases the hold";

    // With the timer firing every tick, Tick sets FF2, so all three plus the request read 0x0F.
    m.SetLevers(true, false);  // timer on, every tick
    EXPECT_TRUE(m.Tick());
    EXPECT_EQ(ReadPort(0xFC), 0x0F);
    // 0x70 sets control bits 4, 5 and 6; bit 6 keeps FF2 clear, so the tick after it sets nothing.
    WritePort(0xFB, 0x70);
    EXPECT_EQ(ReadPort(0xFC), 0x00) << "0x70 clears all three and the request";
    EXPECT_FALSE(m.request);
    EXPECT_FALSE(m.Tick()) << "FF2 held clear by control bit 6";
    EXPECT_EQ(ReadPort(0xFC), 0x00);

    // PressReset zeroes the control word, so FF0 can be set again.
    m.PressReset();
    EXPECT_EQ(m.control, 0) << "reset releases every hold";
    m.PressSet(0);
    EXPECT_EQ(ReadPort(0xFC), 0x09);
}

TEST_F(DeviceBus, FlipFlopTimerRates) {
    FlipFlopModel m;
    // With the timer lever down, thirty ticks leave tickCount at 0.
    m.SetLevers(false, true);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(m.Tick());
    EXPECT_EQ(m.tickCount, 0) << "the count stands still while the timer lever is down";

    // With the rate lever up the first set comes on the tenth tick; 0x0C is FF2 plus the request.
    m.SetLevers(true, true);  // rate lever up: once a second
    int firstSet = 0;
    for (int i = 1; i <= 10 && !firstSet; ++i)
        if (m.Tick()) firstSet = i;
    EXPECT_EQ(firstSet, 10);
    EXPECT_EQ(m.Input(), 0x0C);
    EXPECT_EQ(m.Input() & 0xF0, 0) << "bits 4 to 7 always read 0";
}

TEST_F(DeviceBus, FlipFlopRequestReachesTheCoreLatch) {
    // The core polls the pair at 0xFC on memory reads; what it polls is
    // IsIosimDeviceIrq of type 5.
    auto* ff = Connect<FlipFlopDevice>(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(ff, nullptr);
    // The pair connected at 0xFB is found by its input address 0xFC.
    const SimHandle pair = HasConnection(0xFC, IOSIM_KIND_PAIR);
    EXPECT_EQ(getTypeFromSimHandle(pair), IOSIM_FLIPFLOP);
    ff->model.irqEnable = true;
    // With interrupts enabled but no flip-flop set there is no request; setting FF1 raises it.
    EXPECT_EQ(IsIosimDeviceIrq(pair), 0);
    ff->model.PressSet(1);
    EXPECT_EQ(IsIosimDeviceIrq(pair), 1);
}

TEST_F(DeviceBus, KeypadMatrixScan) {
    struct Key {
        int row, col;
    };
    // Row select is the high nibble, bit 4 for the first row up to bit 7 for the fourth; the code
    // sets bit c for each held key in column c of a selected row. With 0xC0 and keys (2,2), (3,1)
    // and (0,3) that gives 0x04 | 0x02 = 0x06, since row 0 is not selected.
    const struct {
        const char* name;
        unsigned char select;
        std::vector<Key> held;
        unsigned char code;
    } cases[] = {
        {"no row selected", 0x00, {{0, 0}, {1, 1}, {3, 3}}, 0x00},
        {"all rows, 5 held", 0xF0, {{1, 1}}, 0x02},
        {"row 1, 1 and A", 0x10, {{0, 0}, {0, 3}}, 0x09},
        {"row 1, 4 held", 0x10, {{1, 0}}, 0x00},
        {"low bits ignored", 0x1F, {{0, 0}, {2, 1}}, 0x01},
        {"rows 3 and 4", 0xC0, {{2, 2}, {3, 1}, {0, 3}}, 0x06},
        {"row 4, star and hash", 0x80, {{3, 0}, {3, 2}}, 0x05},
    };
    // Each case resets the bus and connects a fresh keypad so no held key carries over.
    for (const auto& c : cases) {
        ResetModelBus();
        auto* pad = Connect<KeypadDevice>(IOSIM_KEYPAD, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
        ASSERT_NE(pad, nullptr);
        for (const Key& k : c.held) pad->model.keys[k.row][k.col] = true;
        WritePort(0xFB, c.select);
        EXPECT_EQ(ReadPort(0xFC), c.code) << c.name;
        EXPECT_EQ(IsIosimPendingIrq(), 0) << c.name << ": interrupt disabled at connection";
        // Enabling interrupts raises a request only when the last scan found a key.
        pad->model.SetIrqEnable(true);
        EXPECT_EQ(IsIosimPendingIrq(), c.code != 0 ? 1 : 0) << c.name;
        // The one WritePort repaints the pair once; the ReadPort adds no repaint.
        EXPECT_EQ(pad->repaints, 1) << c.name << ": the bus repaints after the write";
    }
}

TEST_F(DeviceBus, KeypadRequestChangesOnlyAtAPortAccess) {
    // Option 1 is passed through as the keypad's option word.
    auto* pad = Connect<KeypadDevice>(IOSIM_KEYPAD, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR, 1);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->model.option, 1) << "the connection option is the option word";
    // 0x20 selects the second row; the key is pressed after that write, so there is no request
    // until the read scans it and finds column 2, 0x04.
    WritePort(0xFB, 0x20);
    pad->model.keys[1][2] = true;
    EXPECT_EQ(IsIosimPendingIrq(), 0) << "no scan yet";
    EXPECT_EQ(ReadPort(0xFC), 0x04);
    EXPECT_EQ(IsIosimPendingIrq(), 1);
    // Releasing the key leaves the request until the next write rescans the row.
    pad->model.keys[1][2] = false;
    EXPECT_EQ(IsIosimPendingIrq(), 1) << "still the last scan";
    WritePort(0xFB, 0x20);
    EXPECT_EQ(IsIosimPendingIrq(), 0);
}

TEST(ConsoleKeys, KeyCodes) {
    const struct {
        const char* name;
        int k;
        bool ctrl, alt, shift;
        int code;
    } cases[] = {
        {"A", 'A', false, false, false, 0x61},      {"Shift A", 'A', false, false, true, 0x41},
        {"Ctrl C", 'C', true, false, false, 0x03},  {"Alt A", 'A', false, true, false, 0},
        {"Shift 1", '1', false, false, true, 0x21}, {"Shift 0", '0', false, false, true, 0x20},
        {"Shift ;", ';', false, false, true, 0x2B}, {"[", '[', false, false, false, 0x7B},
        {"Enter", 13, false, false, false, 13},     {"no character", 0, false, false, false, 0},
        {"Ctrl @", '@', true, false, false, 0},     {"Ctrl Alt A", 'A', true, true, false, 0x01},
        {"Shift /", '/', false, false, true, '/'},  {"digit", '7', false, false, false, '7'},
    };
    // Letters come out lower case unless shifted ('A' gives 0x61, Shift A 0x41); Ctrl gives the
    // control code (C gives 0x03); Alt alone gives 0, but Ctrl Alt A still gives 0x01; Shift
    // changes some digits and punctuation (1 to 0x21, ; to 0x2B) but leaves / as it is.
    for (const auto& c : cases) EXPECT_EQ(ConsoleKeyCode(c.k, c.ctrl, c.alt, c.shift), c.code) << c.name;
}

TEST_F(DeviceBus, TerminalKeyLatchAndAcknowledge) {
    auto* con = Connect<ConsoleDevice>(IOSIM_CONSOLE, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(con, nullptr);
    const SimHandle h = HasConnection(0xFC, IOSIM_KIND_PAIR);
    // v starts at 0x77 to show that InputSim leaves it untouched when no key waits.
    unsigned char v = 0x77;
    EXPECT_EQ(InputSim(h, 0, 1, &v), 0) << "no key waiting: no value";
    EXPECT_EQ(v, 0x77);
    EXPECT_EQ(ReadPort(0xFC), 0) << "the core reads 0";

    // Only the last key is latched, Shift making it an upper-case 'B'; reads leave it latched
    // until a write of 0 acknowledges it.
    con->model.KeyDown('A', false, false, false);
    con->model.KeyDown('B', false, false, true);
    EXPECT_EQ(ReadPort(0xFC), 'B') << "the second key replaces the first";
    EXPECT_EQ(ReadPort(0xFC), 'B') << "a read does not take the key";
    WritePort(0xFB, 0);
    EXPECT_EQ(InputSim(h, 0, 1, &v), 0) << "writing 0 acknowledges";
    EXPECT_TRUE(con->screen.text.empty()) << "the acknowledge shows nothing";
}

TEST_F(DeviceBus, TerminalOutput) {
    auto* con = Connect<ConsoleDevice>(IOSIM_CONSOLE, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(con, nullptr);
    // 72 and 105 are H and i; 13 shows nothing, 10 starts a new line, the two backspaces remove
    // the line end and then the i, and 0xE9 and 0xFF appear as the code points of the same value.
    for (unsigned char b : {72, 105, 13, 10, 8, 8, 0xE9, 0xFF}) WritePort(0xFB, b);
    EXPECT_EQ(con->screen.text, U"H\u00E9\u00FF") << "13 shows nothing; backspace removes the line end, then the i";
    // One repaint per write, 8 in all.
    EXPECT_EQ(con->repaints, 8) << "the bus repaints the page after every write";

    // A separate model and screen check backspace on an empty text.
    TextScreen empty;
    ConsoleModel m;
    m.Output(8, empty);
    EXPECT_TRUE(empty.text.empty()) << "backspace on an empty text does nothing";
}

TEST_F(DeviceBus, StepperHalfSteps) {
    // The half-step cycle is 1, 5, 4, 6, 2, 10, 8, 9; writing the next pattern adds one, the
    // previous one subtracts one, and a repeat, a skip, a value outside the cycle or the first
    // write to a fresh model only records the pattern. Position runs 0 to 360: 4, 5, 1, 5, 4 goes
    // 0, 359, 358, 359, 360.
    const struct {
        const char* name;
        std::vector<unsigned char> writes;
        int position;
    } cases[] = {
        {"full forward cycle from fresh", {1, 5, 4, 6, 2, 10, 8, 9}, 7},
        {"one step back wraps", {1, 9}, 359},
        {"repeats do not move", {1, 1, 1}, 0},
        {"skipping does not move", {1, 4}, 0},
        {"skip then adjacent", {1, 4, 6}, 1},
        {"high bits are outside the sequence", {1, 0x11, 5}, 0},
        {"wrap from 9 to 1", {8, 9, 1, 5}, 3},
        {"back and forth stays at 360, not 0", {4, 5, 1, 5, 4}, 360},
    };
    // Each case resets the bus; the last write is kept as the pattern, and every write repaints
    // once.
    for (const auto& c : cases) {
        ResetModelBus();
        auto* st = Connect<StepperDevice>(IOSIM_STEPPER, "outFB", 0xFB, IOSIM_KIND_OUT);
        ASSERT_NE(st, nullptr);
        for (unsigned char b : c.writes) WritePort(0xFB, b);
        EXPECT_EQ(st->model.position, c.position) << c.name;
        EXPECT_EQ(st->model.pattern, c.writes.back()) << c.name;
        EXPECT_EQ(st->repaints, static_cast<int>(c.writes.size())) << c.name;
    }
    const unsigned char seq[8] = {1, 5, 4, 6, 2, 10, 8, 9};
    StepperModel m;
    m.Output(seq[0]);
    // 360 forward steps reach 360, and step 361 folds to 1 rather than 0.
    for (int i = 1; i <= 360; ++i) m.Output(seq[i % 8]);
    EXPECT_EQ(m.position, 360);
    m.Output(seq[361 % 8]);
    EXPECT_EQ(m.position, 1) << "361 steps fold to 1";
    EXPECT_EQ(m.Input(), 0xFF);
}

TEST(StepperRotor, EndPoints) {
    const struct {
        int position, dx, dy;
    } cases[] = {{0, 20, 0}, {1, 19, 3}, {9, 0, 19}, {18, -19, 0}, {27, 0, -19}, {36, 19, 0}, {359, 19, -3}};
    // The rotor end turns a quarter every 9 positions: 9 gives +y, 18 gives -x, 27 gives -y, and
    // 36 is back on +x.
    for (const auto& c : cases) {
        int dx = 0, dy = 0;
        StepperRotorEnd(c.position, &dx, &dy);
        EXPECT_EQ(dx, c.dx) << "position " << c.position;
        EXPECT_EQ(dy, c.dy) << "position " << c.position;
    }
}

}  // namespace
