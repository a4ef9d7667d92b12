// Puts the global tavro into a known state before a test: memory, registers,
// latches, breakpoints and the device registry cleared.
#pragma once

#include <cstring>

#include "iosim/iolinks.h"
#include "sim/tavro.h"

inline void FreshMachine() {
    InitIosimulator();
    std::memset(&tavro, 0, sizeof tavro);
    statusTavroIrq = 0;
    inException = 0;
    outFB = outFC = 0;
    InitBreak();
}
