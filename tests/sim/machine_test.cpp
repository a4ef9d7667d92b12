// The machine record: init and reset, machines that share only the I/O side,
// and the instruction run against plain clocks.
#include <gtest/gtest.h>

#include "tests/iosim/fake_device.h"
#include "tests/sim/machine.h"

namespace {

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        resetCore();
        FakeFactory::reset();
    }
    void TearDown() override { SetIosimFactory(nullptr); }
    static FakeDevice* connect(int type, const char* slot, uint8_t address, int mask) {
        return FakeFactory::device(IosimConnect(type, 0, slot, address, mask));
    }
};

// Memory and registers from a seeded generator: programs of every opcode.
void scramble(TavroMachine* m, uint32_t seed) {
    uint32_t x = seed * 2654435761u + 1;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<uint8_t>(x >> 8);
    };
    for (unsigned char& b : m->dp.mainmem.cont) b = next();
    for (REGTYPE* r : {&m->dp.regA, &m->dp.regX, &m->dp.regY, &m->dp.regSP, &m->dp.regPC})
        r->cval = static_cast<char>(next());
    m->dp.regCC.cval = static_cast<char>(next() & 0x1F);
    m->dp.type = TAVRO_TYPE_COMPUTER;
    m->dp.Q = TAVRO_STATE_FETCH;
}

bool sameRecord(const TavroMachine& a, const TavroMachine& b) { return std::memcmp(&a.dp, &b.dp, sizeof a.dp) == 0; }

TEST_F(Machine, InitClearsTheRecordAndResetStartsAtTheFetchOfTheResetVector) {
    TavroIo io;
    tavroIoInit(&io);
    TavroMachine m;
    std::memset(&m, 0x5A, sizeof m);
    tavroInit(&m, &io);
    EXPECT_EQ(m.io, &io);
    EXPECT_EQ(m.inException, 0);
    EXPECT_EQ(m.terminalReads, 0);
    const DATAPATH zero{};
    EXPECT_EQ(std::memcmp(&m.dp, &zero, sizeof zero), 0);

    scramble(&m, 7);
    m.dp.type = 0;
    m.dp.mainmem.cont[TAVRO_RESET_VECTOR] = 0x42;
    m.inException = 1;
    io = TavroIo{1, 7, 8, 0};
    const DATAPATH before = m.dp;
    const DATAPATH tavroBefore = tavro;

    EXPECT_EQ(tavroResetSequence(&m), 0x42);
    EXPECT_EQ(m.dp.type, TAVRO_TYPE_COMPUTER);
    EXPECT_EQ(m.dp.Q, TAVRO_STATE_FETCH);
    EXPECT_EQ(static_cast<uint8_t>(m.dp.regPC.cval), 0x42);
    EXPECT_EQ(static_cast<uint8_t>(m.dp.memadd), 0x42);
    EXPECT_EQ(m.dp.regCC.cval, I_FLAG);
    EXPECT_EQ(m.inException, 0);
    EXPECT_EQ(io.irqLatch, 0);
    EXPECT_EQ(io.outFB, 0);
    EXPECT_EQ(io.outFC, 0);
    for (REGTYPE DATAPATH::*r : {&DATAPATH::regA, &DATAPATH::regB, &DATAPATH::regX, &DATAPATH::regY, &DATAPATH::regSP})
        EXPECT_EQ((m.dp.*r).cval, (before.*r).cval);
    EXPECT_EQ(std::memcmp(m.dp.mainmem.cont, before.mainmem.cont, 256), 0);
    EXPECT_EQ(std::memcmp(&tavro, &tavroBefore, sizeof tavro), 0) << "tavro untouched";
}

