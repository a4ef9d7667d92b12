/*
 * Carries out a panel's latched presses on a PanelMachine. Windows move a control's press into the
 * record with TakeLatch or TakeLever; CheckPanel later consumes each latch through take, which
 * clears it before the machine's action runs, and it reports the run lever at the end. The nibble
 * helpers compute what the levers set.
 */
#include "sim/frontpanel.h"

namespace {

// True once for a latched press, which it clears first.
bool take(bool& latch) {
    const bool was = latch;
    latch = false;
    return was;
}

bool take(LeverLatch& lever) { return take(lever.changed); }

}  // namespace

// Wraps modulo 256, e.g. 0xF5 up gives 0x105, stored as 0x05.
uint8_t StepHighNibble(uint8_t value, bool up) { return static_cast<uint8_t>(value + (up ? 16 : -16)); }

uint8_t StepLowNibble(uint8_t value, bool up) {
    // Only the low nibble moves: 0x3F up gives 0x30, 0x30 down gives 0x3F.
    return static_cast<uint8_t>((value & 0xF0) | ((value + (up ? 1 : -1)) & 0x0F));
}

void TakeLatch(bool& control, bool& latch) {
    // OR keeps an earlier press that has not been acted on yet.
    latch = latch || control;
    control = false;
}

void TakeLever(bool& changed, bool up, LeverLatch& latch) {
    // Without a new press the record's latch and its direction stay as they were.
    if (!changed) return;
    latch = {true, up};
    changed = false;
}

bool PanelLatched(const FrontPanel& p) {
    return p.resetClicked || p.nextFetchClicked || p.clockClicked || p.depositClicked || p.stepClicked ||
           p.addressHigh.changed || p.addressLow.changed || p.dataHigh.changed || p.dataLow.changed;
}

uint8_t PanelShownAddress(const FrontPanel& panel, const PanelMachine& machine) {
    return panel.addressAuto ? machine.AutoAddress() : panel.address;
}

uint8_t PanelShownData(const FrontPanel& panel, PanelMachine& machine) {
    return panel.displayMode ? machine.DisplayMemory(PanelShownAddress(panel, machine)) : panel.data;
}

void CheckPanel(FrontPanel& p, PanelMachine& machine) {
    // Read once, so every lever and the deposit key in this check see the same position.
    const bool modify = !p.displayMode;
    if (take(p.resetClicked)) machine.ResetKey();
    if (take(p.nextFetchClicked)) machine.NextFetchKey();
    if (take(p.clockClicked)) machine.ClockKey();
    if (take(p.addressHigh)) p.address = StepHighNibble(p.address, p.addressHigh.up);
    if (take(p.addressLow)) p.address = StepLowNibble(p.address, p.addressLow.up);
    if (take(p.dataHigh)) {
        if (modify) p.data = StepHighNibble(p.data, p.dataHigh.up);
        machine.DataLeverMoved();
    }
    if (take(p.dataLow)) {
        if (modify) p.data = StepLowNibble(p.data, p.dataLow.up);
        machine.DataLeverMoved();
    }
    // take runs first, so a deposit press is consumed even in display position; with the operands
    // swapped it would stay latched.
    if (take(p.depositClicked) && modify) machine.Deposit(PanelShownAddress(p, machine), p.data);
    if (take(p.stepClicked)) machine.StepKey();
    // Called on every check, whether or not anything was pressed.
    machine.RunLever(p.runStopped);
}
