// Interrupt flip-flops: FF0 and FF1 set by push levers, FF2 by a timer.  Any
// set flip-flop raises the request line, which reaches the processor while
// the interrupt enable (the Interrupts menu) is on.  A program reads the
// status at 0xFC and clears flip-flops with the control byte written to 0xFB:
// bits 4, 5 and 6 clear FF0, FF1 and FF2 and hold them clear while set.
//
// Status byte: bit 0 FF0, bit 1 FF1, bit 2 FF2, bit 3 any of them; bits 4 to
// 7 always 0.
#pragma once

constexpr int kFlipFlopTimerId = 23244;
constexpr int kFlipFlopTimerMs = 100;
constexpr int kFlipFlopSlowTicks = 10;  // with the rate lever up: once a second

class FlipFlopModel {
public:
    bool request = false;
    bool irqEnable = false;
    unsigned char control = 0;
    unsigned char status = 0;
    bool timerOn = false;
    bool fast = false;
    int tickCount = 0;

    // A program write; false when it equals the control byte (nothing changes).
    bool Output(unsigned char value);
    unsigned char Input() const { return status; }
    int IsIrq() const { return irqEnable && request ? 1 : 0; }
    // A press of the set lever of FF0 (n = 0) or FF1 (n = 1); a flip-flop held
    // clear by the control byte stays clear.
    void PressSet(int n);
    // The reset lever: flip-flops and control byte cleared, so holds end.
    void PressReset();
    // The levers' positions: timer lever up runs the timer, rate lever down
    // (not on) sets FF2 every tick, up every tenth.
    void SetLevers(bool timerLeverOn, bool rateLeverOn);
    // One 100 ms tick; true when the timer set FF2 (its lamp needs a repaint).
    bool Tick();
    bool IsSet(int n) const { return (status & (1u << n)) != 0; }

private:
    void Recompute();
};
