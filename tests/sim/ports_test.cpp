// Memory with the two ports, the interrupt poll, the terminal acknowledge
// and register access by number.
#include <gtest/gtest.h>

#include "tests/iosim/fake_device.h"
#include "tests/sim/machine.h"

namespace {

// Resets the core and the fake device factory for each test. TearDown clears the iosim factory
// again.
class Ports : public ::testing::Test {
protected:
    void SetUp() override {
        resetCore();
        FakeFactory::reset();
    }
    void TearDown() override { SetIosimFactory(nullptr); }
    // Opens a device through IosimConnect, finds the fake behind the handle, and sets the byte it
    // answers on reads.
    static FakeDevice* connect(int type, const char* slot, uint8_t address, int mask, unsigned char answer) {
        SimHandle h = IosimConnect(type, 0, slot, address, mask);
        FakeDevice* d = FakeFactory::device(h);
        d->readValue = answer;
        return d;
    }
};

// FB and FC act as ports. A write goes to an output latch read back through getOutportValue, a
// read returns 0 when no input device is present, and the byte in the memory array is neither
// changed nor returned. FA is ordinary memory, so its latch reads 0.
TEST_F(Ports, PortsNeverShowTheStoredBytes) {
    tavro.mainmem.cont[TAVRO_PORT_FB] = 0x12;
    tavro.mainmem.cont[TAVRO_PORT_FC] = 0x34;
    setMemory(TAVRO_PORT_FB, 0x56, &tavro);
    setMemory(TAVRO_PORT_FC, 0x78, &tavro);
    EXPECT_EQ(getMemory(TAVRO_PORT_FB, &tavro), 0);
    EXPECT_EQ(getMemory(TAVRO_PORT_FC, &tavro), 0);
    EXPECT_EQ(tavro.mainmem.cont[TAVRO_PORT_FB], 0x12);
    EXPECT_EQ(getOutportValue(TAVRO_PORT_FB), 0x56);
    EXPECT_EQ(getOutportValue(TAVRO_PORT_FC), 0x78);
    EXPECT_EQ(getOutportValue(0xFA), 0);

    clearMemory(&tavro);
    EXPECT_EQ(tavro.mainmem.cont[TAVRO_PORT_FB], 0);
    EXPECT_EQ(outFB, 0x56) << "the latches keep their values";
}

// A device in the "outFB/inFC" slot answers only at FC. Once an "inFC" device is connected it
// answers FC instead, so the pair's read count stays at 1. An "inFB" device answers FB.
TEST_F(Ports, ReadsPreferAnInputDeviceOverThePair) {
    FakeDevice* pair = connect(IOSIM_KEYPAD, "outFB/inFC", 0xFB, 8, 0x0C);
    EXPECT_EQ(getMemory(TAVRO_PORT_FB, &tavro), 0) << "a pair is not read at FB";
    EXPECT_EQ(getMemory(TAVRO_PORT_FC, &tavro), 0x0C);
    FakeDevice* dil = connect(IOSIM_SWITCH8, "inFC", 0xFC, 1, 0xC3);
    EXPECT_EQ(getMemory(TAVRO_PORT_FC, &tavro), 0xC3);
    EXPECT_EQ(pair->readOffsets.size(), 1u);
    EXPECT_EQ(dil->readOffsets.size(), 1u);
    connect(IOSIM_SWITCH8, "inFB", 0xFB, 1, 0x3B);
    EXPECT_EQ(getMemory(TAVRO_PORT_FB, &tavro), 0x3B);
}

// A write at FB reaches both the "outFB" device and the pair. A write at FC reaches only the
// "outFC" device, even though the write goes through tavrodp.
TEST_F(Ports, WritesAtFBReachTheOutputDeviceAndThePair) {
    FakeDevice* bar = connect(IOSIM_BAR8, "outFB", 0xFB, 2, 0);
    FakeDevice* pair = connect(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, 8, 0);
    FakeDevice* seg = connect(IOSIM_7SEG, "outFC", 0xFC, 2, 0);
    setMemory(TAVRO_PORT_FB, 0x81, &tavrodp);
    setMemory(TAVRO_PORT_FC, 0x3F, &tavrodp);
    ASSERT_EQ(bar->writes.size(), 1u);
    ASSERT_EQ(pair->writes.size(), 1u) << "a pair gets nothing at FC";
    ASSERT_EQ(seg->writes.size(), 1u);
    EXPECT_EQ(bar->writes[0].first, 0x81);
    EXPECT_EQ(pair->writes[0].first, 0x81);
    EXPECT_EQ(seg->writes[0].first, 0x3F);
    EXPECT_EQ(getOutportValue(TAVRO_PORT_FB), 0x81) << "latches are shared by all records";
}

// The program reads 0xA5 from the switches, complements it to 0x5A and stores it at FC, giving one
// write to the bar graph.
TEST_F(Ports, AProgramReadsSwitchesAndLightsTheBarGraph) {
    connect(IOSIM_SWITCH8, "inFB", 0xFB, 1, 0xA5);
    FakeDevice* bar = connect(IOSIM_BAR8, "outFC", 0xFC, 2, 0);
    Visible v;
    v.apply("M10=F1 M11=FB M12=0A M13=E1 M14=FC");  // LDA $FB; COMA; STA $FC
    put(v);
    doStepInstruction();
    doStepInstruction();
    doStepInstruction();
    ASSERT_EQ(bar->writes.size(), 1u);
    EXPECT_EQ(bar->writes[0].first, 0x5A);
}

// The console answers 'k' to LDA. After the instruction, the core writes 0 to it once as an
// acknowledge and the console repaints once.
TEST_F(Ports, TerminalKeyIsDroppedOnceAfterTheSecondReadOfAState) {
    FakeDevice* term = connect(IOSIM_CONSOLE, "outFB/inFC", 0xFB, 8, 'k');
    Visible v;
    v.apply("M10=F1 M11=FC");  // LDA $FC
    put(v);
    doStepInstruction();
    EXPECT_EQ(get().a, 'k');
    ASSERT_EQ(term->writes.size(), 1u);
    EXPECT_EQ(term->writes[0].first, 0) << "the acknowledge";
    EXPECT_EQ(term->repaints, 1);

    // Reads by the monitor or the panel (no state reading FC) do not count.
    term->writes.clear();
    tavro.mainmem.mr = 0;
    for (int i = 0; i < 3; ++i) getMemory(TAVRO_PORT_FC, &tavro);
    EXPECT_TRUE(term->writes.empty());

    term->keyWaiting = false;
    tavro.regPC.cval = 0x10;
    doStepInstruction();
    EXPECT_EQ(get().a, 0) << "no key reads 0";
}

// A flip-flop's irq is sampled on a read through any DATAPATH record and sets the shared latch.
// Dropping the device's irq leaves the latch set; only clearTavroIrq clears it. A keypad's irq is
// not sampled on reads.
TEST_F(Ports, AnyReadLatchesAFlipFlopRequest) {
    FakeDevice* ff = connect(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, 8, 0);
    ff->irq = 1;
    DATAPATH exercise{};
    getMemory(0x20, &exercise);
    EXPECT_EQ(isTavroIrq(), 1);
    ff->irq = 0;
    getMemory(0x20, &exercise);
    EXPECT_EQ(isTavroIrq(), 1) << "a set latch is left alone";
    clearTavroIrq();
    EXPECT_EQ(isTavroIrq(), 0);

    // Only the flip-flops are polled on reads.
    CloseSim(GetSimHandle(ff));
    FakeDevice* kp = connect(IOSIM_KEYPAD, "outFB/inFC", 0xFB, 8, 0);
    kp->irq = 1;
    getMemory(0x20, &exercise);
    EXPECT_EQ(isTavroIrq(), 0);
}

// Numbers 1, 2, 3, 5, 6 and 7 reach PC, SP, X, A, B and Y in both tavro and a given record. Number
// 4 keeps only five bits, so 0xFF reads back 0x1F. Other numbers read 0 and write nothing, which
// the whole-record compare checks.
TEST_F(Ports, RegistersByNumber) {
    struct Case {
        int number;
        REGTYPE DATAPATH::*reg;
    } cases[] = {
        {1, &DATAPATH::regPC}, {2, &DATAPATH::regSP}, {3, &DATAPATH::regX},
        {5, &DATAPATH::regA},  {6, &DATAPATH::regB},  {7, &DATAPATH::regY},
    };
    for (const Case& c : cases) {
        setRegisterContents(c.number, 0xE7);
        // cval is a char, so it is cast to uint8_t to compare 0xE7 as 231 rather than as a
        // negative value.
        EXPECT_EQ(static_cast<uint8_t>((tavro.*c.reg).cval), 0xE7) << c.number;
        EXPECT_EQ(getRegisterContents(c.number), 0xE7) << c.number;
        setRegVal(&tavrodp, c.number, 0x5E);
        EXPECT_EQ(static_cast<uint8_t>((tavrodp.*c.reg).cval), 0x5E) << c.number;
    }
    setRegisterContents(4, 0xFF);
    EXPECT_EQ(getRegisterContents(4), 0x1F);
    const DATAPATH before = tavro;
    for (int n : {0, 8, -1, 100}) {
        setRegisterContents(n, 0x99);
        EXPECT_EQ(getRegisterContents(n), 0) << n;
    }
    EXPECT_EQ(std::memcmp(&before, &tavro, sizeof tavro), 0);
}

}  // namespace
