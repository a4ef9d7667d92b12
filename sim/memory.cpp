/*
 * Implements memory access with the two ports over the iosim connections, plus the C-named globals
 * and the register helpers. getMemory and setMemory find the record's bus with tavroBusOf and go
 * through tavroRead and tavroWrite, which send 0xFB and 0xFC to the port code and every other
 * address to the record's bytes. Register access by number maps 1..7 to a register of a record,
 * masking writes to CC.
 */
#include "sim/memory.h"

#include <cstring>

#include "iosim/iolinks.h"

// References to the members of tavroIo, so the C names and the shared record are one storage.
int& statusTavroIrq = tavroIo.irqLatch;
uint8_t& outFB = tavroIo.outFB;
uint8_t& outFC = tavroIo.outFC;

namespace {

// Numbers outside 1..7 give null, which every caller checks.
REGTYPE* registerByNumber(DATAPATH* dp, int number) {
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

// Reads the input device, leaving `value` as it is when the device produced
// nothing.
void readPort(SimHandle h, unsigned char* value) { InputSim(h, 0, 1, value); }

}  // namespace

void tavroPollFlipFlops(TavroIo* io) {
    const SimHandle pair = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_PAIR);
    // Only a flip-flop pair at 0xFC is polled; the latch takes whatever the pair reports.
    if (pair && getTypeFromSimHandle(pair) == IOSIM_FLIPFLOP) io->irqLatch = IsIosimDeviceIrq(pair);
}

uint8_t tavroReadPort(DATAPATH* dp, TavroBus bus, uint8_t add) {
    tavroPollIrq(bus.io);
    // Starts at 0, so a port without a device, or a device that produces nothing, reads 0.
    unsigned char result = 0;
    if (add == TAVRO_PORT_FB) {
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_IN)) readPort(h, &result);
        return result;
    }
    // An input device at 0xFC comes first; a pair is then not read at all.
    if (SimHandle h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_IN)) {
        readPort(h, &result);
        return result;
    }
    if (SimHandle pair = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_PAIR)) {
        readPort(pair, &result);
        // The terminal's key goes after the second read of a state that
        // reads FC; every state is evaluated twice.
        if (getTypeFromSimHandle(pair) == IOSIM_CONSOLE && dp && dp->mainmem.mr &&
            static_cast<uint8_t>(dp->memadd) == TAVRO_PORT_FC) {
            if (++*bus.terminalReads % 2 == 0) {
                OutputSim(pair, 0, 0, 1);
                *bus.terminalReads = 0;
            }
        }
    }
    return result;
}

void tavroWrite(DATAPATH* dp, TavroBus bus, uint8_t add, uint8_t data) {
    if (add == TAVRO_PORT_FB) {
        // The latch takes the byte even when no device is connected.
        bus.io->outFB = data;
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_OUT)) OutputSim(h, data, 0, 1);
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_PAIR)) OutputSim(h, data, 0, 1);
        return;
    }
    if (add == TAVRO_PORT_FC) {
        bus.io->outFC = data;
        if (SimHandle h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_OUT)) OutputSim(h, data, 0, 1);
        return;
    }
    // Port addresses have returned before this, so their memory bytes are never written; a null
    // record writes nothing.
    if (dp) dp->mainmem.cont[add] = data;
}

extern "C" unsigned char getMemory(unsigned char add, DATAPATH* dp) { return tavroRead(dp, tavroBusOf(dp), add); }

extern "C" void setMemory(unsigned char add, unsigned char data, DATAPATH* dp) {
    tavroWrite(dp, tavroBusOf(dp), add, data);
}

void clearMemory(DATAPATH* dp) { std::memset(dp->mainmem.cont, 0, sizeof dp->mainmem.cont); }

unsigned char getOutportValue(unsigned char port) {
    if (port == TAVRO_PORT_FB) return tavroIo.outFB;
    if (port == TAVRO_PORT_FC) return tavroIo.outFC;
    return 0;
}

unsigned char getRegisterContents(int number) {
    const REGTYPE* r = registerByNumber(&tavroMachine.dp, number);
    // The char value is converted to unsigned, so the result is 0..255.
    return r ? static_cast<unsigned char>(r->cval) : 0;
}

void setRegVal(DATAPATH* dp, int number, unsigned char value) {
    REGTYPE* r = registerByNumber(dp, number);
    if (!r) return;
    // E.g. writing 0xFF stores 0x1F: the five flag bits kept, the top three cleared.
    if (number == TAVRO_REG_CC) value &= TAVRO_CC_WRITE_MASK;
    r->cval = static_cast<char>(value);
}

void setRegisterContents(int number, unsigned char value) { setRegVal(&tavroMachine.dp, number, value); }

// The latch is shared, so these affect every record.
void setTavroIrq() { tavroIo.irqLatch = 1; }
void clearTavroIrq() { tavroIo.irqLatch = 0; }
int isTavroIrq() { return tavroIo.irqLatch; }
