// machine: one simulated TAVRO as one record, with init, reset and clock over
// it, in the manner of a small cycle-stepped chip emulator.
//
//   TavroIo       the I/O side that every record shares with the devices: the
//                 interrupt request latch and the last byte written to each
//                 port.  The devices are shared, so is this: the computer's
//                 front panel shows a byte whichever record wrote it, and a
//                 read by any record latches a flip-flop request.
//   TavroMachine  a DATAPATH with the rest of what stepping it keeps: the
//                 exception flag, the counter that pairs the terminal reads
//                 of one control state, and the I/O side it is attached to.
//
//   tavroInit(m, io)       every byte 0, attached to io.
//   tavroReset(m)          Q := 0 and one evaluation; the next three clocks
//                          run the reset states.
//   tavroResetSequence(m)  the computer's reset: type 2, latches and ports 0,
//                          the reset states, PC from 0xFF.  Returns the PC.
//   tavroClock(m)          one clock: evaluate, edge, next state, evaluate.
//   tavroNextFetch(m)      clocks at least once, until back in state 3.
//   tavroStep(m)           one instruction, or an interrupt entry instead.
//
// The C names stay the public face over the two default machines: `tavro`
// and `tavrodp` are their records, `statusTavroIrq`, `outFB` and `outFC` the
// shared I/O side, `inException` the computer's flag; `getMemory`,
// `doTavroClk`, `doStepInstruction` and the rest act on the default machine
// a record belongs to.  Any other record given to a C name (a datapath
// exercise's own) reaches the shared I/O side and pairs its terminal reads
// in the I/O side's counter; a machine of its own is driven by the functions
// below.
#pragma once

#include <cstdint>

#include "sim/datapath.h"

// Port addresses and vectors.
constexpr uint8_t TAVRO_PORT_FB = 0xFB;
constexpr uint8_t TAVRO_PORT_FC = 0xFC;
constexpr uint8_t TAVRO_IRQ_VECTOR = 0xFD;
constexpr uint8_t TAVRO_TRAP_VECTOR = 0xFE;
constexpr uint8_t TAVRO_RESET_VECTOR = 0xFF;

// The type of a record driven by the simulated computer.
constexpr char TAVRO_TYPE_COMPUTER = 2;

// Control states: 0..2 reset, 3 fetch, 4..15 execute.
constexpr uint8_t TAVRO_STATE_FETCH = 3;
constexpr uint8_t TAVRO_STATE_LAST = 15;

struct TavroIo {
    int irqLatch;       // non-zero while an interrupt request waits
    uint8_t outFB;      // last byte written to 0xFB
    uint8_t outFC;      // last byte written to 0xFC
    int terminalReads;  // pairs the reads of records that have no machine
};

struct TavroMachine {
    DATAPATH dp;
    TavroIo* io;
    int inException;    // 1 from an entry until RTI or the reset sequence
    int terminalReads;  // terminal reads of 0xFC by a state that reads it;
                        // every second one drops the key
};

// The two default machines and the I/O side they share.
extern TavroIo tavroIo;
extern TavroMachine tavroMachine;    // the simulated computer
extern TavroMachine tavrodpMachine;  // the datapath window's machine

void tavroIoInit(TavroIo* io);
void tavroInit(TavroMachine* m, TavroIo* io);
void tavroReset(TavroMachine* m);
int tavroResetSequence(TavroMachine* m);
void tavroClock(TavroMachine* m);
void tavroNextFetch(TavroMachine* m);
void tavroStep(TavroMachine* m);

// What a memory access needs besides the record: the I/O side and the
// counter that pairs the terminal reads.
struct TavroBus {
    TavroIo* io;
    int* terminalReads;
};
inline TavroBus tavroBus(TavroMachine* m) { return {m->io, &m->terminalReads}; }
// The bus of the default machine the record belongs to, else the shared one.
TavroBus tavroBusOf(DATAPATH* dp);

// The interrupt poll that every read makes: a flip-flop pair's request
// latches while nothing is latched.
void tavroPollFlipFlops(TavroIo* io);
inline void tavroPollIrq(TavroIo* io) {
    if (io->irqLatch == 0) tavroPollFlipFlops(io);
}

// Memory with the ports (see sim/memory.h) over an explicit bus.
uint8_t tavroReadPort(DATAPATH* dp, TavroBus bus, uint8_t add);
inline uint8_t tavroRead(DATAPATH* dp, TavroBus bus, uint8_t add) {
    if (add == TAVRO_PORT_FB || add == TAVRO_PORT_FC) return tavroReadPort(dp, bus, add);
    tavroPollIrq(bus.io);
    return dp ? dp->mainmem.cont[add] : 0;
}
void tavroWrite(DATAPATH* dp, TavroBus bus, uint8_t add, uint8_t data);
// asynchDatapath and synchDatapath over an explicit bus.
void tavroEvalDatapath(DATAPATH* dp, TavroBus bus);
void tavroEdge(DATAPATH* dp, TavroBus bus);
