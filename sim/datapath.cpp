// The datapath's combinational behaviour and its clock edge.  Written in a
// plain C-like style on purpose: the C export prints the same statements.
#include "sim/datapath.h"

#include <cstddef>
#include <cstring>

#include "sim/alu.h"
#include "sim/machine.h"
#include "sim/signalimage.h"

const char* const tavroSignalNames[SIG_COUNT] = {
    "LDA", "LDB",  "LDY",  "LDT",  "LDR",  "LDX",   "LDCC",  "LDPC",  "LDSP", "LDTA", "LDI", "OEA", "OEB", "OER", "OEY",
    "OEX", "OECC", "OEPC", "OESP", "CLRT", "INCPC", "INCSP", "DECSP", "MR",   "MW",   "F3",  "F2",  "F1",  "F0",  "NF",
    "G14", "G13",  "G12",  "G11",  "G10",  "G9",    "G8",    "G7",    "G6",   "G5",   "G4",  "G3",  "G2",  "G1",  "G0",
};

namespace {

#define SIG(m) offsetof(DATAPATH, m)
const size_t kSignalOffset[SIG_COUNT] = {
    SIG(regA.ldenab),  SIG(regB.ldenab),  SIG(regY.ldenab),   SIG(regT.ldenab),   SIG(regR.ldenab),   SIG(regX.ldenab),
    SIG(regCC.ldenab), SIG(regPC.ldenab), SIG(regSP.ldenab),  SIG(regTA.ldenab),  SIG(regI.ldenab),   SIG(regA.oeenab),
    SIG(regB.oeenab),  SIG(regR.oeenab),  SIG(regY.oeenab),   SIG(regX.oeenab),   SIG(regCC.oeenab),  SIG(regPC.oeenab),
    SIG(regSP.oeenab), SIG(regT.clrenab), SIG(regPC.incenab), SIG(regSP.incenab), SIG(regSP.decenab), SIG(mainmem.mr),
    SIG(mainmem.mw),   SIG(alu.f3),       SIG(alu.f2),        SIG(alu.f1),        SIG(alu.f0),        SIG(nf),
    SIG(mux.g14),      SIG(mux.g13),      SIG(mux.g12),       SIG(mux.g11),       SIG(mux.g10),       SIG(mux.g9),
    SIG(mux.g8),       SIG(mux.g7),       SIG(mux.g6),        SIG(mux.g5),        SIG(mux.g4),        SIG(mux.g3),
    SIG(mux.g2),       SIG(mux.g1),       SIG(mux.g0),
};
#undef SIG

inline uint8_t u8(char c) { return static_cast<uint8_t>(c); }

// One condition-code bit by its select pair (hi, lo).
inline uint8_t ccBit(uint8_t old, uint8_t bus, uint8_t flags, uint8_t bit, char hi, char lo) {
    if (!hi && !lo) return flags & bit;
    if (!hi && lo) return bus & bit;
    if (hi && !lo) return 0;
    return old & bit;
}

}  // namespace

char* signalMember(DATAPATH* dp, int s) {
    if (s < 0 || s >= SIG_COUNT) return nullptr;
    return reinterpret_cast<char*>(dp) + kSignalOffset[s];
}

uint64_t getSignals(const DATAPATH* dp) {
    const char* base = reinterpret_cast<const char*>(dp);
    uint64_t mask = 0;
    for (int s = 0; s < SIG_COUNT; ++s)
        if (base[kSignalOffset[s]]) mask |= uint64_t{1} << s;
    return mask;
}

namespace {

// Byte images of bit groups: entry b holds bit 7-i of b in byte i.
struct Expand {
    uint64_t bytes[256];
    Expand() {
        for (int b = 0; b < 256; ++b) {
            uint8_t out[8];
            for (int i = 0; i < 8; ++i) out[i] = (b >> (7 - i)) & 1;
            std::memcpy(&bytes[b], out, 8);
        }
    }
};
// Built on first use: the control unit prepares its signal images during
// static initialisation, possibly before this file's globals.
const Expand& expand() {
    static const Expand table;
    return table;
}

// Writes `count` (<= 8) signals starting at `first`, highest first, into
// consecutive bytes.
inline void writeRun(char* dst, uint64_t mask, int first, int count) {
    const unsigned bits = static_cast<unsigned>((mask >> first) & ((1u << count) - 1));
    // Reverse so that the first signal lands in the first byte.
    unsigned rev = 0;
    for (int i = 0; i < count; ++i) rev |= ((bits >> i) & 1u) << (7 - i);
    std::memcpy(dst, &expand().bytes[rev], static_cast<size_t>(count));
}

}  // namespace

void setSignals(DATAPATH* dp, uint64_t mask) {
    char* base = reinterpret_cast<char*>(dp);
    // The scattered register enables one by one.
    for (int s = 0; s < SIG_F3; ++s) base[kSignalOffset[s]] = static_cast<char>((mask >> s) & 1);
    // F3..F0 and G14..G0 sit in consecutive members.
    writeRun(&dp->alu.f3, mask, SIG_F3, 4);
    dp->nf = static_cast<char>((mask >> SIG_NF) & 1);
    writeRun(&dp->mux.g14, mask, SIG_G14, 8);
    writeRun(&dp->mux.g6, mask, SIG_G6, 7);
}

