#include "sim/computerrun.h"

#include <cstring>

#include "sim/alu.h"
#include "sim/microcode.h"
#include "sim/signalimage.h"

namespace {

inline uint8_t u8(char c) { return static_cast<uint8_t>(c); }

// What one evaluation leaves for the edge.
struct Evaluated {
    uint8_t bus;
    uint8_t add;
    uint8_t u;
    uint8_t flags;
};

// tavroEvalDatapath on the decoded signals, with its results in `out`; the
// ALU only where the edge takes its result.  A port read sees the address
// and MR as the record would show them (the terminal acknowledge looks at
// both).  With `record` it also writes every member that tavroEvalDatapath
// writes, the ALU's included.
template <bool record = false>
[[gnu::always_inline]] inline void evaluate(DATAPATH* dp, TavroBus bus, const DecodedSignals& s, Evaluated& out) {
    const char* rec = reinterpret_cast<const char*>(dp);
    uint8_t value = 0;
    for (int i = 0; i < s.drivers; ++i) value |= u8(rec[s.driver[i]]);
    const uint8_t t = u8(dp->regT.cval);
    const uint8_t add = static_cast<uint8_t>(u8(rec[s.addrBase]) + (t & s.addrT));
    out.add = add;
    if (record) dp->memadd = static_cast<char>(add);
    if (s.mr) {
        if (add == TAVRO_PORT_FB || add == TAVRO_PORT_FC) {
            dp->memadd = static_cast<char>(add);
            dp->mainmem.mr = 1;
            value |= tavroReadPort(dp, bus, add);
        } else {
            tavroPollIrq(bus.io);
            value |= dp->mainmem.cont[add];
        }
    }
    value |= s.floatBits;  // nothing else drives it then
    out.bus = value;
    if (record || s.aluUsed) {
        const uint8_t cin = ((u8(dp->regCC.cval) & C_FLAG) & s.cinFromC) ^ s.cinXor;
        const AluResult r = aluEval(s.func, value, t, cin);
        out.u = r.u;
        out.flags = r.flags;
        if (record) {
            dp->busval = static_cast<char>(value);
            ALUHANDLE* alu = &dp->alu;
            alu->Dval = value;
            alu->cin = static_cast<char>(cin);
            alu->func = static_cast<char>(s.func);
            alu->Uval = r.u;
            alu->Eval = r.e;
            alu->flags = static_cast<char>(r.flags);
        }
    }
}

// tavroEdge on the decoded signals after `evaluate`; the ALU's E member is
// left to the fetch state's evaluation, which overwrites it.
[[gnu::always_inline]] inline void edge(DATAPATH* dp, TavroBus bus, const DecodedSignals& s, const Evaluated& e) {
    char* rec = reinterpret_cast<char*>(dp);
    dp->regSP.cval = static_cast<char>(u8(dp->regSP.cval) + s.spStep);
    dp->regPC.cval = static_cast<char>(u8(dp->regPC.cval) + s.pcStep);
    dp->regT.cval = static_cast<char>((u8(dp->regT.cval) & s.tKeep) | (e.bus & s.tLoad));
    for (int i = 0; i < s.loads; ++i) rec[s.load[i]] = static_cast<char>(e.bus);
    dp->regR.cval = static_cast<char>((u8(dp->regR.cval) & s.rKeep) | (e.u & s.rLoad));
    const uint8_t old = u8(dp->regCC.cval);
    dp->regCC.cval = static_cast<char>((old & s.ccKeep) | (e.bus & s.ccBus) | (e.flags & s.ccFlags) | s.ccSet);
    if (s.mw) tavroWrite(dp, bus, e.add, e.bus);
}

}  // namespace

// Flattened: the ALU and the helpers above inline into the one loop.
[[gnu::flatten]] void tavroComputerToFetch(DATAPATH* dp, TavroBus bus) {
    uint8_t q = u8(dp->Q);
    const DecodedSignals* s = &builtinSignalsAt(u8(dp->regI.cval), q, u8(dp->regCC.cval));
    Evaluated e = {0, 0, 0, 0};
    evaluate(dp, bus, *s, e);
    for (;;) {
        edge(dp, bus, *s, e);
        const uint8_t next = static_cast<uint8_t>(q + 1);
        q = s->nf || next > TAVRO_STATE_LAST ? TAVRO_STATE_FETCH : next;
        dp->Q = static_cast<char>(q);
        s = &builtinSignalsAt(u8(dp->regI.cval), q, u8(dp->regCC.cval));
        if (q == TAVRO_STATE_FETCH) break;
        evaluate(dp, bus, *s, e);
        if (!s->mr) continue;
        if (e.add == TAVRO_PORT_FB || e.add == TAVRO_PORT_FC)
            evaluate(dp, bus, *s, e);  // the repeated evaluation reads the port again
        else
            tavroPollIrq(bus.io);  // the poll of the repeated read
    }
    // The fetch state's evaluation, written out as the selector (one-hot
    // vectors from clear ones, Cond, the signals) and the datapath write it.
    const uint8_t op = u8(dp->regI.cval);
    std::memset(dp->Qstate, 0, sizeof dp->Qstate);
    dp->Qstate[TAVRO_STATE_FETCH] = 1;
    // Four 64-byte clears compile to plain vector stores, one 256-byte clear
    // or a loop of smaller ones to something slower.
    static_assert(sizeof dp->Istate == 256, "four pieces");
    std::memset(dp->Istate, 0, 64);
    std::memset(dp->Istate + 64, 0, 64);
    std::memset(dp->Istate + 128, 0, 64);
    std::memset(dp->Istate + 192, 0, 64);
    dp->Istate[op] = 1;
    computeCond(u8(dp->regCC.cval), dp->Cond);
    applySignalImage(dp, tavroBuiltin.images[s - tavroBuiltin.decoded]);
    evaluate<true>(dp, bus, *s, e);
}
