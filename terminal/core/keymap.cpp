/*
 * Picks the byte a key event sends, or -1 for none.
 */
#include "terminal/core/keymap.h"

int boardByteForKey(int code, bool ctrl) {
    if (ctrl) return code & 0x0F;
    if (code < 0 || code > 127) return -1;
    return code;
}
