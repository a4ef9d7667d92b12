/*
 * Carries out the front panel's machine on the global tavro. PowerOn and the reset key clear
 * state, and the step key and run lever choose a run mode. Each run-timer tick checks the
 * monitor's breakpoints and Stop-at before stepping one instruction. After a change, refreshTavro
 * compares registers, flags, the shown address and data, and the output ports with DisplayCache,
 * and asks the host to repaint only the rectangles whose value changed. The poll timer's
 * portrefresh does the same for the input bars and moves the interrupt lamps. m_busy keeps
 * portrefresh and a second Step out while an instruction executes.
 */
#include "computer/core/tavrocomputer.h"

#include <initializer_list>

#include "sim/breakpoints.h"
#include "sim/clock.h"
#include "sim/memory.h"

namespace {

// Tick periods in milliseconds, indexed by RunMode; index 0, stopped, has no period.
constexpr int kPeriods[4] = {0, 1000, 200, 10};

// The run mode the step key moves to while running.
int NextSpeed(int runMode) { return runMode == RUN_FAST ? RUN_SLOW : runMode + 1; }

// Registers are handled as bytes, so the core's value is narrowed to its low byte here.
uint8_t reg(int number) { return getRegisterContents(number); }

}  // namespace

// Modes outside 0..3 give 0 instead of indexing past the table: RunPeriod(2) is 200, RunPeriod(4)
// is 0.
int RunPeriod(int runMode) { return runMode >= 0 && runMode <= 3 ? kPeriods[runMode] : 0; }

// Every cached value starts at -1, so the first refreshTavro invalidates every display, lamp and
// output bar.
TavroComputer::TavroComputer(ComputerHost& host) : m_host(host) { m_cache.Invalidate(); }

void TavroComputer::PowerOn() {
    // All 256 addresses are zeroed through setMemory, the port addresses included.
    for (int a = 0; a < 256; ++a) setMemory(static_cast<unsigned char>(a), 0, &tavro);
    for (int r : {TAVRO_REG_PC, TAVRO_REG_SP, TAVRO_REG_X, TAVRO_REG_CC, TAVRO_REG_A, TAVRO_REG_Y})
        setRegisterContents(r, 0);
    m_runMode = RUN_STOPPED;
    m_irqLamp = m_exceptionLamp = 0;
    m_cache.Invalidate();
    m_busy = 0;
    // The reset sequence runs last, on zeroed memory and registers.
    doTavroResetSequense();
}

// Unlike PowerOn, this zeroes no memory or registers itself and leaves m_runMode as it is.
void TavroComputer::Reset() {
    m_cache.Invalidate();
    m_irqLamp = m_exceptionLamp = 0;
    m_busy = 0;
    doTavroResetSequense();
}

void TavroComputer::Step() {
    // A step that arrives while one is executing is dropped, and portrefresh returns early for the
    // instruction's duration.
    if (m_busy) return;
    m_busy = 1;
    doStepInstruction();
    m_busy = 0;
}

void TavroComputer::CheckControls() {
    // The panel acts first so the monitor then shows the state after any reset, deposit or step
    // the panel caused.
    CheckPanel(m_panel, *this);
    if (m_host.MonitorOpen()) m_host.MonitorUpdateAll();
}

void TavroComputer::StepKey() {
    // Stopped, the key executes one instruction; running, it only changes the speed: mode 2 (200
    // ms) becomes 3 (10 ms), and mode 3 wraps to 1 (1000 ms).
    if (m_runMode == RUN_STOPPED)
        Step();
    else
        SetPeriod(NextSpeed(m_runMode));
}

void TavroComputer::RunLever(bool stopped) {
    if (stopped) {
        // The host's timer is stopped only if a run was going.
        if (m_runMode != RUN_STOPPED) m_host.StopRunTimer();
        m_runMode = RUN_STOPPED;
    } else if (m_runMode == RUN_STOPPED) {
        // A run always starts at 1000 ms; the lever moved to run while already running changes
        // nothing.
        SetPeriod(RUN_SLOW);
    }
}

