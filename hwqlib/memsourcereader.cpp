/*
 * Moves p along one line. Both token and expectEquals skip blanks first, so "a = 5" reads as token
 * "a", then expectEquals, then token "5".
 */
#include "hwqlib/memsourcereader.h"

#include "hwqlib/hwqlib.h"

bool MemSourceReader::atEnd() const { return p >= end || *p == 0; }

void MemSourceReader::skipSeparators() {
    while (!atEnd() && isblanc(*p)) ++p;
}

bool MemSourceReader::token(char (&out)[kMemSourceMaxToken + 1]) {
    skipSeparators();
    if (atEnd()) return false;
    size_t n = 0;
    while (!atEnd() && *p != '=' && !isblanc(*p)) {
        // A 33rd token byte fails the read. Exactly 32 bytes fit, with the terminator in out[32].
        if (n == kMemSourceMaxToken) return false;
        out[n++] = *p++;
    }
    out[n] = 0;
    return true;
}

bool MemSourceReader::expectEquals() {
    skipSeparators();
    if (atEnd() || *p != '=') return false;
    ++p;
    return true;
}
