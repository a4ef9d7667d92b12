// The bus: which connection answers an access and what each device type is
// asked on a read, a write and an interrupt poll.
#include <gtest/gtest.h>

#include "tests/iosim/fake_device.h"
#include "iosim/iolinks.h"

namespace {

// Each test starts from a fresh FakeFactory. TearDown clears the installed factory, so no later
// test connects through these fakes.
class Bus : public ::testing::Test {
protected:
    void SetUp() override { FakeFactory::reset(); }
    void TearDown() override { SetIosimFactory(nullptr); }
};

// A pair connection (kind 8) at 0xFB answers at both 0xFB and 0xFC, but only for kind 8. Kinds 1
// and 2 miss there, as do the neighbours 0xFD and 0xFA.
TEST_F(Bus, LookupFindsTheConnectionOfTheWantedKind) {
    SimHandle pair = IosimConnect(IOSIM_KEYPAD, 0, "outFB/inFC", 0xFB, 8);
    struct Case {
        uint64_t address;
        uint32_t want;
        SimHandle expect;
    };
    for (const Case& c : {Case{0xFB, 8, pair}, Case{0xFC, 8, pair}, Case{0xFC, 1, 0}, Case{0xFB, 2, 0},
                          Case{0xFD, 8, 0}, Case{0xFA, 8, 0}})
        EXPECT_EQ(HasConnection(c.address, c.want), c.expect) << std::hex << c.address << " " << c.want;

    // Entries of other kinds coexist at the same addresses and are found by kind. Kind 2 at 0xFC
    // still misses, because the bar sits only at 0xFB.
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    SimHandle dil = IosimConnect(IOSIM_SWITCH8, 0, "inFC", 0xFC, 1);
    EXPECT_EQ(HasConnection(0xFB, 2), bar);
    EXPECT_EQ(HasConnection(0xFC, 1), dil);
    EXPECT_EQ(HasConnection(0xFC, 8), pair);
    EXPECT_EQ(HasConnection(0xFC, 2), 0);
}

// With a registered mask of 0x10002, high bits count only when the caller asks for some. So
// 0x20002 misses on its high bit, 2 matches through its low bit, and 0x10000 misses because it
// shares no low kind bit.
TEST_F(Bus, HighBitsOfTheKindMustAgreeWhenAsked) {
    SimHandle h = IosimConnect(IOSIM_BAR8, 0, "x", 0x40, 0x10002);
    EXPECT_EQ(HasConnection(0x40, 0x20002), 0);
    EXPECT_EQ(HasConnection(0x40, 0x10002), h);
    EXPECT_EQ(HasConnection(0x40, 2), h) << "no high bits wanted";
    EXPECT_EQ(HasConnection(0x40, 0x10000), 0) << "no low kind bit in common";

    SimHandle any = IosimConnect(IOSIM_BAR8, 0, "y", 0x80, 0);
    EXPECT_EQ(HasConnection(0x80, 0x12345), any) << "mask 0 fits every kind";
}

// Two entries at the same address and kind: the one connected first keeps answering.
TEST_F(Bus, TheLowestMatchingEntryAnswers) {
    SimHandle first = IosimConnect(IOSIM_BAR8, 0, "a", 0xFB, 2);
    IosimConnect(IOSIM_HEXDISPLAY, 0, "b", 0xFB, 2);
    EXPECT_EQ(HasConnection(0xFB, 2), first);
}

// One row per device type. Output-only types read 0xFF without consulting the device. Types with
// readsDevice return the fake's value (0x5A) after one device read. Only getsWrites types see the
// write, and only terminal, keypad and stepper repaint after it.
TEST_F(Bus, EachTypeIsAskedAsItsRulesSay) {
    struct Case {
        int type;
        int read;  // -1: no value produced
        bool readsDevice;
        bool getsWrites;
        int repaints;  // after one write
    } cases[] = {
        {IOSIM_BAR8, 0xFF, false, true, 0},       {IOSIM_SWITCH8, 0x5A, true, false, 0},
        {IOSIM_HEXDISPLAY, 0xFF, false, true, 0}, {IOSIM_7SEG, 0xFF, false, true, 0},
        {IOSIM_FLIPFLOP, 0x5A, true, true, 0},    {IOSIM_CONSOLE, 0x5A, true, true, 1},
        {IOSIM_KEYPAD, 0x5A, true, true, 1},      {IOSIM_STEPPER, 0x5A, true, true, 1},
    };
    for (const Case& c : cases) {
        // Every case uses the same slot, so the CloseSim at the end of the loop frees it for the
        // next type.
        SimHandle h = IosimConnect(c.type, 0, "slot", 0xFB, 2);
        ASSERT_NE(h, 0);
        FakeDevice* d = FakeFactory::device(h);
        unsigned char v = 0x11;
        EXPECT_EQ(InputSim(h, 0, 1, &v), 1) << c.type;
        EXPECT_EQ(v, c.read) << c.type;
        EXPECT_EQ(d->readOffsets.size(), c.readsDevice ? 1u : 0u) << c.type;
        // OutputSim takes the value 0x81 before the offset 0 and returns 0 on success.
        EXPECT_EQ(OutputSim(h, 0x81, 0, 1), 0);
        EXPECT_EQ(d->writes.size(), c.getsWrites ? 1u : 0u) << c.type;
        EXPECT_EQ(d->repaints, c.repaints) << c.type;
        CloseSim(h);
    }
}

// Without a waiting key, the terminal returns 0, leaves the caller's byte at 0x77 and never asks
// the device for a read. Once a key waits, one byte comes through.
TEST_F(Bus, TerminalWithoutAKeyProducesNothing) {
    SimHandle h = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
    FakeDevice* d = FakeFactory::device(h);
    d->keyWaiting = false;
    unsigned char v = 0x77;
    EXPECT_EQ(InputSim(h, 0, 1, &v), 0);
    EXPECT_EQ(v, 0x77);
    EXPECT_TRUE(d->readOffsets.empty());

    d->keyWaiting = true;
    d->readValue = 'k';
    EXPECT_EQ(InputSim(h, 0, 1, &v), 1);
    EXPECT_EQ(v, 'k');
}

// Offset 1 from the caller reaches the keypad unchanged, both as the read offset and as the second
// field of the recorded write.
TEST_F(Bus, KeypadGetsTheCallersOffset) {
    SimHandle h = IosimConnect(IOSIM_KEYPAD, 0, "outFB/inFC", 0xFB, 8);
    FakeDevice* d = FakeFactory::device(h);
    unsigned char v;
    InputSim(h, 1, 1, &v);
    OutputSim(h, 0x10, 1, 1);
    ASSERT_EQ(d->readOffsets.size(), 1u);
    EXPECT_EQ(d->readOffsets[0], 1);
    ASSERT_EQ(d->writes.size(), 1u);
    EXPECT_EQ(d->writes[0].second, 1);
}

// Each handle here names no connected device: null, out of range, freed, or taken without a
// device. Every call on them returns 0 and leaves the output byte alone. The bar's raised irq must
// not leak into any of these answers.
TEST_F(Bus, HandlesThatNameNoEntryDoNothing) {
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    FakeDevice* d = FakeFactory::device(bar);
    d->irq = 1;
    SimHandle freed = IosimConnect(IOSIM_KEYPAD, 0, "outFB/inFC", 0xFB, 8);
    CloseSim(freed);
    SimHandle bare = GetSimHandle(nullptr);  // taken, no device

    for (unsigned h : {0u, 101u, 0xFFFFu, unsigned(freed), unsigned(bare)}) {
        const SimHandle sh = static_cast<SimHandle>(h);
        unsigned char v = 0x33;
        EXPECT_EQ(InputSim(sh, 0, 1, &v), 0) << h;
        EXPECT_EQ(v, 0x33) << h;
        EXPECT_EQ(OutputSim(sh, 1, 0, 1), 0) << h;
        EXPECT_EQ(IsIosimDeviceIrq(static_cast<unsigned short>(h)), 0) << h;
        EXPECT_EQ(CloseSim(sh), 0) << h;
        EXPECT_EQ(SetDeviceOption(sh, 1), 0) << h;
        if (h != bare) {
            EXPECT_EQ(getTypeFromSimHandle(sh), 0) << h;
        }
    }
    // A live handle with a null destination still produces nothing.
    EXPECT_EQ(InputSim(bar, 0, 1, nullptr), 0) << "no place for the value";
    EXPECT_TRUE(d->writes.empty());
}

// The bar's irq is set, yet irqAsks stays 0: for that type the bus never polls the device at all.
TEST_F(Bus, OnlyFlipFlopsAndKeypadsRequestInterrupts) {
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    FakeFactory::device(bar)->irq = 1;
    EXPECT_EQ(IsIosimDeviceIrq(bar), 0);
    EXPECT_EQ(IsIosimPendingIrq(), 0);
    EXPECT_EQ(FakeFactory::device(bar)->irqAsks, 0);

    for (int type : {IOSIM_FLIPFLOP, IOSIM_KEYPAD}) {
        SimHandle h = IosimConnect(type, 0, "outFB/inFC", 0xFB, 8);
        FakeDevice* d = FakeFactory::device(h);
        EXPECT_EQ(IsIosimPendingIrq(), 0) << type;
        // Any nonzero device irq, here 7, is reported as 1, both for the handle and in the global
        // pending check.
        d->irq = 7;
        EXPECT_EQ(IsIosimDeviceIrq(h), 1) << type;
        EXPECT_EQ(IsIosimPendingIrq(), 1) << type;
        EXPECT_TRUE(d->writes.empty() && d->readOffsets.empty()) << "asking changes nothing";
        CloseSim(h);
    }
}

}  // namespace
