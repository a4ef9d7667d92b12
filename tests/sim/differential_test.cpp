// Stepping against a plain reference: random programs on tavro and tavrodp,
// with devices on both ports, interrupts, traps and the control-store hook,
// run once through the core's stepping and once through a clock loop built
// here from the C faces alone (every state evaluated twice, nothing left
// out).  Both runs write a trace: the full machine records, the I/O side and
// every call the bus made on a device, in order.  The traces must agree, and
// the core's trace must hash to the figure recorded from the first version of
// the core, so a change shared by both paths is caught too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "iosim/iolinks.h"
#include "sim/tavro.h"

namespace {

// The run's trace; devices and the hook write into it.
std::string g_trace;
std::mt19937 g_devRandom;
size_t g_portCalls = 0, g_irqAsks = 0, g_hookCalls = 0;

void note(char what, unsigned value) {
    g_trace += what;
    g_trace += static_cast<char>(value);
}

unsigned bits(std::mt19937& r, int n) { return r() >> (32 - n); }

// A device whose answers come from the run's generator, so that one call
// more or less changes every answer after it.
struct TraceDevice : IosimDevice {
    int type;
    explicit TraceDevice(int t) : type(t) {}
    void PortWrite(unsigned char value, int offset) override {
        ++g_portCalls;
        note('W', static_cast<unsigned>(type));
        note('w', value + 7u * static_cast<unsigned>(offset));
    }
    unsigned char PortRead(int offset) override {
        ++g_portCalls;
        const unsigned char v = static_cast<unsigned char>(bits(g_devRandom, 8));
        note('R', static_cast<unsigned>(type) + 16u * static_cast<unsigned>(offset));
        return v;
    }
    bool PortQuery() override {
        note('Q', static_cast<unsigned>(type));
        return bits(g_devRandom, 2) != 0;
    }
    int PortIrq() override {
        ++g_irqAsks;
        note('I', static_cast<unsigned>(type));
        return bits(g_devRandom, 3) == 0 ? 1 : 0;
    }
    void Repaint() override { note('P', static_cast<unsigned>(type)); }
    void RequestClose() override { destroySHWindowHandle(this); }
};

std::vector<TraceDevice*> g_devices;

IosimDevice* makeDevice(int type, const char*, int, int) {
    g_devices.push_back(new TraceDevice(type));
    return g_devices.back();
}

void dropDevices() {
    InitIosimulator();
    for (TraceDevice* d : g_devices) delete d;
    g_devices.clear();
}

// A store that repeats the built-in unit, as the instruction builder's store
// does when nothing was edited.
void hookSigToDp(DATAPATH* dp, int) {
    ++g_hookCalls;
    note('H', cIcode);
    note('h', cQstate);
    computeCond(static_cast<uint8_t>(dp->regCC.cval), dp->Cond);
    const MicroState& ms = microState(static_cast<uint8_t>(cIcode), static_cast<uint8_t>(cQstate));
    setSignals(dp, ms.signals | (ms.gated && dp->Cond[ms.cond] ? ms.gated : 0));
    dp->regI.cval = static_cast<char>(cIcode);
    dp->Q = static_cast<char>(cQstate % 16);
}
void hookUpdate() { note('U', 0); }

void snapshot() {
    g_trace += 'S';
    g_trace.append(reinterpret_cast<const char*>(&tavro), sizeof tavro);
    g_trace.append(reinterpret_cast<const char*>(&tavrodp), sizeof tavrodp);
    note('x', static_cast<unsigned>(tavroMachine.inException));
    note('t', static_cast<unsigned>(tavroMachine.terminalReads));
    note('d', static_cast<unsigned>(tavrodpMachine.terminalReads));
    note('l', static_cast<unsigned>(tavroIo.irqLatch));
    note('b', tavroIo.outFB);
    note('c', tavroIo.outFC);
    note('s', static_cast<unsigned>(tavroIo.terminalReads));
}

// ---- the reference: the C faces, clock by clock --------------------------

void refEvaluate(DATAPATH* dp) {
    asynchControlBuilder(dp);
    asynchDatapath(dp);
}

void refAdvance(DATAPATH* dp) {
    const char nf = dp->nf;
    synchDatapath(dp);
    const unsigned next = static_cast<uint8_t>(dp->Q) + 1u;
    dp->Q = static_cast<char>(nf || next > 15 ? 3 : next);
}

void refClock(DATAPATH* dp) {
    refEvaluate(dp);
    refAdvance(dp);
    refEvaluate(dp);
}

// Evaluates, then clocks until back in state 3; every state between is
// evaluated at its start and once more before its edge.
void refToFetch(DATAPATH* dp) {
    refEvaluate(dp);
    for (;;) {
        refAdvance(dp);
        refEvaluate(dp);
        if (dp->Q == 3) return;
        refEvaluate(dp);
    }
}

void refEnter(uint8_t vector, bool interrupt) {
    DATAPATH* dp = &tavro;
    refEvaluate(dp);
    const uint8_t cc = static_cast<uint8_t>(dp->regCC.cval);
    const uint8_t pushed[5] = {static_cast<uint8_t>(dp->regPC.cval), static_cast<uint8_t>(dp->regY.cval),
                               static_cast<uint8_t>(dp->regX.cval), static_cast<uint8_t>(dp->regA.cval), cc};
    for (uint8_t v : pushed) {
        dp->regSP.cval = static_cast<char>(static_cast<uint8_t>(dp->regSP.cval) - 1);
        setMemory(static_cast<uint8_t>(dp->regSP.cval), v, dp);
    }
    dp->regCC.cval = static_cast<char>(cc | I_FLAG);
    const uint8_t handler = getMemory(vector, dp);
    if (interrupt) clearTavroIrq();
    dp->regPC.cval = static_cast<char>(handler);
    dp->memadd = static_cast<char>(handler);
    inException = 1;
    refEvaluate(dp);
}

void refStep() {
    tavro.type = 2;
    tavro.Q = 3;
    if (!isTavroIrq() && IsIosimPendingIrq()) setTavroIrq();
    if (isTavroIrq() && !(static_cast<uint8_t>(tavro.regCC.cval) & I_FLAG)) {
        refEnter(TAVRO_IRQ_VECTOR, true);
        return;
    }
    refToFetch(&tavro);
    const uint8_t op = static_cast<uint8_t>(tavro.regI.cval);
    if (op == 0x03 || op == 0x04 || op == 0xDF || op == 0xEF)
        refEnter(TAVRO_TRAP_VECTOR, false);
    else if (op == 0x44)
        inException = 0;
}

// ---- one program -----------------------------------------------------------

struct Program {
    unsigned seed;
    uint8_t mem[256], dpMem[256];
    uint8_t a, x, y, sp, cc;
    int devices;  // which set of devices
    bool hook;    // the control-store hook is installed
    char dpType;
    std::vector<uint8_t> actions;  // per step: what else happens
};

// Bytes that favour the port addresses, so that operands reach the devices.
uint8_t randomByte(std::mt19937& r) {
    switch (bits(r, 4)) {
        case 0: return TAVRO_PORT_FB;
        case 1: return TAVRO_PORT_FC;
        case 2: return static_cast<uint8_t>(0xF0 + bits(r, 4));
        default: return static_cast<uint8_t>(bits(r, 8));
    }
}

Program makeProgram(unsigned seed, int steps) {
    std::mt19937 r(seed);
    Program p;
    p.seed = seed;
    for (int i = 0; i < 256; ++i) {
        p.mem[i] = randomByte(r);
        p.dpMem[i] = randomByte(r);
    }
    p.a = static_cast<uint8_t>(bits(r, 8));
    p.x = static_cast<uint8_t>(bits(r, 8));
    p.y = static_cast<uint8_t>(bits(r, 8));
    p.sp = static_cast<uint8_t>(bits(r, 8));
    p.cc = static_cast<uint8_t>(bits(r, 5));
    p.devices = static_cast<int>(seed % 6);
    p.hook = bits(r, 1) != 0;
    const char types[4] = {0, 1, 2, 3};
    p.dpType = types[bits(r, 2)];
    for (int i = 0; i < steps; ++i) p.actions.push_back(static_cast<uint8_t>(bits(r, 8)));
    return p;
}

void connectDevices(int set) {
    switch (set) {
        case 0:  // switches in, bar graph out, flip-flops as the pair
            IosimConnect(IOSIM_SWITCH8, 0, "inFB", 0xFB, 1);
            IosimConnect(IOSIM_BAR8, 0, "outFC", 0xFC, 2);
            IosimConnect(IOSIM_FLIPFLOP, 0, "outFB/inFC", 0xFB, 8);
            break;
        case 1:  // the terminal as the pair
            IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
            IosimConnect(IOSIM_7SEG, 0, "outFC", 0xFC, 2);
            break;
        case 2:  // a keypad as the pair, an input at FC that shadows it
            IosimConnect(IOSIM_KEYPAD, 0, "outFB/inFC", 0xFB, 8);
            IosimConnect(IOSIM_SWITCH8, 0, "inFC", 0xFC, 1);
            break;
        case 3:  // the terminal with outputs on both ports
            IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
            IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
            IosimConnect(IOSIM_BAR8, 0, "outFC", 0xFC, 2);
            break;
        case 4:  // flip-flops alone
            IosimConnect(IOSIM_FLIPFLOP, 0, "outFB/inFC", 0xFB, 8);
            break;
        default:  // nothing on the bus
            break;
    }
}

// Runs the program through the core (reference false) or the reference and
// returns its trace.
std::string run(const Program& p, bool reference) {
    g_trace.clear();
    g_devRandom.seed(p.seed * 2654435761u + 1);
    tavroIoInit(&tavroIo);
    tavroInit(&tavroMachine, &tavroIo);
    tavroInit(&tavrodpMachine, &tavroIo);
    dropDevices();
    SetIosimFactory(&makeDevice);
    connectDevices(p.devices);
    if (p.hook) {
        const ControlStoreHook hook = {&hookSigToDp, &hookUpdate, nullptr};
        SetControlStoreHook(&hook);
    } else {
        SetControlStoreHook(nullptr);
    }

    std::memcpy(tavro.mainmem.cont, p.mem, 256);
    std::memcpy(tavrodp.mainmem.cont, p.dpMem, 256);
    const int pc = doTavroResetSequense();
    note('p', static_cast<unsigned>(pc));
    setRegisterContents(TAVRO_REG_A, p.a);
    setRegisterContents(TAVRO_REG_X, p.x);
    setRegisterContents(TAVRO_REG_Y, p.y);
    setRegisterContents(TAVRO_REG_SP, p.sp);
    setRegisterContents(TAVRO_REG_CC, p.cc);
    tavrodp.type = p.dpType;
    tavrodp.regSP.cval = static_cast<char>(p.sp ^ 0x55);
    tavrodp.regX.cval = static_cast<char>(p.x ^ 0x0F);
    doTavroReset(&tavrodp);
    snapshot();

    for (uint8_t act : p.actions) {
        if (act < 0xC0) {
            if (reference)
                refStep();
            else
                doStepInstruction();
        } else if (act < 0xD0) {
            if (reference)
                refClock(&tavro);
            else
                doTavroClk(&tavro);
        } else if (act < 0xE0) {
            if (reference)
                refToFetch(&tavrodp);
            else
                doTavroNF(&tavrodp);
        } else if (act < 0xE8) {
            if (reference)
                refClock(&tavrodp);
            else
                doTavroClk(&tavrodp);
        } else if (act < 0xEC) {
            setTavroIrq();
        } else if (act < 0xEE) {
            // CC with I clear, so that a waiting interrupt is taken.
            setRegisterContents(TAVRO_REG_CC, static_cast<uint8_t>(act & 0x0F));
        } else if (act < 0xF0) {
            note('p', static_cast<unsigned>(doTavroResetSequense()));
        } else {
            if (reference)
                refStep();
            else
                doStepInstruction();
            note('e', static_cast<unsigned>(isTavroExecption()));
            note('o', static_cast<unsigned>(isExternalOpcode()));
        }
        snapshot();
    }
    SetControlStoreHook(nullptr);
    SetIosimFactory(nullptr);
    dropDevices();
    return g_trace;
}

uint64_t fnv(const std::string& s, uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Where two traces part, for the message.
std::string firstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size());
}

constexpr int kPrograms = 300;
constexpr int kSteps = 200;
// The hash of every program's trace from the core, one after the other.
constexpr uint64_t kRecordedHash = 0x3558364cb0e5569bull;

TEST(Differential, RandomProgramsStepAsTheReferenceClockLoop) {
    uint64_t hash = 14695981039346656037ull;
    g_portCalls = g_irqAsks = g_hookCalls = 0;
    for (unsigned seed = 1; seed <= kPrograms; ++seed) {
        const Program p = makeProgram(seed, kSteps);
        const std::string core = run(p, false);
        const std::string ref = run(p, true);
        ASSERT_TRUE(core == ref) << "program " << seed << " parts from the reference " << firstDifference(core, ref);
        hash = fnv(core, hash);
    }
    // The programs reach what they are meant to reach (both runs counted).
    EXPECT_GT(g_portCalls, 5000u);
    EXPECT_GT(g_irqAsks, 1000u);
    EXPECT_GT(g_hookCalls, 1000u);
    std::printf("port calls %zu, interrupt asks %zu, hook calls %zu\n", g_portCalls, g_irqAsks, g_hookCalls);
    EXPECT_EQ(hash, kRecordedHash) << std::hex << "0x" << hash;
}

}  // namespace