void TavroComputer::SetPeriod(int runMode) {
    m_runMode = runMode;
    // Stopping first drops the old period before the new one starts.
    m_host.StopRunTimer();
    m_host.StartRunTimer(RunPeriod(runMode));
}

void TavroComputer::OnTimerRun() {
    if (m_runMode == RUN_STOPPED) return;  // a tick already queued when the run stopped
    // The PC is read before the step, so a breakpoint or Stop-at halts the run with that
    // instruction not yet executed.
    const uint8_t pc = reg(TAVRO_REG_PC);
    if (m_host.MonitorOpen() && (GetUserBreak(pc) != nullptr || m_host.MonitorStopsAt(pc))) {
        Stop();
        return;
    }
    Step();
    // Each tick brings only the monitor's register grid up to date; Stop refreshes the rest.
    if (m_host.MonitorOpen()) m_host.MonitorUpdateRegisters();
    refreshTavro();
}

void TavroComputer::OnTimerPoll() { portrefresh(); }

// Mode goes to stopped first, so a tick already queued returns at once in OnTimerRun.
void TavroComputer::Stop() {
    m_runMode = RUN_STOPPED;
    m_host.SetRunLeverStopped();
    m_host.StopRunTimer();
    if (m_host.MonitorOpen()) m_host.MonitorUpdateRegisters();
    refreshTavro();
    // Stop-at is disarmed at every stop, whatever caused it.
    m_host.MonitorDisarmStopAt();
    // The fast run left the monitor's memory and program views as they were.
    if (m_host.MonitorOpen()) m_host.MonitorUpdateAll();
}

uint8_t TavroComputer::AutoAddress() const { return reg(TAVRO_REG_PC); }

void TavroComputer::Deposit(uint8_t address, uint8_t value) { setMemory(address, value, &tavro); }

uint8_t TavroComputer::DisplayMemory(uint8_t address) { return getMemory(address, &tavro); }

uint8_t TavroComputer::ShownAddress() const { return PanelShownAddress(m_panel, *this); }

uint8_t TavroComputer::ShownData() { return PanelShownData(m_panel, *this); }

// Reads live values rather than the cache, so each paint shows the current state; the lamps come
// from the two flags portrefresh keeps.
PanelView TavroComputer::View() {
    PanelView v{};
    v.address = ShownAddress();
    v.data = ShownData();
    v.a = reg(TAVRO_REG_A);
    v.x = reg(TAVRO_REG_X);
    v.y = reg(TAVRO_REG_Y);
    v.sp = reg(TAVRO_REG_SP);
    v.pc = reg(TAVRO_REG_PC);
    v.cc = reg(TAVRO_REG_CC);
    // The input bars show memory at the port addresses, and the output bars show the out-port
    // values.
    v.inFC = getMemory(TAVRO_PORT_FC, &tavro);
    v.inFB = getMemory(TAVRO_PORT_FB, &tavro);
    v.outFC = getOutportValue(TAVRO_PORT_FC);
    v.outFB = getOutportValue(TAVRO_PORT_FB);
    v.acknowledgeLamp = m_exceptionLamp != 0;
    v.requestLamp = m_irqLamp != 0;
    return v;
}

void TavroComputer::RefreshHexDisplay(PanelPoint at) {
    // The whole display: the digits' strokes reach its edges.
    m_host.Invalidate({at.x, at.y, panel::kHexDisplayWidth, panel::kHexDisplayHeight});
}

void TavroComputer::RefreshBar(int x) {
    // The width spans from the bar's left edge to the right edge of the eighth lamp: 82 + 7 = 89
    // pixels.
    const int last = panel::kBarLampOffset[7] + panel::kBarLampWidth;
    m_host.Invalidate({x, panel::kBarY, last, panel::kBarLampHeight});
}

