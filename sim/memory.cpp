#include "sim/memory.h"

#include <cstring>

#include "iosim/iolinks.h"

int statusTavroIrq = 0;
uint8_t outFB = 0;
uint8_t outFC = 0;

namespace {

// Terminal reads of 0xFC by a state that reads 0xFC; every second one drops
// the key.
int patch = 0;

REGTYPE* registerByNumber(DATAPATH* dp, int number)
{
    switch (number) {
    case TAVRO_REG_PC: return &dp->regPC;
    case TAVRO_REG_SP: return &dp->regSP;
    case TAVRO_REG_X: return &dp->regX;
    case TAVRO_REG_CC: return &dp->regCC;
    case TAVRO_REG_A: return &dp->regA;
    case TAVRO_REG_B: return &dp->regB;
    case TAVRO_REG_Y: return &dp->regY;
    default: return nullptr;
    }
}

// Reads the input device at `port`, leaving `value` as it is when the device
// produced nothing.
void readPort(SimHandle h, unsigned char* value) { InputSim(h, 0, 1, value); }

} // namespace

extern "C" unsigned char getMemory(unsigned char add, DATAPATH* dp)
{
    const SimHandle pair = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_PAIR);
    if (pair && statusTavroIrq == 0 && getTypeFromSimHandle(pair) == IOSIM_FLIPFLOP)
        statusTavroIrq = IsIosimDeviceIrq(pair);

    unsigned char result = 0;
    if (add == TAVRO_PORT_FB) {
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_IN))
            readPort(h, &result);
        return result;
    }
    if (add == TAVRO_PORT_FC) {
        if (SimHandle h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_IN)) {
            readPort(h, &result);
            return result;
        }
        if (pair) {
            readPort(pair, &result);
            if (getTypeFromSimHandle(pair) == IOSIM_CONSOLE && dp && dp->mainmem.mr &&
                static_cast<uint8_t>(dp->memadd) == TAVRO_PORT_FC) {
                if (++patch % 2 == 0) {
                    OutputSim(pair, 0, 0, 1);
                    patch = 0;
                }
            }
        }
        return result;
    }
    return dp ? dp->mainmem.cont[add] : 0;
}

extern "C" void setMemory(unsigned char add, unsigned char data, DATAPATH* dp)
{
    if (add == TAVRO_PORT_FB) {
        outFB = data;
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_OUT))
            OutputSim(h, data, 0, 1);
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_PAIR))
            OutputSim(h, data, 0, 1);
        return;
    }
    if (add == TAVRO_PORT_FC) {
        outFC = data;
        if (SimHandle h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_OUT))
            OutputSim(h, data, 0, 1);
        return;
    }
    if (dp)
        dp->mainmem.cont[add] = data;
}

void clearMemory(DATAPATH* dp)
{
    std::memset(dp->mainmem.cont, 0, sizeof dp->mainmem.cont);
}

unsigned char getOutportValue(unsigned char port)
{
    if (port == TAVRO_PORT_FB)
        return outFB;
    if (port == TAVRO_PORT_FC)
        return outFC;
    return 0;
}

unsigned char getRegisterContents(int number)
{
    const REGTYPE* r = registerByNumber(&tavro, number);
    return r ? static_cast<unsigned char>(r->cval) : 0;
}

void setRegVal(DATAPATH* dp, int number, unsigned char value)
{
    REGTYPE* r = registerByNumber(dp, number);
    if (!r)
        return;
    if (number == TAVRO_REG_CC)
        value &= 0x1F;
    r->cval = static_cast<char>(value);
}

void setRegisterContents(int number, unsigned char value)
{
    setRegVal(&tavro, number, value);
}

void setTavroIrq() { statusTavroIrq = 1; }
void clearTavroIrq() { statusTavroIrq = 0; }
int isTavroIrq() { return statusTavroIrq; }
