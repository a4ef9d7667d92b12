// tavrocomputer: the simulated computer behind the front panel, without the
// toolkit.  It holds the run mode and busy flag, the panel (its levers,
// latches and address and data registers, sim/frontpanel.h), the display
// caches and the interrupt lamps, and is the machine the panel's keys act
// on; the window supplies timers, repaints and the monitor through
// ComputerHost.  Everything acts on the global `tavro`.
//
// Run modes: 0 stopped, 1/2/3 ticking every 1000/200/10 ms, one instruction
// per tick.  The run lever starts at 1000 ms; while running the step key
// cycles 1000 -> 200 -> 10 -> 1000 ms, while stopped it steps once.  A tick
// stops the run, before executing, when the monitor is open and the PC
// carries a breakpoint or the monitor's "Stop at" address.
#pragma once

#include <cstdint>

#include "computer/core/panellayout.h"
#include "sim/frontpanel.h"

class ComputerHost {
public:
    virtual ~ComputerHost() = default;
    // Starts (or restarts) the run timer with the period; no stale tick may
    // follow.
    virtual void StartRunTimer(int periodMs) = 0;
    virtual void StopRunTimer() = 0;
    // Repaints a part of the front panel later.
    virtual void Invalidate(const PanelRect& area) = 0;
    // Throws the run lever back to stop and shows it.
    virtual void SetRunLeverStopped() = 0;
    // The monitor window; the calls below do nothing while it is closed.
    virtual bool MonitorOpen() const = 0;
    virtual bool MonitorStopsAt(uint8_t pc) const = 0;  // "Stop at" armed for pc
    virtual void MonitorDisarmStopAt() = 0;
    virtual void MonitorUpdateAll() = 0;
    virtual void MonitorUpdateRegisters() = 0;
};

// Last values shown, -1 while unknown.
struct DisplayCache {
    int16_t a, x, y, sp, pc, cc, address, data, outFB, outFC;
    uint8_t inFC, inFB;
    void Invalidate() { a = x = y = sp = pc = cc = address = data = outFB = outFC = -1; }
};

// The values one paint shows.
struct PanelView {
    uint8_t address, data, a, x, y, sp, pc, cc, inFC, inFB, outFC, outFB;
    bool acknowledgeLamp, requestLamp;
};

enum RunMode { RUN_STOPPED = 0, RUN_SLOW = 1, RUN_MEDIUM = 2, RUN_FAST = 3 };
// Tick period of a running mode in ms (0 for stopped).
int RunPeriod(int runMode);

// The panel's machine: the reset key is Reset, the step key and the run
// lever as above, the auto address is the PC, a deposit and the data
// display go to memory with setMemory and getMemory (the display at a port
// reads the device), and a data lever is followed by portrefresh.
class TavroComputer : public PanelMachine {
public:
    explicit TavroComputer(ComputerHost& host);

    // Power-on: zero memory (ports too) and PC, SP, X, CC, A, Y, then reset.
    void PowerOn();
    // Reset key: caches invalid, lamps off, busy cleared, reset sequence.
    void Reset();
    // One instruction unless a step is in progress.
    void Step();

    // Acts on the panel's latches (clearing them) and lever positions, then
    // brings the monitor up to date.
    void CheckControls();
    void StepKey() override;
    void RunLever(bool stopped) override;
    // The run rule, at each run-timer tick.
    void OnTimerRun();
    // The poll timer, every 100 ms.
    void OnTimerPoll();
    // Stop of the run rule: mode 0, lever back, monitor refreshed in full.
    void Stop();

    // Invalidates the displays, lamps and output bars whose value changed.
    void refreshTavro();
    // Input bars and the interrupt lamps; nothing while busy.
    void portrefresh();

    // The address the panel shows and deposits to.
    uint8_t ShownAddress() const;
    // Reads the values one paint shows (reads memory and ports).
    PanelView View();

    // PanelMachine
    void ResetKey() override { Reset(); }
    void DataLeverMoved() override { portrefresh(); }
    uint8_t AutoAddress() const override;
    void Deposit(uint8_t address, uint8_t value) override;
    uint8_t DisplayMemory(uint8_t address) override;

    int m_runMode = RUN_STOPPED;
    int m_busy = 0;
    int m_irqLamp = 0;
    int m_exceptionLamp = 0;
    FrontPanel m_panel;  // the window copies its controls in before CheckControls
    DisplayCache m_cache{};

private:
    uint8_t ShownData();
    void SetPeriod(int runMode);
    void RefreshHexDisplay(PanelPoint at);
    void RefreshBar(int x);

    ComputerHost& m_host;
};