void TavroComputer::refreshTavro() {
    struct Display {
        int16_t* cache;
        int value;
        PanelPoint at;
    };
    // Kept before the cache is overwritten at the end of the flag loop.
    const int oldCC = m_cache.cc;
    const Display regs[] = {
        {&m_cache.a, reg(TAVRO_REG_A), panel::kRegA},    {&m_cache.x, reg(TAVRO_REG_X), panel::kRegX},
        {&m_cache.y, reg(TAVRO_REG_Y), panel::kRegY},    {&m_cache.sp, reg(TAVRO_REG_SP), panel::kRegSP},
        {&m_cache.pc, reg(TAVRO_REG_PC), panel::kRegPC},
    };
    for (const Display& d : regs) {
        if (*d.cache == d.value) continue;
        *d.cache = static_cast<int16_t>(d.value);
        RefreshHexDisplay(d.at);
    }
    const int cc = reg(TAVRO_REG_CC);
    for (int i = 0; i < 5; ++i) {
        const unsigned bit = panel::kFlagBits[i];
        // With oldCC at -1 every lamp is repainted; otherwise only flipped bits are, e.g. CC 0x04
        // -> 0x05 repaints just the C lamp (0x01).
        if (oldCC >= 0 && (oldCC & bit) == (cc & bit)) continue;
        // A 12 x 12 square centred on the 10-pixel lamp, one pixel of margin on each side.
        m_host.Invalidate({panel::kFlagLampX[i] - 6, panel::kFlagLampY - 6, 12, 12});
    }
    m_cache.cc = static_cast<int16_t>(cc);

    // The shown address and data depend on the levers and on memory, so they are compared each
    // time like the registers.
    const Display shown[] = {
        {&m_cache.address, ShownAddress(), panel::kAddressDisplay},
        {&m_cache.data, ShownData(), panel::kDataDisplay},
    };
    for (const Display& d : shown) {
        if (*d.cache == d.value) continue;
        *d.cache = static_cast<int16_t>(d.value);
        RefreshHexDisplay(d.at);
    }

    const int outFBnow = getOutportValue(TAVRO_PORT_FB), outFCnow = getOutportValue(TAVRO_PORT_FC);
    if (m_cache.outFB != outFBnow) {
        m_cache.outFB = static_cast<int16_t>(outFBnow);
        RefreshBar(panel::kOutFBx);
    }
    if (m_cache.outFC != outFCnow) {
        m_cache.outFC = static_cast<int16_t>(outFCnow);
        RefreshBar(panel::kOutFCx);
    }
}

void TavroComputer::portrefresh() {
    if (m_busy) return;
    // The input caches are bytes and hold whatever was last seen; a bar is repainted only when its
    // port value differs.
    const uint8_t fc = getMemory(TAVRO_PORT_FC, &tavro);
    if (fc != m_cache.inFC) {
        m_cache.inFC = fc;
        RefreshBar(panel::kInFCx);
    }
    const uint8_t fb = getMemory(TAVRO_PORT_FB, &tavro);
    if (fb != m_cache.inFB) {
        m_cache.inFB = fb;
        RefreshBar(panel::kInFBx);
    }
    const PanelRect ack{panel::kAcknowledgeLamp.x - 6, panel::kAcknowledgeLamp.y - 6, 12, 12};
    const PanelRect req{panel::kRequestLamp.x - 6, panel::kRequestLamp.y - 6, 12, 12};
    // The lamps cycle from idle to request (IRQ seen), from request to acknowledge (exception
    // entered), and from acknowledge back to idle (exception over), moving at most one step per
    // poll.
    if (m_irqLamp) {
        if (isTavroExecption()) {
            m_irqLamp = 0;
            m_exceptionLamp = 1;
            m_host.Invalidate(req);
            m_host.Invalidate(ack);
        }
    } else if (m_exceptionLamp) {
        if (!isTavroExecption()) {
            m_exceptionLamp = 0;
            m_host.Invalidate(ack);
        }
    } else if (isTavroIrq()) {
        m_irqLamp = 1;
        m_host.Invalidate(req);
    }
}
