// Reset, clocking, instruction steps, interrupts and traps of tavro.
#include <gtest/gtest.h>

#include "tests/iosim/fake_device.h"
#include "tests/sim/machine.h"

namespace {

// Fresh core and fake devices for each test. v is written into tavro with put and read back with
// get.
class Stepping : public ::testing::Test {
protected:
    void SetUp() override {
        resetCore();
        FakeFactory::reset();
    }
    void TearDown() override { SetIosimFactory(nullptr); }
    Visible v;
};

TEST_F(Stepping, ResetSequenceLoadsThePcFromFFAndKeepsTheRest) {
    v.apply("MFF=42 A=11 X=22 Y=33 SP=44 CC=0F M50=99");
    put(v);
    tavro.type = 0;
    statusTavroIrq = 1;
    inException = 1;
    outFB = 7;
    outFC = 8;
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);

    EXPECT_EQ(doTavroResetSequense(), 0x42);
    const Visible got = get();
    EXPECT_EQ(got.pc, 0x42);
    EXPECT_EQ(got.cc, I_FLAG) << "I set, N Z V C cleared";
    EXPECT_EQ(got.a, 0x11);
    EXPECT_EQ(got.x, 0x22);
    EXPECT_EQ(got.y, 0x33);
    EXPECT_EQ(got.sp, 0x44);
    EXPECT_EQ(got.mem[0x50], 0x99);
    EXPECT_EQ(tavro.type, 2);
    EXPECT_EQ(tavro.Q, 3);
    EXPECT_EQ(static_cast<uint8_t>(tavro.memadd), 0x42);
    EXPECT_EQ(statusTavroIrq, 0);
    EXPECT_EQ(inException, 0);
    EXPECT_EQ(outFB, 0);
    EXPECT_EQ(outFC, 0);
    ASSERT_EQ(FakeFactory::device(bar)->writes.size(), 1u);
    EXPECT_EQ(FakeFactory::device(bar)->writes[0].first, 0);
}

// doTavroReset puts tavrodp in state 0. Three clocks pass reset states 0..2 into fetch state 3,
// with PC taken from the reset vector.
TEST_F(Stepping, ClockRunsResetStatesAndWrapsFrom15To3) {
    tavrodp.type = 1;
    tavrodp.mainmem.cont[TAVRO_RESET_VECTOR] = 0x20;
    doTavroReset(&tavrodp);
    EXPECT_EQ(tavrodp.Q, 0);
    doTavroClk(&tavrodp);
    doTavroClk(&tavrodp);
    EXPECT_EQ(tavrodp.Q, 2);
    doTavroClk(&tavrodp);
    EXPECT_EQ(tavrodp.Q, 3);
    EXPECT_EQ(tavrodp.regPC.cval, 0x20);

    // An opcode without microcode passes states 4..15 and wraps to 3.
    tavrodp.mainmem.cont[0x20] = 0xE0;
    // Twelve states from 4 to 15 plus the wrap into 3 make 13 clocks.
    int clocks = 0;
    do {
        doTavroClk(&tavrodp);
        ++clocks;
    } while (tavrodp.Q != 3);
    EXPECT_EQ(clocks, 13);

    // NF from the fetch state runs a whole instruction, not zero clocks.
    tavrodp.mainmem.cont[0x21] = 0x07;  // INCA
    // NF from state 3 runs the INCA at 0x21 to completion: A goes 0 to 1, PC ends at 0x22, and Q
    // is back at 3.
    doTavroNF(&tavrodp);
    EXPECT_EQ(tavrodp.Q, 3);
    EXPECT_EQ(tavrodp.regA.cval, 1);
    EXPECT_EQ(tavrodp.regPC.cval, 0x22);
}

// With a request latched, the step enters the handler at the vector in FD instead of running INCA.
// Five bytes are pushed (SP 0x80 to 0x7B), CC gains I (0x09 to 0x19), the latch clears and the
// exception flag sets. RTI restores everything, then INCA runs.
TEST_F(Stepping, InterruptIsTakenInsteadOfTheNextInstruction) {
    v.apply("MFD=60 M10=07 M60=44 A=0A X=0B Y=0C CC=09");  // INCA; handler RTI
    put(v);
    setTavroIrq();
    doStepInstruction();
    Visible got = get();
    EXPECT_EQ(got.pc, 0x60);
    EXPECT_EQ(got.a, 0x0A) << "no instruction ran";
    EXPECT_EQ(got.sp, 0x7B);
    // From SP upwards: CC, A, X, Y, PC.
    EXPECT_EQ(got.mem[0x7B], 0x09);
    EXPECT_EQ(got.mem[0x7C], 0x0A);
    EXPECT_EQ(got.mem[0x7D], 0x0B);
    EXPECT_EQ(got.mem[0x7E], 0x0C);
    EXPECT_EQ(got.mem[0x7F], 0x10);
    EXPECT_EQ(got.cc, 0x19);
    EXPECT_EQ(statusTavroIrq, 0);
    EXPECT_EQ(isTavroExecption(), 1);

    doStepInstruction();  // RTI
    got = get();
    EXPECT_EQ(got.pc, 0x10);
    EXPECT_EQ(got.cc, 0x09);
    EXPECT_EQ(got.sp, 0x80);
    EXPECT_EQ(isTavroExecption(), 0);
    doStepInstruction();  // the interrupted INCA
    EXPECT_EQ(get().a, 0x0B);
}

