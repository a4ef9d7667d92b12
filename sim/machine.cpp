/*
 * Sets up the shared I/O record and the two default machines attached to it, binds the C record
 * names to their datapaths, and finds the bus of the machine a record belongs to.
 */
#include "sim/machine.h"

#include <cstring>

TavroIo tavroIo = {0, 0, 0, 0};
TavroMachine tavroMachine = {{}, &tavroIo, 0, 0};
TavroMachine tavrodpMachine = {{}, &tavroIo, 0, 0};

DATAPATH& tavro = tavroMachine.dp;
DATAPATH& tavrodp = tavrodpMachine.dp;

void tavroIoInit(TavroIo* io) { *io = TavroIo{0, 0, 0, 0}; }

void tavroInit(TavroMachine* m, TavroIo* io) {
    std::memset(&m->dp, 0, sizeof m->dp);
    m->io = io;
    m->inException = 0;
    m->terminalReads = 0;
}

TavroBus tavroBusOf(DATAPATH* dp) {
    if (dp == &tavroMachine.dp) return tavroBus(&tavroMachine);
    if (dp == &tavrodpMachine.dp) return tavroBus(&tavrodpMachine);
    return {&tavroIo, &tavroIo.terminalReads};
}
