// The built-in control unit.  The microprogram is generated from the
// instruction groups: mode prefixes, address selects, operation signals and
// one sequence rule per group, all as data below.
#include "sim/microcode.h"

#include <cstring>
#include <vector>

#include "sim/opcodes.h"
#include "sim/signalimage.h"

namespace {

// Short name for sigBit: B(s) is the one-bit mask 1 << s, so the signal sets below can be written
// as ORs.
constexpr uint64_t B(int s) { return sigBit(s); }

// Frequently used signal sets.
constexpr uint64_t LDA = B(SIG_LDA), LDY = B(SIG_LDY), LDT = B(SIG_LDT), LDR = B(SIG_LDR), LDX = B(SIG_LDX),
                   LDCC = B(SIG_LDCC), LDPC = B(SIG_LDPC), LDSP = B(SIG_LDSP), LDTA = B(SIG_LDTA), LDI = B(SIG_LDI);
constexpr uint64_t OEA = B(SIG_OEA), OER = B(SIG_OER), OEY = B(SIG_OEY), OEX = B(SIG_OEX), OECC = B(SIG_OECC),
                   OEPC = B(SIG_OEPC), OESP = B(SIG_OESP);
constexpr uint64_t CLRT = B(SIG_CLRT), INCPC = B(SIG_INCPC), INCSP = B(SIG_INCSP), DECSP = B(SIG_DECSP), MR = B(SIG_MR),
                   MW = B(SIG_MW), NF = B(SIG_NF);
// F3..F0 carry the weights 8, 4, 2 and 1 of the ALU function number, as the comments on PASS
// (F3|F0 is 9) and ADD (F3|F1|F0 is 11) show.
constexpr uint64_t F3 = B(SIG_F3), F2 = B(SIG_F2), F1 = B(SIG_F1), F0 = B(SIG_F0);
constexpr uint64_t G14 = B(SIG_G14), G13 = B(SIG_G13), G12 = B(SIG_G12), G11 = B(SIG_G11), G10 = B(SIG_G10),
                   G9 = B(SIG_G9), G8 = B(SIG_G8), G7 = B(SIG_G7), G6 = B(SIG_G6), G5 = B(SIG_G5), G4 = B(SIG_G4),
                   G3 = B(SIG_G3), G2 = B(SIG_G2), G1 = B(SIG_G1), G0 = B(SIG_G0);

// All five CC bits from the bus.
constexpr uint64_t CC_FROM_BUS = G10 | G8 | G6 | G4 | G2;
// N, Z from the ALU, V cleared, C kept: loads and logic operations.
constexpr uint64_t NZ_V0 = G5 | G3 | G2;
// Pass D through the ALU (function 9, cin 0).
constexpr uint64_t PASS = F3 | F0;
// D + E + cin (function 11).
constexpr uint64_t ADD = F3 | F1 | F0;

// The shared reset and fetch rows.
const uint64_t kShared[4] = {
    LDR | LDCC | F1 | F0 | G11 | G9 | G7 | G5 | G3,  // R := FF; I set, NZVC cleared
    OER | LDTA,                                      // TA := FF
    LDPC | G14 | MR,                                 // PC := mem[FF]
    CLRT | LDI | INCPC | MR,                         // fetch
};

struct Seq {
    std::vector<uint64_t> states;  // execute states, from state 4
    // Program copies this into st[op][6]. It is ORed into that state's signals only when
    // Cond[cond] is 1.
    uint64_t gated = 0;            // gated signals of state 6
    // Index into the 16-entry condition vector built by CondTable.
    uint8_t cond = 0;
    Seq& operator/(uint64_t s) {
        states.push_back(s);
        return *this;
    }
};

// Forms with no address select, such as #n or the register pairs, return 0, so ORing addr into a
// state adds nothing. FORM_ABS gets G14, the same select the shared reset row uses to read memory
// after loading TA.
uint64_t addrSelects(TavroForm f) {
    switch (f) {
        case FORM_ABS: return G14;
        case FORM_SPN: return G12;
        case FORM_XN:
        case FORM_AX:
        case FORM_XPOSTINC:
        case FORM_XPOSTDEC:
        case FORM_XPREINC:
        case FORM_XPREDEC: return G13 | G12;
        case FORM_YN:
        case FORM_AY:
        case FORM_YPOSTINC:
        case FORM_YPOSTDEC:
        case FORM_YPREINC:
        case FORM_YPREDEC: return G13;
        default: return 0;
    }
}

// The first execute state of the memory forms.
uint64_t prefix(TavroForm f) {
    // Absolute forms read the operand byte into TA and advance PC. A,X and A,Y take the offset
    // from A into T without reading memory. The remaining forms read the operand byte into T and
    // advance PC.
    switch (f) {
        case FORM_ABS: return LDTA | INCPC | MR;
        case FORM_AX:
        case FORM_AY: return OEA | LDT;
        default: return LDT | INCPC | MR;  // #n, n,SP, n,X, n,Y
    }
}

struct RegSignals {
    const char* name;
    uint64_t oe, ld;
};
const RegSignals kRegs[] = {
    {"A", OEA, LDA}, {"X", OEX, LDX}, {"Y", OEY, LDY}, {"SP", OESP, LDSP}, {"CC", OECC, LDCC}, {"PC", OEPC, LDPC},
};
// Matches the length and the text exactly, so reg("SP,X", 2) finds SP. An unknown name falls back
// to kRegs[0], the A row.
const RegSignals& reg(const char* name, size_t len) {
    for (const RegSignals& r : kRegs)
        if (std::strlen(r.name) == len && std::strncmp(r.name, name, len) == 0) return r;
    return kRegs[0];
}
const RegSignals& reg(const char* name) { return reg(name, std::strlen(name)); }

// Operation signals of the read-modify-write and accumulator groups.
struct Operation {
    const char* name;
    uint64_t signals;
};
// Looked up by exact name, both for the memory forms and, through the first three letters, for the
// accumulator forms such as "NEGA". CLR has no signals of its own because its rows are written out
// in build.
const Operation kUnary[] = {
    {"CLR", 0},
    {"NEG", F2 | F0 | G0},
    {"INC", F3 | F0 | G0 | G3 | G2},
    {"DEC", F3 | F1 | G3 | G2},
    {"TST", F3 | F0 | G5 | G3},
    {"COM", F2 | F0 | G5 | G3 | G2},
    {"LSL", F3 | F2 | F0},
    {"LSR", F3 | F2 | F1},
    {"ROL", F3 | F2 | F0 | G1},
    {"ROR", F3 | F2 | F1 | G1},
    {"ASR", F3 | F2 | F1 | F0},
};
// Operations on a register with a memory or immediate operand.
struct Binary {
    const char* name;
    uint64_t signals;
    uint64_t driver;
    bool stores;  // writes the result back to A
};
// driver is the register output enabled alongside the operand, so CMPX, CMPY and CMPSP differ from
// CMPA only in driver. Rows with stores false only update CC.
const Binary kBinary[] = {
    {"SBCA", F3 | F2 | G1 | G0, OEA, true},    {"SUBA", F3 | F2 | G0, OEA, true},
    {"ADCA", F3 | F1 | F0 | G1, OEA, true},    {"ADDA", F3 | F1 | F0, OEA, true},
    {"CMPA", F3 | F2 | G0, OEA, false},        {"BITA", F2 | F1 | F0 | NZ_V0, OEA, false},
    {"ANDA", F2 | F1 | F0 | NZ_V0, OEA, true}, {"ORA", F2 | F1 | NZ_V0, OEA, true},
    {"EORA", F3 | NZ_V0, OEA, true},           {"CMPX", F3 | F2 | G0, OEX, false},
    {"CMPY", F3 | F2 | G0, OEY, false},        {"CMPSP", F3 | F2 | G0, OESP, false},
};
// Condition indices of the conditional branches.
struct Branch {
    const char* name;
    uint8_t cond;
};
// cond indexes the CondTable vector, in which even index 2i holds a condition value and 2i+1 holds
// its negation. For example, BEQ 2 is Z, BNE 3 is not Z, BLS 10 is C|Z and BHI 11 is its negation,
// and BLT 12 is N^V.
const Branch kBranches[] = {
    {"BMI", 4}, {"BPL", 5},  {"BEQ", 2},  {"BNE", 3},  {"BVS", 6},  {"BVC", 7},  {"BCS", 8},
    {"BCC", 9}, {"BHI", 11}, {"BLS", 10}, {"BGT", 15}, {"BGE", 13}, {"BLE", 14}, {"BLT", 12},
};

// Linear search by exact strcmp. It returns nullptr when the name is absent, which lets build try
// each table in turn.
template <class T, size_t N>
const T* find(const T (&table)[N], const char* name) {
    for (const T& row : table)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

// True for A,X and the four X-stepping forms, but not for n,X, which shares their select. It is
// used only through steppedReg, so only the stepping forms reach it.
bool isX(TavroForm f) { return addrSelects(f) == (G13 | G12) && f != FORM_XN; }

// The register stepped by an index-stepping form.
const RegSignals& steppedReg(TavroForm f) { return reg(isX(f) ? "X" : "Y"); }

Seq build(const TavroOpcode& o) {
    const char* m = o.mnemonic;
    const TavroForm f = o.form;
    const uint64_t addr = addrSelects(f);
    Seq s;
    auto is = [m](const char* name) { return std::strcmp(m, name) == 0; };

    // An opcode without microcode gets no execute states, so its length is 0.
    if (f == FORM_NONE) return s;
    if (is("NOP")) return s / NF;

    if (const Operation* op = find(kUnary, m)) {  // memory forms
        // CLR needs no memory read: R and CC are loaded with ALU function 0 in the prefix state,
        // then R is written to the operand address.
        if (is("CLR")) return s / (prefix(f) | LDR | LDCC) / (OER | addr | MW | NF);
        // TST only sets CC from the value read, with no write-back, so it takes 2 states instead
        // of 3.
        if (is("TST")) return s / prefix(f) / (LDCC | MR | addr | op->signals | NF);
        return s / prefix(f) / (LDR | LDCC | MR | addr | op->signals) / (OER | addr | MW | NF);
    }
    // Only an inherent four-letter mnemonic ending in A qualifies. "ORCC" fails because its form
    // is #n, not FORM_INH.
    if (std::strlen(m) == 4 && m[3] == 'A' && f == FORM_INH) {  // accumulator forms
        char base[4] = {m[0], m[1], m[2], 0};
        if (const Operation* op = find(kUnary, base)) {
            if (is("CLRA")) return s / (LDR | LDCC) / (OER | LDA | NF);
            if (is("TSTA")) return s / (OEA | LDCC | op->signals | NF);
            return s / (OEA | LDR | LDCC | op->signals) / (OER | LDA | NF);
        }
    }
    // Forms 6 to 15 without 10 (n,Y) and 11 (A,Y) are the eight register-stepping forms ,X+ ,X-
    // ,+X ,-X ,Y+ ,Y- ,+Y ,-Y.
    const bool stepping = f >= FORM_XPOSTINC && f <= FORM_YPREDEC && f != FORM_YN && f != FORM_AY;
    if (!stepping && (is("STX") || is("STY") || is("STSP") || is("STA")))
        return s / prefix(f) / (reg(m + 2).oe | addr | MW | NF);
    if (!stepping && (is("LDX") || is("LDY") || is("LDSP") || is("LDA"))) {
        const uint64_t load = reg(m + 2).ld | LDCC | MR | PASS | NZ_V0;
        // For an immediate load, the operand byte is read directly as it is fetched, so one state
        // with INCPC suffices.
        if (f == FORM_IMM) return s / (load | INCPC | NF);
        return s / prefix(f) / (load | addr | NF);
    }
    // Post forms access memory through the unchanged register first, then step it through R. Pre
    // forms step the register first and access memory last, which is why NF sits on a different
    // state in each group.
    if (stepping) {  // LDA and STA ,r+ ,r- ,+r ,-r
        const uint64_t access = is("STA") ? (OEA | MW) : (LDA | LDCC | MR | PASS | NZ_V0);
        const RegSignals& r = steppedReg(f);
        switch (f) {
            case FORM_XPOSTINC:
            case FORM_YPOSTINC: return s / (access | addr) / (r.oe | LDR | F3 | F0 | G0) / (OER | r.ld | NF);
            case FORM_XPOSTDEC:
            case FORM_YPOSTDEC: return s / (access | addr) / (r.oe | LDR | F3 | F1 | G0) / (OER | r.ld | NF);
            case FORM_XPREINC:
            case FORM_YPREINC: return s / (r.oe | LDR | F3 | F0 | G0) / (OER | r.ld) / (access | addr | NF);
            default:  // pre-decrement
                return s / (r.oe | LDR | F3 | F1) / (OER | r.ld) / (access | addr | NF);
        }
    }
    if (const Binary* op = find(kBinary, m)) {
        // For the immediate form, the operand byte goes straight to T. Otherwise prefix forms the
        // address, and the next state reads the operand into T.
        if (f == FORM_IMM)
            s / (LDT | INCPC | MR);
        else
            s / prefix(f) / (LDT | addr | MR | (is("SBCA") ? G1 : 0));
        // Storing operations take one more state, because the result passes through R on its way
        // to A. Comparisons and BITA only load CC.
        if (op->stores) return s / (op->driver | LDR | LDCC | op->signals) / (OER | LDA | NF);
        return s / (op->driver | LDCC | op->signals | NF);
    }
    // PC is copied to both T and TA, the offset byte is read through TA (G14) and added to T in R,
    // and R is then loaded into PC.
    if (is("BRA")) return s / (OEPC | LDT | LDTA) / (LDR | ADD | G14 | G0 | MR) / (OER | LDPC | NF);
    if (is("BSR"))
        return s / (OEPC | LDT | LDTA) / (CLRT | LDR | DECSP | INCPC | ADD | G14 | G0 | MR) / (OEPC | G12 | MW) /
               (OER | LDPC | NF);
    // The third execute state is state 6, the only state that Program gives a gated signal. PC has
    // already been advanced past the offset in state 5, so a branch that is not taken ends at the
    // next instruction, and a taken branch loads R into PC.
    if (const Branch* b = find(kBranches, m)) {
        s / (OEPC | LDT | LDTA) / (LDR | INCPC | ADD | G14 | G0 | MR) / (OER | NF);
        s.gated = LDPC;
        s.cond = b->cond;
        return s;
    }
    if (is("JMP") || is("JSR")) {
        const bool jsr = is("JSR");
        if (f == FORM_ABS) {
            if (!jsr) return s / (LDPC | MR | NF);
            // The target goes into R first, so that PC, already past the operand, can be stored at
            // the decremented SP (G12) before PC is overwritten.
            return s / (LDR | DECSP | INCPC | PASS | MR) / (OEPC | G12 | MW) / (OER | LDPC | NF);
        }
        // Only the n,X, A,X, n,Y and A,Y forms reach this point, so any form that is not an X form
        // uses Y.
        const uint64_t base = (f == FORM_XN || f == FORM_AX) ? OEX : OEY;
        const bool viaA = f == FORM_AX || f == FORM_AY;
        if (!jsr) return s / (viaA ? (OEA | LDT) : (LDT | MR)) / (base | LDR | ADD) / (OER | LDPC | NF);
        return s / (viaA ? (OEA | LDT) : (LDT | INCPC | MR)) / (CLRT | LDR | base | DECSP | ADD) / (OEPC | G12 | MW) /
               (OER | LDPC | NF);
    }
    if (is("RTS")) return s / (LDPC | INCSP | G12 | MR | NF);
    if (is("RTI")) {
        const uint64_t pull = INCSP | G12 | MR;
        // Five pulls in the order CC, A, X, Y, PC, each reading at SP and then incrementing it.
        // This is the longest sequence that build produces.
        return s / (pull | LDCC | CC_FROM_BUS) / (pull | LDA) / (pull | LDX) / (pull | LDY) / (pull | LDPC | NF);
    }
    // "PSHC" names CC by a single letter, so it is mapped to the kRegs name "CC". SP is
    // decremented before the register is written at SP.
    if (std::strncmp(m, "PSH", 3) == 0) {
        const RegSignals& r = reg(m[3] == 'C' ? "CC" : m + 3);
        return s / DECSP / (r.oe | G12 | MW | NF);
    }
    if (std::strncmp(m, "PUL", 3) == 0) {
        if (m[3] == 'C') return s / (LDCC | G12 | CC_FROM_BUS | MR) / (INCSP | NF);
        return s / (reg(m + 3).ld | G12 | MR) / (INCSP | NF);
    }
    if (is("TFR") || is("EXG")) {
        // The operand is split at the comma. For "X,SP", first is found by its length, 1, and
        // second is found from the text after the comma.
        const char* comma = std::strchr(o.operand, ',');
        const RegSignals& first = reg(o.operand, static_cast<size_t>(comma - o.operand));
        const RegSignals& second = reg(comma + 1);
        const uint64_t ccBus = (second.ld == LDCC) ? CC_FROM_BUS : 0;
        if (is("TFR")) return s / (first.oe | second.ld | ccBus | NF);
        // EXG goes through R: R takes the first register, the first takes the second, and the
        // second takes R. When the second register is CC, all five CC bits come from the bus.
        return s / (first.oe | LDR | PASS) / (second.oe | first.ld) / (OER | second.ld | ccBus | NF);
    }
    if (std::strncmp(m, "LEA", 3) == 0) {
        // The base register comes from the form, not the mnemonic: "LEAY n,SP" adds to SP and
        // stores the sum in Y.
        const uint64_t base = f == FORM_SPN ? OESP : f == FORM_XN ? OEX : OEY;
        return s / (LDT | INCPC | MR) / (base | LDR | ADD) / (OER | reg(m + 3).ld | NF);
    }
    if (is("ANDCC") || is("ORCC")) {
        // ANDCC uses ALU function 7 (F2|F1|F0) and ORCC uses function 6 (F2|F1). CC goes through
        // R, and the result is loaded back into CC from the bus.
        const uint64_t op = is("ANDCC") ? (F2 | F1 | F0) : (F2 | F1);
        return s / (LDT | INCPC | MR) / (OECC | LDR | op) / (OER | LDCC | CC_FROM_BUS | NF);
    }
    return s;  // not reached: every mnemonic of the map has a rule
}

// The microprogram for all 256 opcodes, together with the deduplicated signal images it refers to.
// images, decoded and imageMasks are parallel: index i in each refers to the same mask.
struct Program {
    MicroState st[256][16];
    uint8_t length[256];
    std::vector<SignalImage> images;
    std::vector<DecodedSignals> decoded;  // one per image
    std::vector<uint64_t> imageMasks;

    // A linear search keeps each distinct mask once. There are at most 256 × 16 × 2 = 8192 masks,
    // so the index always fits in uint16_t.
    uint16_t imageOf(uint64_t mask) {
        for (size_t i = 0; i < imageMasks.size(); ++i)
            if (imageMasks[i] == mask) return static_cast<uint16_t>(i);
        imageMasks.push_back(mask);
        images.push_back(makeSignalImage(mask));
        decoded.push_back(decodeSignals(mask));
        return static_cast<uint16_t>(images.size() - 1);
    }

    // The table is zeroed first, so states beyond an opcode's length have no signals and cond 0.
    // At most 12 execute states are copied, filling states 4 to 15. Every state, including the
    // unused ones, gets both image indices, and the unused states share the image of mask 0.
    Program() {
        std::memset(st, 0, sizeof st);
        for (int op = 0; op < 256; ++op) {
            for (int q = 0; q < 4; ++q) st[op][q].signals = kShared[q];
            Seq s = build(tavroOpcode(static_cast<uint8_t>(op)));
            length[op] = static_cast<uint8_t>(s.states.size());
            for (size_t i = 0; i < s.states.size() && i < 12; ++i) st[op][4 + i].signals = s.states[i];
            st[op][6].gated = s.gated;
            st[op][6].cond = s.cond;
            for (MicroState& ms : st[op]) {
                ms.image = imageOf(ms.signals);
                ms.gatedImage = imageOf(ms.signals | ms.gated);
            }
        }
    }
};

// A function-local static, so the first caller, the initializer of g_program, builds it.
const Program& program() {
    static const Program p;
    return p;
}

// Built before main so that the first evaluation pays nothing.
const Program& g_program = program();

void writeSignals(DATAPATH* dp, uint64_t mask) { setSignals(dp, mask); }

}  // namespace

// Only the low four bits of state are used, so state 17 reads state 1.
const MicroState& microState(uint8_t opcode, uint8_t state) { return g_program.st[opcode][state & 15]; }

int microLength(uint8_t opcode) { return g_program.length[opcode]; }

namespace {

// Condition vectors of the sixteen N Z V C combinations.
struct CondTable {
    char v[16][16];
    // Each cc from 0 to 15 gets 16 entries. For example, with only Z set, values is
    // {1,1,0,0,0,1,0,1}, so v[2] (BEQ) is 1, v[3] (BNE) is 0, and v[10] (BLS) is 1. Entry 0 is
    // always 1 and entry 1 always 0.
    CondTable() {
        for (int cc = 0; cc < 16; ++cc) {
            const char n = (cc & N_FLAG) ? 1 : 0;
            const char z = (cc & Z_FLAG) ? 1 : 0;
            const char ov = (cc & V_FLAG) ? 1 : 0;
            const char c = (cc & C_FLAG) ? 1 : 0;
            const char nv = n ^ ov;
            const char values[8] = {1, z, n, ov, c, static_cast<char>(c | z), nv, static_cast<char>(nv | z)};
            for (int i = 0; i < 8; ++i) {
                v[cc][2 * i] = values[i];
                v[cc][2 * i + 1] = !values[i];
            }
        }
    }
};
const CondTable g_cond;

}  // namespace

// Only the low four bits of cc select a row, so cc 0x1F and cc 0x0F give the same vector.
void computeCond(uint8_t cc, char cond[16]) {
    // The I flag takes no part.
    std::memcpy(cond, g_cond.v[cc & 0x0F], 16);
}

namespace {

// The image with the gated signals is chosen only when the state has any and Cond at its index is
// nonzero. dp->Cond must already hold the current condition vector.
inline uint16_t imageIndex(const DATAPATH* dp, uint8_t opcode, uint8_t state) {
    const MicroState& ms = microState(opcode, state);
    return ms.gated && dp->Cond[ms.cond] ? ms.gatedImage : ms.image;
}

}  // namespace

// computeCond must run first, because imageIndex reads the dp->Cond it writes.
void applyBuiltinControl(DATAPATH* dp, uint8_t opcode, uint8_t state) {
    computeCond(static_cast<uint8_t>(dp->regCC.cval), dp->Cond);
    applySignalImage(dp, g_program.images[imageIndex(dp, opcode, state)]);
}

// The sum of products over every hot (opcode, state) pair; with one-hot
// vectors this is the single table entry.
extern "C" void asynchControl(DATAPATH* dp) {
    // States 0 to 3 take their signals from kShared whatever Istate holds. For later states, the
    // signals of every hot opcode are ORed, including the gated ones whose condition holds. With
    // no hot state, the mask stays 0.
    computeCond(static_cast<uint8_t>(dp->regCC.cval), dp->Cond);
    uint64_t mask = 0;
    for (int q = 0; q < 16; ++q) {
        if (!dp->Qstate[q]) continue;
        if (q < 4) {
            mask |= kShared[q];
            continue;
        }
        for (int op = 0; op < 256; ++op) {
            if (!dp->Istate[op]) continue;
            const MicroState& ms = g_program.st[op][q];
            mask |= ms.signals;
            if (ms.gated && dp->Cond[ms.cond]) mask |= ms.gated;
        }
    }
    writeSignals(dp, mask);
}

// After the program and the condition table, which are built before it.
const BuiltinTables tavroBuiltin = {g_program.st, g_program.decoded.data(), g_program.images.data(), g_cond.v};
