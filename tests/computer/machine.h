// Puts the global tavro into a known state before a test: memory, registers,
// latches, breakpoints and the device registry cleared.
#pragma once

#include <cstring>

#include "iosim/iolinks.h"
#include "sim/machine.h"
#include "sim/tavro.h"

inline void FreshMachine() {
    InitIosimulator();
    tavroIoInit(&tavroIo);
    tavroInit(&tavroMachine, &tavroIo);
    InitBreak();
}