TEST_F(Machine, MachinesShareOnlyTheIoSide) {
    // tavro runs into a trap and writes port FB; tavrodp stays as it was.
    scramble(&tavrodpMachine, 3);
    tavrodpMachine.terminalReads = 1;
    const TavroMachine dpBefore = tavrodpMachine;
    Visible v;
    v.apply("MFE=30 M10=F0 M11=81 M12=E1 M13=FB M14=03");  // LDA #$81; STA $FB; trap
    put(v);
    for (int i = 0; i < 3; ++i) doStepInstruction();
    EXPECT_EQ(static_cast<uint8_t>(tavro.regPC.cval), 0x30);
    EXPECT_EQ(inException, 1);
    EXPECT_EQ(outFB, 0x81);
    EXPECT_TRUE(sameRecord(tavrodpMachine, dpBefore));
    EXPECT_EQ(tavrodpMachine.inException, 0);
    EXPECT_EQ(tavrodpMachine.terminalReads, 1);

    // A machine of its own with its own I/O side leaves the defaults alone.
    TavroIo io;
    tavroIoInit(&io);
    TavroMachine own;
    tavroInit(&own, &io);
    own.dp.mainmem.cont[TAVRO_RESET_VECTOR] = 0x10;
    std::memcpy(own.dp.mainmem.cont + 0x10, "\xF0\x5A\xE1\xFB\x03", 5);
    own.dp.mainmem.cont[TAVRO_TRAP_VECTOR] = 0x60;
    own.dp.regSP.cval = static_cast<char>(0x80);
    const DATAPATH tavroBefore = tavro;
    tavroResetSequence(&own);
    for (int i = 0; i < 3; ++i) tavroStep(&own);
    EXPECT_EQ(static_cast<uint8_t>(own.dp.regPC.cval), 0x60);
    EXPECT_EQ(own.inException, 1);
    EXPECT_EQ(io.outFB, 0x5A);
    EXPECT_EQ(outFB, 0x81);
    EXPECT_EQ(std::memcmp(&tavro, &tavroBefore, sizeof tavro), 0);
}

TEST_F(Machine, EachMachinePairsItsOwnTerminalReads) {
    // A read of the datapath window's machine between the two reads of a
    // computer state no longer shifts which read takes the key away.
    FakeDevice* term = connect(IOSIM_CONSOLE, "outFB/inFC", 0xFB, 8);
    for (DATAPATH* dp : {&tavro, &tavrodp}) {
        dp->mainmem.mr = 1;
        dp->memadd = static_cast<char>(TAVRO_PORT_FC);
    }
    getMemory(TAVRO_PORT_FC, &tavro);
    getMemory(TAVRO_PORT_FC, &tavrodp);
    EXPECT_TRUE(term->writes.empty());
    getMemory(TAVRO_PORT_FC, &tavro);
    ASSERT_EQ(term->writes.size(), 1u) << "the second read of tavro's state";
    getMemory(TAVRO_PORT_FC, &tavrodp);
    EXPECT_EQ(term->writes.size(), 2u) << "the second read of tavrodp's state";
}

TEST_F(Machine, InstructionRunMatchesClockByClock) {
    // The run leaves out evaluations that can only repeat the one before;
    // records, device reads and interrupt polls must come out as with plain
    // clocks, on random programs that read and write both ports.
    FakeDevice* in = connect(IOSIM_SWITCH8, "inFB", 0xFB, 1);
    FakeDevice* ff = connect(IOSIM_FLIPFLOP, "outFB/inFC", 0xFB, 8);
    in->readValue = 0x3C;
    TavroIo io;
    tavroIoInit(&io);
    TavroMachine run, clocks;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (const char type : {TAVRO_TYPE_COMPUTER, char{1}}) {
            tavroInit(&run, &io);
            scramble(&run, seed);
            run.dp.type = type;
            clocks = run;
            for (int i = 0; i < 60; ++i) {
                const size_t reads = in->readOffsets.size();
                const int polls = ff->irqAsks;
                tavroNextFetch(&run);
                const size_t runReads = in->readOffsets.size() - reads;
                const int runPolls = ff->irqAsks - polls;
                do tavroClock(&clocks);
                while (clocks.dp.Q != TAVRO_STATE_FETCH);
                ASSERT_TRUE(sameRecord(run, clocks)) << "seed " << seed << " step " << i;
                ASSERT_EQ(runReads, in->readOffsets.size() - reads - runReads);
                ASSERT_EQ(runPolls, ff->irqAsks - polls - runPolls);
            }
        }
    }
}

TEST_F(Machine, AStateReadingAPortReadsItTwice) {
    FakeDevice* in = connect(IOSIM_SWITCH8, "inFB", 0xFB, 1);
    in->readValue = 0x77;
    Visible v;
    v.apply("M10=F1 M11=FB M12=07");  // LDA $FB; INCA
    put(v);
    doStepInstruction();
    EXPECT_EQ(get().a, 0x77);
    EXPECT_EQ(in->readOffsets.size(), 2u);
    doStepInstruction();
    EXPECT_EQ(in->readOffsets.size(), 2u);
}

}  // namespace
