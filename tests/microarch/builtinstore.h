// Fills the control store with the built-in control unit's microprogram,
// found by probing asynchControl on every (opcode, state) under all sixteen
// flag values: a signal that follows the flags is gated by the condition that
// matches it.  A store made this way must run any program exactly as the
// built-in unit does.
#pragma once

#include <cstring>

#include "microarch/core/controlstore.h"
#include "sim/datapath.h"

inline uint64_t probeBuiltin(unsigned opcode, unsigned state, uint8_t cc) {
    DATAPATH dp;
    std::memset(&dp, 0, sizeof dp);
    dp.Qstate[state] = 1;
    dp.Istate[opcode] = 1;
    dp.regCC.cval = static_cast<char>(cc);
    asynchControl(&dp);
    return getSignals(&dp);
}

inline void setWords(uint32_t words[2], uint64_t rows) {
    for (int s = 0; s < kSignalCount; ++s)
        if (rows & (uint64_t(1) << s)) {
            words[0] |= signals[s].mask0;
            words[1] |= signals[s].mask1;
        }
}

inline void fillEntryFromBuiltin(ibsig& e, unsigned opcode, unsigned state) {
    uint64_t seen[16];
    uint64_t always = ~uint64_t(0), ever = 0;
    for (uint8_t cc = 0; cc < 16; ++cc) {
        seen[cc] = probeBuiltin(opcode, state, cc);
        always &= seen[cc];
        ever |= seen[cc];
    }
    const uint64_t gated = ever & ~always;
    uint8_t cond = 0;
    if (gated) {
        for (uint8_t k = 2; k < 16 && !cond; ++k) {
            bool fits = true;
            for (uint8_t cc = 0; cc < 16 && fits; ++cc) {
                char c[16];
                computeConditions(cc, c);
                fits = seen[cc] == (always | (c[k] ? gated : 0));
            }
            if (fits) cond = k;
        }
    }
    std::memset(&e, 0, sizeof e);
    setWords(e.sig, ever);
    setWords(e.cc, gated);
    e.cond = cond;
}

inline void storeFromBuiltinUnit() {
    clearControl();
    for (unsigned q = 0; q <= 3; ++q) fillEntryFromBuiltin(cop[kSharedRow][q], 0, q);
    for (unsigned op = 0; op < 256; ++op)
        for (unsigned q = 4; q < 16; ++q) fillEntryFromBuiltin(cop[op][q], op, q);
}
