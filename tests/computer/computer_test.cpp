// The computer behind the front panel: levers, run modes, the run rule and
// the lamps, driven with a recording host instead of the window.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "computer/core/tavrocomputer.h"
#include "tests/computer/machine.h"

namespace {

// Records each call the computer makes on its host, so tests can check timer periods, stop counts,
// repaint rectangles, lever resets and monitor refreshes. The test sets monitorOpen and stopAt to
// stand in for the monitor.
struct FakeHost : ComputerHost {
    std::vector<int> starts;  // periods
    int stops = 0;
    bool timerRunning = false;
    std::vector<PanelRect> invalidated;
    int leverResets = 0;
    bool monitorOpen = false;
    // -1 means no stop address is armed. MonitorStopsAt compares stopAt with the PC only while
    // monitorOpen is true.
    int stopAt = -1;
    int updateAll = 0, updateRegisters = 0;

    void StartRunTimer(int ms) override {
        starts.push_back(ms);
        timerRunning = true;
    }
    void StopRunTimer() override {
        ++stops;
        timerRunning = false;
    }
    void Invalidate(const PanelRect& r) override { invalidated.push_back(r); }
    void SetRunLeverStopped() override { ++leverResets; }
    bool MonitorOpen() const override { return monitorOpen; }
    bool MonitorStopsAt(uint8_t pc) const override { return monitorOpen && stopAt == pc; }
    void MonitorDisarmStopAt() override { stopAt = -1; }
    // Adding the bool counts a refresh only while the monitor is open, so a closed monitor leaves
    // both counters at zero.
    void MonitorUpdateAll() override { updateAll += monitorOpen; }
    void MonitorUpdateRegisters() override { updateRegisters += monitorOpen; }

