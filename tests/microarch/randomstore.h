// A control store full of random entries: signals in both words, gated sets
// that also name unasserted signals, every condition including "never".
// The export generator and the link test fill it from the same seed, so the
// compiled unit and SigToDp run the same store.
#pragma once

#include <cstdint>
#include <random>

#include "microarch/core/controlstore.h"

constexpr uint32_t kExportStoreSeed = 1103;

inline void fillRandomStore(uint32_t seed) {
    clearControl();
    std::mt19937 rng(seed);
    for (int n = 0; n < 400; ++n) {
        const unsigned opcode = rng() % 256, state = rng() % 16;
        ibsig& e = entryFor(opcode, state);
        e.sig[0] |= rng() & 0xFFFFFF80u;
        e.sig[1] |= rng() & 0xFFFFF000u;
        e.cc[0] |= rng() & rng();
        e.cc[1] |= rng() & rng();
        e.cond = static_cast<uint8_t>(rng() % 16);
    }
}
