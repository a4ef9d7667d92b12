/*
 * Turns key events into the byte the terminal's latch stores, and program writes into screen
 * edits.
 */
#include "iosim/devices/models/consolemodel.h"

unsigned char ConsoleKeyCode(int k, bool control, bool altOrMeta, bool shift) {
    if (k == 0) return 0;
    int code;
    // Control keeps the low five bits: 'c' (0x63) gives 3.
    if (control)
        code = k & 0x1F;
    else if (altOrMeta)
        return 0;
    else if (!shift)
        code = (k >= 0x40 && k <= 0x5F) ? (k | 0x20) : k;
    else
        // The ASCII bit-pair layout: Shift takes 0x30..0x3F to 0x20..0x2F.
        code = (k >= 0x30 && k <= 0x3F) ? (k & ~0x10) : k;
    return static_cast<unsigned char>(code & 0xFF);
}

void ConsoleModel::Output(unsigned char ch, ConsoleScreen& screen) {
    switch (ch) {
        // Only the flag is cleared; key keeps its last byte.
        case 0: keyWaiting = false; break;
        case 13: break;
        case 10: screen.NewLine(); break;
        case 8: screen.RemoveLast(); break;
        default: screen.AppendChar(static_cast<char32_t>(ch)); break;
    }
}

void ConsoleModel::KeyDown(int k, bool control, bool altOrMeta, bool shift) {
    const unsigned char code = ConsoleKeyCode(k, control, altOrMeta, shift);
    // A key that maps to 0 leaves any waiting key in place.
    if (code == 0) return;
    key = code;
    keyWaiting = true;
}