    // Needs an exact match of all four rectangle fields, so a repaint of a neighbouring area does
    // not count.
    bool Invalidated(const PanelRect& r) const {
        return std::find(invalidated.begin(), invalidated.end(), r) != invalidated.end();
    }
};

// LDA #$01; INCA; INCA; ...  with the reset vector pointing at 0x20.
void LoadCountingProgram() {
    // A two-byte first instruction followed by one-byte ones: a step from reset lands on 0x22, and
    // each later step adds one.
    const uint8_t code[] = {0xF0, 0x01, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};
    for (size_t i = 0; i < sizeof code; ++i) tavro.mainmem.cont[0x20 + i] = code[i];
    // Byte 0xFF is the reset vector, so Reset puts 0x20 in the PC.
    tavro.mainmem.cont[0xFF] = 0x20;
}

uint8_t pc() { return getRegisterContents(TAVRO_REG_PC); }

class ComputerTest : public ::testing::Test {
protected:
    // The order matters. PowerOn clears memory, so the program is loaded after it, and Reset then
    // reads the vector it planted. Clearing the recorded invalidations leaves each test seeing
    // only its own repaints.
    void SetUp() override {
        FreshMachine();
        computer.PowerOn();
        LoadCountingProgram();
        computer.Reset();
        host.invalidated.clear();
    }
    FakeHost host;
    // Members are built in declaration order, so host exists before computer takes it, and
    // computer exists before levers binds to its panel.
    TavroComputer computer{host};
    FrontPanel& levers = computer.m_panel;
};

TEST_F(ComputerTest, PowerOnClearsMemoryAndPortsAndResetsThroughTheVector) {
    FreshMachine();
    // Filling memory with 0x55 shows that PowerOn clears every byte, including the vector at 0xFF,
    // which is why the PC comes out 0.
    for (int a = 0; a < 256; ++a) tavro.mainmem.cont[a] = 0x55;
    outFB = 0x12;
    tavro.regA.cval = 9;
    computer.PowerOn();
    EXPECT_EQ(tavro.mainmem.cont[0x10], 0);
    EXPECT_EQ(outFB, 0);
    EXPECT_EQ(getRegisterContents(TAVRO_REG_A), 0);
    EXPECT_EQ(pc(), 0);  // vector at 0xFF is 0 now
    EXPECT_EQ(tavro.Q, 3);
}

// A lever moves only its own nibble and wraps inside it without carrying. Raising the low lever on
// 0x2F gives 0x20, and raising the high lever on 0xF5 gives 0x05.
TEST_F(ComputerTest, AddressLeversWrapAsTheirNibbles) {
    struct Case {
        uint8_t from;
        bool high, up;
        uint8_t to;
    } cases[] = {{0x2F, false, true, 0x20},
                 {0x20, false, false, 0x2F},
                 {0xF5, true, true, 0x05},
                 {0x05, true, false, 0xF5},
                 {0x00, false, false, 0x0F}};
    for (const Case& c : cases) {
        computer.m_panel.address = c.from;
        LeverLatch& lever = c.high ? levers.addressHigh : levers.addressLow;
        // Marks the lever as moved in direction c.up. CheckControls must consume the change, or
        // the next call would apply it again.
        lever = {true, c.up};
        computer.CheckControls();
        EXPECT_EQ(computer.m_panel.address, c.to) << int(c.from) << (c.high ? " high " : " low ") << c.up;
        EXPECT_FALSE(lever.changed);
    }
}

// displayMode starts true, in which the data levers and deposit are ignored but their latches are
// still cleared.
TEST_F(ComputerTest, DataLeversAndDepositActOnlyInModify) {
    levers.dataHigh = {true, true};
    levers.depositClicked = true;
    computer.CheckControls();
    EXPECT_EQ(computer.m_panel.data, 0);
    EXPECT_EQ(tavro.mainmem.cont[0x20], 0xF0);
    EXPECT_FALSE(levers.dataHigh.changed);  // consumed anyway
    EXPECT_FALSE(levers.depositClicked);

    levers.displayMode = false;
    levers.dataHigh = {true, true};
    levers.dataLow = {true, false};
    computer.CheckControls();
    // The high lever up takes the data from 0x00 to 0x10, and the low lever down wraps its nibble
    // from 0 to F, giving 0x1F.
    EXPECT_EQ(computer.m_panel.data, 0x1F);

    // Auto: deposit at the PC.
    levers.depositClicked = true;
    computer.CheckControls();
    // With addressAuto, the default, the deposit goes to the PC, here still 0x20.
    EXPECT_EQ(tavro.mainmem.cont[pc()], 0x1F);

    // Manual: deposit at the address levers.
    levers.addressAuto = false;
    computer.m_panel.address = 0x90;
    levers.depositClicked = true;
    computer.CheckControls();
    EXPECT_EQ(tavro.mainmem.cont[0x90], 0x1F);
    EXPECT_EQ(computer.ShownAddress(), 0x90);
}

// When stopped, the step key runs one instruction and starts no timer. While running, each press
// cycles the timer period 1000, 200, 10 and back to 1000 ms.
TEST_F(ComputerTest, StepKeyStepsWhenStoppedAndCyclesSpeedWhenRunning) {
    levers.stepClicked = true;
    computer.CheckControls();
    EXPECT_EQ(pc(), 0x22);  // LDA #$01 ran
    EXPECT_TRUE(host.starts.empty());

    levers.runStopped = false;
    computer.CheckControls();
    // Moving the run lever starts the slow mode with a 1000 ms timer.
    EXPECT_EQ(computer.m_runMode, RUN_SLOW);
    ASSERT_EQ(host.starts.back(), 1000);

    for (int expected : {200, 10, 1000}) {
        levers.stepClicked = true;
        computer.CheckControls();
        EXPECT_EQ(host.starts.back(), expected);
    }
    EXPECT_EQ(pc(), 0x22);  // the step key never executed while running

    levers.runStopped = true;
    computer.CheckControls();
    EXPECT_EQ(computer.m_runMode, RUN_STOPPED);
    EXPECT_FALSE(host.timerRunning);
}

TEST_F(ComputerTest, ResetWhileRunningResetsAndRunsOn) {
    levers.runStopped = false;
    computer.CheckControls();
    // Two ticks run two instructions, so the PC has left 0x20 before the reset.
    computer.OnTimerRun();
    computer.OnTimerRun();
    EXPECT_NE(pc(), 0x20);
    levers.resetClicked = true;
    computer.CheckControls();
    EXPECT_EQ(pc(), 0x20);
    EXPECT_EQ(computer.m_runMode, RUN_SLOW);
    EXPECT_TRUE(host.timerRunning);
}

// A nonzero m_busy makes a tick skip execution. The cache is invalidated so the refresh still has
// to repaint, which shows as a non-empty invalidation list.
TEST_F(ComputerTest, BusyTickExecutesNothingButStillRefreshes) {
    levers.runStopped = false;
    computer.CheckControls();
    computer.m_busy = 1;
    computer.m_cache.Invalidate();
    computer.OnTimerRun();
    EXPECT_EQ(pc(), 0x20);
    EXPECT_FALSE(host.invalidated.empty());
    computer.m_busy = 0;
    computer.OnTimerRun();
    EXPECT_EQ(pc(), 0x22);
}

TEST_F(ComputerTest, BreakpointStopsOnlyWhileTheMonitorIsOpen) {
    levers.runStopped = false;
    computer.CheckControls();
    InsertUserBreak(0x23);
    // From 0x20, the ticks run 0x20, 0x22, 0x23 and 0x24, passing the breakpoint because the
    // monitor is closed.
    for (int i = 0; i < 4; ++i) computer.OnTimerRun();
    EXPECT_GT(pc(), 0x23);  // monitor closed: ignored
    EXPECT_EQ(computer.m_runMode, RUN_SLOW);

    // The user breakpoint survives Reset, so the second run meets it again.
    computer.Reset();
    host.monitorOpen = true;
    host.stopAt = 0x30;  // armed elsewhere: disarmed by the breakpoint stop
    // The ticks run 0x20 and 0x22, then halt before executing 0x23; the remaining ticks find the
    // timer stopped.
    for (int i = 0; i < 6; ++i) computer.OnTimerRun();
    EXPECT_EQ(pc(), 0x23);  // the instruction at the breakpoint has not run
    EXPECT_EQ(computer.m_runMode, RUN_STOPPED);
    EXPECT_FALSE(host.timerRunning);
    EXPECT_EQ(host.leverResets, 1);
    EXPECT_EQ(host.stopAt, -1);
    EXPECT_GE(host.updateAll, 1);  // the monitor is refreshed in full at the stop
}

// Two step presses while running go from 1000 to 200 to 10 ms, the fast mode. The PC stays at
// 0x20, and three ticks then reach 0x24.
TEST_F(ComputerTest, StopAtStopsAtFastSpeedAndRefreshesTheMonitor) {
    host.monitorOpen = true;
    host.stopAt = 0x24;
    levers.runStopped = false;
    computer.CheckControls();
    for (int i = 0; i < 2; ++i) {
        levers.stepClicked = true;
        computer.CheckControls();
    }
    ASSERT_EQ(computer.m_runMode, RUN_FAST);
    const int before = host.updateAll;
    for (int i = 0; i < 5; ++i) computer.OnTimerRun();
    EXPECT_EQ(pc(), 0x24);
    EXPECT_EQ(computer.m_runMode, RUN_STOPPED);
    EXPECT_EQ(host.stopAt, -1);
    EXPECT_GT(host.updateAll, before);
}

// Stopping with the lever, unlike a breakpoint or stop-at stop, neither disarms the stop address
// nor resets the lever.
TEST_F(ComputerTest, LeverStopLeavesStopAtArmed) {
    host.monitorOpen = true;
    host.stopAt = 0x30;
    levers.runStopped = false;
    computer.CheckControls();
    computer.OnTimerRun();
    levers.runStopped = true;
    computer.CheckControls();
    EXPECT_EQ(computer.m_runMode, RUN_STOPPED);
    EXPECT_EQ(host.stopAt, 0x30);
}

// refreshTavro repaints only fields whose value differs from its cache, so an immediate second
// call invalidates nothing.
TEST_F(ComputerTest, RefreshInvalidatesOnlyWhatChanged) {
    computer.refreshTavro();
    host.invalidated.clear();
    computer.refreshTavro();
    EXPECT_TRUE(host.invalidated.empty());

    computer.Step();  // LDA #$01: A, PC, the data shown at PC, and Z/N stay clear
    computer.refreshTavro();
    // Register displays are 57 by 38 rectangles at their panel positions; X is untouched by the
    // step, so it is not repainted.
    EXPECT_TRUE(host.Invalidated({panel::kRegA.x, panel::kRegA.y, 57, 38}));
    EXPECT_TRUE(host.Invalidated({panel::kRegPC.x, panel::kRegPC.y, 57, 38}));
    EXPECT_TRUE(host.Invalidated({panel::kAddressDisplay.x, panel::kAddressDisplay.y, 57, 38}));
    EXPECT_FALSE(host.Invalidated({panel::kRegX.x, panel::kRegX.y, 57, 38}));

    host.invalidated.clear();
    // Writing the port latch changes only the FB bar, an 89 by 17 strip, and nothing else.
    setMemory(TAVRO_PORT_FB, 0x81, &tavro);
    computer.refreshTavro();
    EXPECT_TRUE(host.Invalidated({panel::kOutFBx, panel::kBarY, 89, 17}));
    EXPECT_EQ(host.invalidated.size(), 1u);

    host.invalidated.clear();
    // XOR with 0x04 flips one condition code bit, so exactly one 12 by 12 lamp rectangle is
    // invalidated.
    setRegisterContents(TAVRO_REG_CC, getRegisterContents(TAVRO_REG_CC) ^ 0x04);  // Z only
    computer.refreshTavro();
    EXPECT_EQ(host.invalidated.size(), 1u);
    EXPECT_TRUE(host.Invalidated({302 - 6, 115, 12, 12}));
}

// The request lamp stays lit while the interrupt waits, the exception lamp is lit while the
// handler runs, and both go dark after the return.
TEST_F(ComputerTest, InterruptLampsFollowRequestEntryAndReturn) {
    // Handler at 0x40: RTI.  Main program clears I with ANDCC #$EF, then NOPs.
    const uint8_t main[] = {0x92, 0xF0, 0x01, 0xEF, 0x00, 0x00, 0x00};  // LDSP #$F0; ANDCC #$EF; NOP...
    for (size_t i = 0; i < sizeof main; ++i) tavro.mainmem.cont[0x20 + i] = main[i];
    tavro.mainmem.cont[0x40] = 0x44;
    // Byte 0xFD is the vector the interrupt takes, as the PC reaching 0x40 shows.
    tavro.mainmem.cont[0xFD] = 0x40;
    computer.Reset();

    setTavroIrq();  // I is set after reset: the request waits
    computer.portrefresh();
    EXPECT_EQ(computer.m_irqLamp, 1);
    EXPECT_EQ(computer.m_exceptionLamp, 0);
    // Runs LDSP, moving the stack pointer to 0xF0 so the pushes on entry stay clear of the
    // vectors.
    computer.Step();
    computer.Step();  // ANDCC: I clear
    computer.Step();  // takes the interrupt
    EXPECT_EQ(pc(), 0x40);
    computer.portrefresh();
    EXPECT_EQ(computer.m_irqLamp, 0);
    EXPECT_EQ(computer.m_exceptionLamp, 1);
    computer.Step();  // RTI
    computer.portrefresh();
    EXPECT_EQ(computer.m_exceptionLamp, 0);
    EXPECT_EQ(computer.m_irqLamp, 0);
}

TEST_F(ComputerTest, TrapLightsNeitherLamp) {
    tavro.mainmem.cont[0x20] = 0x03;  // trap opcode
    // Byte 0xFE is the vector the trap jumps through, as the PC reaching 0x50 shows.
    tavro.mainmem.cont[0xFE] = 0x50;
    computer.Reset();
    setRegisterContents(TAVRO_REG_SP, 0xF0);  // keep the pushes off the vectors
    computer.Step();
    EXPECT_EQ(pc(), 0x50);
    computer.portrefresh();
    EXPECT_EQ(computer.m_irqLamp, 0);
    EXPECT_EQ(computer.m_exceptionLamp, 0);
}

}  // namespace
