#include "sim/clock.h"

#include "iosim/iolinks.h"
#include "sim/memory.h"
#include "sim/opcodes.h"

int inException = 0;

namespace {

constexpr uint8_t RTI_OPCODE = 0x44;

void evaluate(DATAPATH* dp)
{
    asynchControlBuilder(dp);
    asynchDatapath(dp);
}

void push(DATAPATH* dp, uint8_t value)
{
    const uint8_t sp = static_cast<uint8_t>(static_cast<uint8_t>(dp->regSP.cval) - 1);
    dp->regSP.cval = static_cast<char>(sp);
    setMemory(sp, value, dp);
}

// Interrupt or trap entry; the record is in the fetch state.
void enterThrough(DATAPATH* dp, uint8_t vector, bool interrupt)
{
    evaluate(dp);
    const uint8_t cc = static_cast<uint8_t>(dp->regCC.cval);
    push(dp, static_cast<uint8_t>(dp->regPC.cval));
    push(dp, static_cast<uint8_t>(dp->regY.cval));
    push(dp, static_cast<uint8_t>(dp->regX.cval));
    push(dp, static_cast<uint8_t>(dp->regA.cval));
    push(dp, cc);
    dp->regCC.cval = static_cast<char>(cc | I_FLAG);
    const uint8_t handler = getMemory(vector, dp);
    if (interrupt)
        statusTavroIrq = 0;
    dp->regPC.cval = static_cast<char>(handler);
    dp->memadd = static_cast<char>(handler);
    inException = 1;
    evaluate(dp);
}

} // namespace

void doTavroClk(DATAPATH* dp)
{
    evaluate(dp);
    const char nf = dp->nf;
    synchDatapath(dp);
    const uint8_t q = static_cast<uint8_t>(dp->Q);
    if (nf)
        dp->Q = 3;
    else
        dp->Q = static_cast<char>(q + 1 > 15 ? 3 : q + 1);
    evaluate(dp);
}

void doTavroNF(DATAPATH* dp)
{
    do
        doTavroClk(dp);
    while (dp->Q != 3);
}

void doTavroReset(DATAPATH* dp)
{
    dp->Q = 0;
    evaluate(dp);
}

int doTavroResetSequense()
{
    DATAPATH* dp = &tavro;
    dp->type = 2;
    statusTavroIrq = 0;
    setMemory(0xFB, 0, dp);
    setMemory(0xFC, 0, dp);
    dp->Q = 0;
    evaluate(dp);
    inException = 0;
    for (int i = 0; i < 3; ++i)
        doTavroClk(dp);
    dp->memadd = dp->regPC.cval;
    return static_cast<uint8_t>(dp->regPC.cval);
}

void doStepInstruction()
{
    DATAPATH* dp = &tavro;
    dp->type = 2;
    dp->Q = 3;
    if (statusTavroIrq == 0 && IsIosimPendingIrq())
        statusTavroIrq = 1;
    if (statusTavroIrq && !(static_cast<uint8_t>(dp->regCC.cval) & I_FLAG)) {
        enterThrough(dp, 0xFD, true);
        return;
    }
    doTavroNF(dp);
    const uint8_t op = static_cast<uint8_t>(dp->regI.cval);
    if (isTrapOpcode(op))
        enterThrough(dp, 0xFE, false);
    else if (op == RTI_OPCODE)
        inException = 0;
}

int isTavroExecption() { return inException; }

int isExternalOpcode() { return isTrapOpcode(static_cast<uint8_t>(tavro.regI.cval)) ? 1 : 0; }
