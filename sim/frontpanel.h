// frontpanel: the keys and levers of a TAVRO panel, without the toolkit.
//
// The computer's front panel and the datapath window's row of keys work
// alike.  A press only latches; the panel acts on its latches when it is
// next checked (CheckPanel), in one fixed order, and clears each latch just
// before it acts on it, so an action that runs a nested event loop (a
// message box, which repaints and so checks again) is never repeated:
//
//   reset key        the machine's reset
//   next-fetch key   the datapath's: clocks up to the next fetch
//   clock key        the datapath's: one clock
//   address high     address + 16 up, - 16 down, modulo 256
//   address low      the low nibble + 1 up, - 1 down, wrapping within it
//   data high, low   as the address levers, on the data, in modify position
//                    only; after each, in any position, DataLeverMoved
//   deposit key      in modify position only: the data into memory at the
//                    shown address
//   step key         the computer's: a step, or the next speed while running
//   run lever        the computer's: its position, at every check
//
// In display position the data levers and the deposit key change nothing,
// though their presses are consumed.  The shown address is the machine's
// own (the PC, or the datapath's memory address) while the address source
// lever is at auto, else the levers' address; the data display shows
// memory there in display position and the levers' data in modify
// position.  A panel without a key never latches it.
#pragma once

#include <cstdint>

// A three-position lever's latch: pressed since last looked at, and which
// way (it springs back before the check looks, so the press remembers).
struct LeverLatch {
    bool changed = false;
    bool up = false;
};

struct FrontPanel {
    // Positions, as the levers stand; read at the start of a check.
    bool addressAuto = true;  // address source: the machine's address, or the levers'
    bool displayMode = true;  // display or modify
    bool runStopped = true;   // run lever at stop
    // Presses latched since the last check.
    bool resetClicked = false;
    bool nextFetchClicked = false;
    bool clockClicked = false;
    bool depositClicked = false;
    bool stepClicked = false;
    LeverLatch addressHigh, addressLow, dataHigh, dataLow;
    // What the address and data levers set.
    uint8_t address = 0;
    uint8_t data = 0;
};

// The machine behind a panel: what its keys do.  A key the panel lacks
// keeps the default, which does nothing.
class PanelMachine {
public:
    virtual ~PanelMachine() = default;

    virtual void ResetKey() = 0;
    virtual void NextFetchKey() {}
    virtual void ClockKey() {}
    virtual void StepKey() {}
    virtual void RunLever(bool /*stopped*/) {}
    // After a data lever was pressed, in either position.
    virtual void DataLeverMoved() {}
    // The address shown and deposited to while the source lever is at auto.
    virtual uint8_t AutoAddress() const = 0;
    virtual void Deposit(uint8_t address, uint8_t value) = 0;
    // The byte the data display shows at `address` in display position.
    virtual uint8_t DisplayMemory(uint8_t address) = 0;
};

// Acts on the latches (clearing them) and the lever positions, in the order
// above.
void CheckPanel(FrontPanel& panel, PanelMachine& machine);
// A press waits to be acted on.
bool PanelLatched(const FrontPanel& panel);

uint8_t PanelShownAddress(const FrontPanel& panel, const PanelMachine& machine);
// Reads memory (DisplayMemory) only in display position.
uint8_t PanelShownData(const FrontPanel& panel, PanelMachine& machine);

// For a window: moves a control's latch into the record's and clears the
// control's, so that a repaint while the panel acts finds nothing to do.  A
// lever's direction is the one it was pressed in.
void TakeLatch(bool& control, bool& latch);
void TakeLever(bool& changed, bool up, LeverLatch& latch);

// The nibble levers: high +-16 mod 256, low +-1 within its nibble.
uint8_t StepHighNibble(uint8_t value, bool up);
uint8_t StepLowNibble(uint8_t value, bool up);
