/*
 * Status holds three flip-flops in bits 0..2 and a request in bit 3. Control bits 4..6 clear them
 * and, while set, keep them from being set: by the buttons for FF0 and FF1, and by the timer for
 * FF2.
 */
#include "iosim/devices/models/flipflopmodel.h"

void FlipFlopModel::Recompute() {
    // Bit 3 becomes the OR of bits 0..2, and bits above it are dropped.
    request = (status & 7) != 0;
    status = static_cast<unsigned char>((status & 7) | (request ? 8 : 0));
}

bool FlipFlopModel::Output(unsigned char value) {
    // Writing the latched value again returns false and leaves status untouched.
    if (value == control) return false;
    control = value;
    // Bits 4..6 clear FF0..FF2.
    status &= static_cast<unsigned char>(~((control >> 4) & 7));
    Recompute();
    return true;
}

void FlipFlopModel::PressSet(int n) {
    if (n < 0 || n > 1) return;
    if (!(control & (0x10 << n))) status |= static_cast<unsigned char>(1u << n);
    Recompute();
}

void FlipFlopModel::PressReset() {
    status = 0;
    control = 0;
    Recompute();
}

void FlipFlopModel::SetLevers(bool timerLeverOn, bool rateLeverOn) {
    timerOn = timerLeverOn;
    fast = !rateLeverOn;
    Recompute();
}

bool FlipFlopModel::Tick() {
    bool setFF2 = false;
    if (timerOn) {
        ++tickCount;
        // Fast sets FF2 on every tick, slow only every kFlipFlopSlowTicks ticks.
        if (fast || tickCount >= kFlipFlopSlowTicks) {
            tickCount = 0;
            if (!(control & 0x40)) {
                status |= 4;
                setFF2 = true;
            }
        }
    }
    Recompute();
    return setFF2;
}
