// tavrocomputer: the simulated computer behind the front panel, without the
// toolkit.  It holds the run mode and busy flag, the panel's address and
// data registers, the display caches and the interrupt lamps, and carries out
// what the levers latched; the window supplies timers, repaints and the
// monitor through ComputerHost.  Everything acts on the global `tavro`.
//
// Run modes: 0 stopped, 1/2/3 ticking every 1000/200/10 ms, one instruction
// per tick.  The run lever starts at 1000 ms; while running the step key
// cycles 1000 -> 200 -> 10 -> 1000 ms, while stopped it steps once.  A tick
// stops the run, before executing, when the monitor is open and the PC
// carries a breakpoint or the monitor's "Stop at" address.
#pragma once

#include <cstdint>

#include "computer/panellayout.h"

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

// A three-position lever's latch: pressed since last looked at, and which way.
struct LeverLatch {
    bool changed = false;
    bool up = false;
};

// What the panel's controls hold.  Positions are read as they are; latches
// are cleared by CheckControls when it has acted on them.
struct PanelLatches {
    bool addressAuto = true;  // address source lever: PC or the address levers
    bool displayMode = true;  // display or modify
    bool runStopped = true;   // run lever at stop
    bool resetClicked = false;
    bool depositClicked = false;
    bool stepClicked = false;
    LeverLatch addressHigh, addressLow, dataHigh, dataLow;

    bool AnyLatched() const {
        return resetClicked || depositClicked || stepClicked || addressHigh.changed || addressLow.changed ||
               dataHigh.changed || dataLow.changed;
    }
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

// The nibble levers: high +-16 mod 256, low +-1 within its nibble.
uint8_t StepHighNibble(uint8_t value, bool up);
uint8_t StepLowNibble(uint8_t value, bool up);

class TavroComputer {
public:
    explicit TavroComputer(ComputerHost& host);

    // Power-on: zero memory (ports too) and PC, SP, X, CC, A, Y, then reset.
    void PowerOn();
    // Reset key: caches invalid, lamps off, busy cleared, reset sequence.
    void Reset();
    // One instruction unless a step is in progress.
    void Step();

    // Acts on the latches (clearing them) and the lever positions.
    void CheckControls(PanelLatches& latches);
    void StepKey();
    void RunLever(bool stopped);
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

    int m_runMode = RUN_STOPPED;
    int m_busy = 0;
    uint8_t m_address = 0;
    uint8_t m_data = 0;
    int m_irqLamp = 0;
    int m_exceptionLamp = 0;
    bool m_addressAuto = true;
    bool m_displayMode = true;
    DisplayCache m_cache{};

private:
    uint8_t ShownData();
    void SetPeriod(int runMode);
    void RefreshHexDisplay(PanelPoint at);
    void RefreshBar(int x);

    ComputerHost& m_host;
};
