#include "sim/clock.h"

#include "iosim/iolinks.h"
#include "sim/computerrun.h"
#include "sim/machine.h"
#include "sim/microcode.h"
#include "sim/opcodes.h"
#include "sim/signalimage.h"

int& inException = tavroMachine.inException;

namespace {

constexpr uint8_t RTI_OPCODE = 0x44;

inline uint8_t u8(char c) { return static_cast<uint8_t>(c); }

void evaluate(DATAPATH* dp, TavroBus bus) {
    asynchControlBuilder(dp);
    tavroEvalDatapath(dp, bus);
}

// The edge and the next state of an evaluated record: state 3 after a state
// with NF, else the next one, from 15 on to 3.
void advance(DATAPATH* dp, TavroBus bus) {
    const char nf = dp->nf;
    tavroEdge(dp, bus);
    const uint8_t next = static_cast<uint8_t>(u8(dp->Q) + 1);
    dp->Q = static_cast<char>(nf || next > TAVRO_STATE_LAST ? TAVRO_STATE_FETCH : next);
}

void clock(DATAPATH* dp, TavroBus bus) {
    evaluate(dp, bus);
    advance(dp, bus);
    evaluate(dp, bus);
}

// Whether the evaluation at the start of a clock, right after the one that
// ended the clock before with nothing changed in between, does more than
// repeat it: another record's control side reports to the instruction
// builder, and a port read reaches a device (the terminal counts its reads).
bool repeatMatters(const DATAPATH* dp) {
    if (dp->type != TAVRO_TYPE_COMPUTER) return true;
    if (!dp->mainmem.mr) return false;
    const uint8_t add = u8(dp->memadd);
    return add == TAVRO_PORT_FB || add == TAVRO_PORT_FC;
}

// Clocks at least once, until the record is in the fetch state.  Between two
// clocks of this loop nothing else touches the record.  So an evaluation that
// would only repeat the one before is left out, but for its memory read's
// interrupt poll; a repeated port read still happens.
void runToFetchGeneric(DATAPATH* dp, TavroBus bus) {
    evaluate(dp, bus);
    for (;;) {
        advance(dp, bus);
        evaluate(dp, bus);
        if (u8(dp->Q) == TAVRO_STATE_FETCH) return;
        if (!repeatMatters(dp)) {
            if (dp->mainmem.mr) tavroPollIrq(bus.io);  // the poll of the repeated read
        } else {
            evaluate(dp, bus);
        }
    }
}

void runToFetch(DATAPATH* dp, TavroBus bus) {
    if (dp->type == TAVRO_TYPE_COMPUTER && u8(dp->Q) <= TAVRO_STATE_LAST)
        tavroComputerToFetch(dp, bus);
    else
        runToFetchGeneric(dp, bus);
}

void push(DATAPATH* dp, TavroBus bus, uint8_t value) {
    const uint8_t sp = static_cast<uint8_t>(u8(dp->regSP.cval) - 1);
    dp->regSP.cval = static_cast<char>(sp);
    tavroWrite(dp, bus, sp, value);
}

// Interrupt or trap entry; the record is in the fetch state.
void enterThrough(TavroMachine* m, uint8_t vector, bool interrupt) {
    DATAPATH* dp = &m->dp;
    const TavroBus bus = tavroBus(m);
    evaluate(dp, bus);
    const uint8_t cc = u8(dp->regCC.cval);
    push(dp, bus, u8(dp->regPC.cval));
    push(dp, bus, u8(dp->regY.cval));
    push(dp, bus, u8(dp->regX.cval));
    push(dp, bus, u8(dp->regA.cval));
    push(dp, bus, cc);
    dp->regCC.cval = static_cast<char>(cc | I_FLAG);
    const uint8_t handler = tavroRead(dp, bus, vector);
    if (interrupt) m->io->irqLatch = 0;
    dp->regPC.cval = static_cast<char>(handler);
    dp->memadd = static_cast<char>(handler);
    m->inException = 1;
    evaluate(dp, bus);
}

}  // namespace

void tavroReset(TavroMachine* m) {
    m->dp.Q = 0;
    evaluate(&m->dp, tavroBus(m));
}

int tavroResetSequence(TavroMachine* m) {
    DATAPATH* dp = &m->dp;
    const TavroBus bus = tavroBus(m);
    dp->type = TAVRO_TYPE_COMPUTER;
    m->io->irqLatch = 0;
    tavroWrite(dp, bus, TAVRO_PORT_FB, 0);
    tavroWrite(dp, bus, TAVRO_PORT_FC, 0);
    dp->Q = 0;
    evaluate(dp, bus);
    m->inException = 0;
    for (int i = 0; i < TAVRO_STATE_FETCH; ++i)  // the three reset states
        clock(dp, bus);
    dp->memadd = dp->regPC.cval;
    return u8(dp->regPC.cval);
}

void tavroClock(TavroMachine* m) { clock(&m->dp, tavroBus(m)); }

void tavroNextFetch(TavroMachine* m) { runToFetch(&m->dp, tavroBus(m)); }

void tavroStep(TavroMachine* m) {
    DATAPATH* dp = &m->dp;
    dp->type = TAVRO_TYPE_COMPUTER;
    dp->Q = TAVRO_STATE_FETCH;
    if (m->io->irqLatch == 0 && IsIosimPendingIrq()) m->io->irqLatch = 1;
    if (m->io->irqLatch && !(u8(dp->regCC.cval) & I_FLAG)) {
        enterThrough(m, TAVRO_IRQ_VECTOR, true);
        return;
    }
    runToFetch(dp, tavroBus(m));
    const uint8_t op = u8(dp->regI.cval);
    if (isTrapOpcode(op))
        enterThrough(m, TAVRO_TRAP_VECTOR, false);
    else if (op == RTI_OPCODE)
        m->inException = 0;
}

void doTavroClk(DATAPATH* dp) { clock(dp, tavroBusOf(dp)); }

void doTavroNF(DATAPATH* dp) { runToFetch(dp, tavroBusOf(dp)); }

void doTavroReset(DATAPATH* dp) {
    dp->Q = 0;
    evaluate(dp, tavroBusOf(dp));
}

int doTavroResetSequense() { return tavroResetSequence(&tavroMachine); }

void doStepInstruction() { tavroStep(&tavroMachine); }

int isTavroExecption() { return tavroMachine.inException; }

int isExternalOpcode() { return isTrapOpcode(u8(tavroMachine.dp.regI.cval)) ? 1 : 0; }