SignalImage makeSignalImage(uint64_t mask) {
    // Through the offset table, which needs no initialisation at run time:
    // this runs while the control unit's tables are built before main.
    DATAPATH scratch;
    std::memset(&scratch, 0, sizeof scratch);
    for (int s = 0; s < SIG_COUNT; ++s)
        reinterpret_cast<char*>(&scratch)[kSignalOffset[s]] = static_cast<char>((mask >> s) & 1);
    SignalImage img;
    copySignalRuns<true>(reinterpret_cast<char*>(&scratch), img.bytes);
    return img;
}

DecodedSignals decodeSignals(uint64_t mask) {
    auto on = [mask](int s) -> uint8_t { return (mask >> s) & 1; };
    DecodedSignals d;
    std::memset(&d, 0, sizeof d);
#define VAL(r) static_cast<uint16_t>(offsetof(DATAPATH, r.cval))
    const struct {
        int signal;
        uint16_t member;
    } drivers[] = {{SIG_OEA, VAL(regA)}, {SIG_OEB, VAL(regB)},   {SIG_OEY, VAL(regY)},   {SIG_OER, VAL(regR)},
                   {SIG_OEX, VAL(regX)}, {SIG_OESP, VAL(regSP)}, {SIG_OEPC, VAL(regPC)}, {SIG_OECC, VAL(regCC)}},
      loads[] = {{SIG_LDA, VAL(regA)},   {SIG_LDB, VAL(regB)},   {SIG_LDY, VAL(regY)},   {SIG_LDX, VAL(regX)},
                 {SIG_LDPC, VAL(regPC)}, {SIG_LDSP, VAL(regSP)}, {SIG_LDTA, VAL(regTA)}, {SIG_LDI, VAL(regI)}};
    for (const auto& r : drivers)
        if (on(r.signal)) d.driver[d.drivers++] = r.member;
    for (const auto& r : loads)
        if (on(r.signal)) d.load[d.loads++] = r.member;
    d.mr = on(SIG_MR);
    d.mw = on(SIG_MW);
    d.nf = on(SIG_NF);
    d.floating = d.drivers == 0 && !d.mr;
    d.floatBits = d.floating ? 0xFF : 0;

    d.addrT = 0xFF;
    if (on(SIG_G14)) {
        d.addrBase = VAL(regTA);
        d.addrT = 0;
    } else if (on(SIG_G13) && on(SIG_G12)) {
        d.addrBase = VAL(regX);
    } else if (on(SIG_G13)) {
        d.addrBase = VAL(regY);
    } else if (on(SIG_G12)) {
        d.addrBase = VAL(regSP);
    } else {
        d.addrBase = VAL(regPC);
        d.addrT = 0;
    }
#undef VAL

    d.func = static_cast<uint8_t>(on(SIG_F0) + 2 * on(SIG_F1) + 4 * on(SIG_F2) + 8 * on(SIG_F3));
    d.cinFromC = on(SIG_G1);
    d.cinXor = on(SIG_G0);

    d.incSP = on(SIG_INCSP);
    d.decSP = on(SIG_DECSP);
    d.incPC = on(SIG_INCPC);
    d.ldT = on(SIG_LDT);
    d.clrT = on(SIG_CLRT);
    d.ldR = on(SIG_LDR);
    d.ldCC = on(SIG_LDCC);
    d.aluUsed = d.ldR || d.ldCC;
    d.spStep = d.incSP ? 1 : d.decSP ? 0xFF : 0;
    d.pcStep = d.incPC;
    d.tKeep = d.ldT || d.clrT ? 0 : 0xFF;
    d.tLoad = d.ldT && !d.clrT ? 0xFF : 0;
    d.rKeep = d.ldR ? 0 : 0xFF;
    d.rLoad = d.ldR ? 0xFF : 0;

    // Each CC bit from one source, as tavroEdge picks it.
    d.ccKeep = 0xE0;
    const bool g11 = on(SIG_G11), g10 = on(SIG_G10);
    if (!g11 && g10)
        d.ccBus |= I_FLAG;
    else if (g11 && !g10)
        d.ccSet |= I_FLAG;
    else
        d.ccKeep |= I_FLAG;
    const struct {
        uint8_t bit;
        int hi, lo;
    } pairs[] = {
        {N_FLAG, SIG_G9, SIG_G8}, {Z_FLAG, SIG_G7, SIG_G6}, {V_FLAG, SIG_G5, SIG_G4}, {C_FLAG, SIG_G3, SIG_G2}};
    for (const auto& p : pairs) {
        const bool hi = on(p.hi), lo = on(p.lo);
        if (!hi && !lo)
            d.ccFlags |= p.bit;
        else if (!hi && lo)
            d.ccBus |= p.bit;
        else if (hi && lo)
            d.ccKeep |= p.bit;
    }
    if (!d.ldCC) {  // the masks then keep CC as it is
        d.ccKeep = 0xFF;
        d.ccBus = d.ccFlags = d.ccSet = 0;
    }
    return d;
}