// CC=10 keeps the request waiting through the NOP. ANDCC #EF clears I, so the following step is
// taken as an interrupt and pushes PC 0x13.
TEST_F(Stepping, MaskedRequestStaysLatchedUntilIIsCleared) {
    v.apply("MFD=60 M10=00 M11=01 M12=EF M13=00 CC=10");  // NOP; ANDCC #EF; NOP
    put(v);
    setTavroIrq();
    doStepInstruction();
    EXPECT_EQ(get().pc, 0x11);
    EXPECT_EQ(isTavroIrq(), 1);
    doStepInstruction();  // ANDCC clears I
    EXPECT_EQ(get().pc, 0x13);
    doStepInstruction();
    EXPECT_EQ(get().pc, 0x60);
    EXPECT_EQ(get().mem[0x7F], 0x13);
    EXPECT_EQ(isTavroIrq(), 0);
}

TEST_F(Stepping, TheBusIsAskedOnlyWhileNothingIsLatched) {
    SimHandle ff = IosimConnect(IOSIM_FLIPFLOP, 0, "outFB/inFC", 0xFB, 8);
    FakeDevice* d = FakeFactory::device(ff);
    v.apply("MFD=60 M10=00 CC=10");
    put(v);
    doStepInstruction();
    EXPECT_EQ(isTavroIrq(), 0);
    d->irq = 1;
    tavro.regPC.cval = 0x10;
    doStepInstruction();
    EXPECT_EQ(isTavroIrq(), 1) << "latched while masked";
    d->irq = 0;
    tavro.regCC.cval = 0;
    tavro.regPC.cval = 0x10;
    doStepInstruction();
    EXPECT_EQ(get().pc, 0x60) << "the latch holds after the device let go";
}

// A keypad request that is pending before the step is latched and taken in that same step.
TEST_F(Stepping, KeypadRequestsReachTheLatchBeforeAStep) {
    SimHandle kp = IosimConnect(IOSIM_KEYPAD, 1, "outFB/inFC", 0xFB, 8);
    FakeFactory::device(kp)->irq = 1;
    v.apply("MFD=60 M10=00");
    put(v);
    doStepInstruction();
    EXPECT_EQ(get().pc, 0x60);
}

// Each trap opcode enters through the vector at FE even with CC=1F. It pushes the address after
// the opcode and sets both the exception flag and isExternalOpcode. E0, which also has no
// microcode, just passes.
TEST_F(Stepping, TrapOpcodesEnterThroughFEWhateverTheMask) {
    for (uint8_t op : {0x03, 0x04, 0xDF, 0xEF}) {
        SCOPED_TRACE(op);
        resetCore();
        Visible t;
        t.apply("MFE=70 CC=1F A=01");
        t.mem[0x10] = op;
        put(t);
        doStepInstruction();
        const Visible got = get();
        EXPECT_EQ(got.pc, 0x70);
        EXPECT_EQ(got.mem[0x7F], 0x11) << "the address after the trap opcode";
        EXPECT_EQ(got.mem[0x7B], 0x1F);
        EXPECT_EQ(got.sp, 0x7B);
        EXPECT_EQ(isTavroExecption(), 1);
        EXPECT_EQ(isExternalOpcode(), 1);
    }
    resetCore();
    Visible t;
    t.apply("M10=E0 MFE=70");
    put(t);
    doStepInstruction();
    EXPECT_EQ(get().pc, 0x11) << "E0 is a plain no-operation";
    EXPECT_EQ(isExternalOpcode(), 0);
}

// With SP at FE the five pushes wrap down to F9.
TEST_F(Stepping, EntryPushesWrapAndReachThePorts) {
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    v.apply("MFD=60 M10=00 SP=FE A=AA CC=03");
    put(v);
    setTavroIrq();
    doStepInstruction();
    // PC to FD, Y to FC (a port), X to FB (a port), A to FA, CC to F9.
    EXPECT_EQ(get().sp, 0xF9);
    EXPECT_EQ(get().mem[TAVRO_IRQ_VECTOR], 0x10) << "PC pushed over the vector";
    EXPECT_EQ(get().mem[0xFA], 0xAA);
    EXPECT_EQ(get().mem[0xF9], 0x03);
    EXPECT_EQ(get().mem[TAVRO_PORT_FB], 0) << "nothing stored at a port";
    // X and Y pushed at FB and FC land in the port latches, and the bar on outFB gets the X value
    // once.
    EXPECT_EQ(outFB, 0x40);
    EXPECT_EQ(outFC, 0x50);
    ASSERT_EQ(FakeFactory::device(bar)->writes.size(), 1u);
    EXPECT_EQ(FakeFactory::device(bar)->writes[0].first, 0x40);
    // The vector at FD was overwritten by the pushed PC before it was read.
    EXPECT_EQ(get().pc, 0x10);
}

TEST_F(Stepping, NoByteInMemoryCrashesOrHangsTheCore) {
    // Every opcode with every kind of operand byte, run from every state.
    for (int op = 0; op < 256; ++op) {
        resetCore();
        Visible t;
        // The fill op ^ (i*37) varies the operand bytes by address and by opcode, and the opcode
        // under test sits at 0x10. After 20 steps the core must be back in fetch state 3 with CC
        // within five bits.
        for (int i = 0; i < 256; ++i) t.mem[i] = static_cast<uint8_t>(op ^ (i * 37));
        t.mem[0x10] = static_cast<uint8_t>(op);
        put(t);
        for (int n = 0; n < 20; ++n) doStepInstruction();
        EXPECT_EQ(tavro.Q, 3);
        EXPECT_LE(static_cast<uint8_t>(tavro.regCC.cval), 0x1F);
    }
}

}  // namespace
