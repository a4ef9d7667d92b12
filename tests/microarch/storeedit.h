// Building control-store entries by signal name in tests.
#pragma once

#include <gtest/gtest.h>

#include "microarch/core/controlstore.h"

// Asserts signal `name` in entry `e`; `gated` makes it follow the entry's
// condition.  An unknown name fails the test.
inline void assertSignal(ibsig& e, const char* name, bool gated = false) {
    unsigned m0, m1;
    signalToBm(name, &m0, &m1);
    EXPECT_NE(m0 | m1, 0u) << "no signal " << name;
    e.sig[0] |= m0;
    e.sig[1] |= m1;
    if (gated) {
        e.cc[0] |= m0;
        e.cc[1] |= m1;
    }
}
