/*
 * Turns coil patterns into a rotor position. Output looks up the old and new patterns in kSequence
 * and moves the position by one either way. StepperRotorEnd converts the position into a line end
 * for drawing.
 */
#include "iosim/devices/models/steppermodel.h"

#include <cmath>

const StepperLamp stepperLamps[4] = {
    {3, 42, 96, 1},
    {2, 60, 96, 2},
    {1, 76, 96, 1},
    {0, 94, 96, 2},
};

namespace {
const unsigned char kSequence[8] = {1, 5, 4, 6, 2, 10, 8, 9};

int indexOf(unsigned char pattern) {
    for (int i = 0; i < 8; ++i)
        if (kSequence[i] == pattern) return i;
    return -1;
}
}  // namespace

void StepperModel::Output(unsigned char byte) {
    const int from = indexOf(pattern);
    const int to = indexOf(byte);
    if (from >= 0 && to >= 0) {
        // The sequence wraps, so going from 9 (index 7) to 1 (index 0) counts as forward.
        if (to == (from + 1) % 8)
            ++position;
        else if (from == (to + 1) % 8)
            --position;
    }
    // The position moves by at most one per write, so one correction keeps it in range: 361
    // becomes 1 and -1 becomes 359.
    if (position > 360) position -= 360;
    if (position < 0) position += 360;
    pattern = byte;
}

void StepperRotorEnd(int position, int* dx, int* dy) {
    // Exactly 0.01745, not pi/180, and truncated: the rotor is drawn where it
    // always was (position 36 ends at (19, 0)).
    const double angle = position * 10 * 0.01745;
    *dx = static_cast<int>(std::cos(angle) * kStepperRotorLength);
    *dy = static_cast<int>(std::sin(angle) * kStepperRotorLength);
}