namespace {

// What a register puts on the bus: its value while its output is enabled.
inline uint8_t driven(const REGTYPE& r) { return r.oeenab ? u8(r.cval) : 0; }

// A bus load at the edge.
inline void load(REGTYPE& r, char bus) { r.cval = r.ldenab ? bus : r.cval; }

}  // namespace

void tavroEvalDatapath(DATAPATH* dp, TavroBus bus) {
    // Every register with its output enabled drives the bus: A B Y R X SP PC CC.
    uint8_t value = driven(dp->regA) | driven(dp->regB) | driven(dp->regY) | driven(dp->regR) | driven(dp->regX) |
                    driven(dp->regSP) | driven(dp->regPC) | driven(dp->regCC);
    bool drivers = dp->regA.oeenab || dp->regB.oeenab || dp->regY.oeenab || dp->regR.oeenab || dp->regX.oeenab ||
                   dp->regSP.oeenab || dp->regPC.oeenab || dp->regCC.oeenab;

    const MUXHANDLE& m = dp->mux;
    const uint8_t t = u8(dp->regT.cval);
    uint8_t add;
    if (m.g14)
        add = u8(dp->regTA.cval);
    else if (m.g13 && m.g12)
        add = static_cast<uint8_t>(u8(dp->regX.cval) + t);
    else if (m.g13)
        add = static_cast<uint8_t>(u8(dp->regY.cval) + t);
    else if (m.g12)
        add = static_cast<uint8_t>(u8(dp->regSP.cval) + t);
    else
        add = u8(dp->regPC.cval);
    dp->memadd = static_cast<char>(add);

    if (dp->mainmem.mr) {
        value |= tavroRead(dp, bus, add);
        drivers = true;
    }
    if (!drivers) value = 0xFF;

    dp->busval = static_cast<char>(value);
    ALUHANDLE* alu = &dp->alu;
    alu->Dval = value;
    alu->Eval = t;

    const uint8_t c = u8(dp->regCC.cval) & C_FLAG;
    if (!m.g1)
        alu->cin = m.g0 ? 1 : 0;
    else
        alu->cin = static_cast<char>(m.g0 ? !c : c);
    alu->func = static_cast<char>((alu->f0 ? 1 : 0) + (alu->f1 ? 2 : 0) + (alu->f2 ? 4 : 0) + (alu->f3 ? 8 : 0));

    const AluResult out = aluEval(alu->func, u8(alu->Dval), u8(alu->Eval), alu->cin);
    alu->Uval = static_cast<char>(out.u);
    alu->Eval = static_cast<char>(out.e);
    alu->flags = static_cast<char>(out.flags);
}

extern "C" void asynchDatapath(DATAPATH* dp) { tavroEvalDatapath(dp, tavroBusOf(dp)); }

void tavroEdge(DATAPATH* dp, TavroBus bus) {
    REGTYPE* sp = &dp->regSP;
    if (sp->incenab)
        sp->cval = static_cast<char>(u8(sp->cval) + 1);
    else if (sp->decenab)
        sp->cval = static_cast<char>(u8(sp->cval) - 1);
    if (dp->regPC.incenab) dp->regPC.cval = static_cast<char>(u8(dp->regPC.cval) + 1);

    const char value = dp->busval;
    if (dp->regT.ldenab) dp->regT.cval = value;
    if (dp->regT.clrenab) dp->regT.cval = 0;

    // A load of PC or SP wins over its count above.
    load(dp->regA, value);
    load(dp->regB, value);
    load(dp->regY, value);
    load(dp->regX, value);
    load(dp->regPC, value);
    load(dp->regSP, value);
    load(dp->regTA, value);
    load(dp->regI, value);

    if (dp->regR.ldenab) dp->regR.cval = static_cast<char>(dp->alu.Uval);

    if (dp->regCC.ldenab) {
        const MUXHANDLE& m = dp->mux;
        const uint8_t old = u8(dp->regCC.cval);
        const uint8_t b = u8(value);
        const uint8_t f = u8(dp->alu.flags);
        uint8_t cc = old & 0xE0;  // bits 5..7 are never touched
        // I: 00 and 11 keep it, 01 takes the bus bit, 10 sets it.
        if (!m.g11 && m.g10)
            cc |= b & I_FLAG;
        else if (m.g11 && !m.g10)
            cc |= I_FLAG;
        else
            cc |= old & I_FLAG;
        cc |= ccBit(old, b, f, N_FLAG, m.g9, m.g8);
        cc |= ccBit(old, b, f, Z_FLAG, m.g7, m.g6);
        cc |= ccBit(old, b, f, V_FLAG, m.g5, m.g4);
        cc |= ccBit(old, b, f, C_FLAG, m.g3, m.g2);
        dp->regCC.cval = static_cast<char>(cc);
    }

    dp->alu.Eval = u8(dp->regT.cval);

    if (dp->mainmem.mw) tavroWrite(dp, bus, u8(dp->memadd), u8(value));
}

extern "C" void synchDatapath(DATAPATH* dp) { tavroEdge(dp, tavroBusOf(dp)); }
