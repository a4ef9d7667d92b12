/*
 * Holds the microprogram store and the table of control signals, and turns the entry for the
 * current opcode and state into datapath signals. entryFor maps an opcode and state to a cop
 * entry, with states 0–3 shared by all opcodes. SigToDp computes the sixteen condition values from
 * CC and lets entrySignals decide which asserted signals pass their gate. The other helpers serve
 * editing: name-to-mask lookup, an entry's term text, the rows of a signal word in bit order, and
 * comments cut at whole UTF-8 characters.
 */
#include "microarch/core/controlstore.h"

#include <cstdio>
#include <cstring>

#include "hwqlib/utf8.h"
#include "sim/selector.h"

// W0 puts the bit in mask0 and leaves mask1 zero, W1 the reverse, so each row here has one bit in
// one word.
#define W0(bit) (1u << (bit)), 0u
#define W1(bit) 0u, (1u << (bit))

// The row index is the bit number in entrySignals' mask and the value signalsInBitOrder returns;
// loops stop at the row with a null name.
const signaldef signals[] = {
    {"LDA", W0(31), " dp->regA.ldenab"},    {"LDB", W0(8), " dp->regB.ldenab"},
    {"LDY", W0(28), "dp->regY.ldenab"},     {"LDT", W0(30), "dp->regT.ldenab"},
    {"LDR", W0(24), "dp->regR.ldenab"},     {"LDX", W0(29), "dp->regX.ldenab"},
    {"LDCC", W0(23), "dp->regCC.ldenab"},   {"LDPC", W0(27), "dp->regPC.ldenab"},
    {"LDSP", W0(26), "dp->regSP.ldenab"},   {"LDTA", W0(25), "dp->regTA.ldenab"},
    {"LDI", W0(22), "dp->regI.ldenab"},     {"OEA", W0(21), "dp->regA.oeenab"},
    {"OEB", W0(7), "dp->regB.oeenab"},      {"OER", W0(16), "dp->regR.oeenab"},
    {"OEY", W0(19), "dp->regY.oeenab"},     {"OEX", W0(20), "dp->regX.oeenab"},
    {"OECC", W0(15), "dp->regCC.oeenab"},   {"OEPC", W0(18), "dp->regPC.oeenab"},
    {"OESP", W0(17), "dp->regSP.oeenab"},   {"CLRT", W0(14), "dp->regT.clrenab"},
    {"INCPC", W0(13), "dp->regPC.incenab"}, {"INCSP", W0(12), "dp->regSP.incenab"},
    {"DECSP", W0(11), "dp->regSP.decenab"}, {"MR", W0(10), "dp->mainmem.mr"},
    {"MW", W0(9), "dp->mainmem.mw"},        {"F3", W1(31), "dp->alu.f3"},
    {"F2", W1(30), "dp->alu.f2"},           {"F1", W1(29), "dp->alu.f1"},
    {"F0", W1(28), "dp->alu.f0"},           {"NF", W1(12), "dp->nf"},
    {"G14", W1(27), "dp->mux.g14"},         {"G13", W1(26), "dp->mux.g13"},
    {"G12", W1(25), "dp->mux.g12"},         {"G11", W1(24), "dp->mux.g11"},
    {"G10", W1(23), "dp->mux.g10"},         {"G9", W1(22), "dp->mux.g9"},
    {"G8", W1(21), "dp->mux.g8"},           {"G7", W1(20), "dp->mux.g7"},
    {"G6", W1(19), "dp->mux.g6"},           {"G5", W1(18), "dp->mux.g5"},
    {"G4", W1(17), "dp->mux.g4"},           {"G3", W1(16), "dp->mux.g3"},
    {"G2", W1(15), "dp->mux.g2"},           {"G1", W1(14), "dp->mux.g1"},
    {"G0", W1(13), "dp->mux.g0"},           {nullptr, 0u, 0u, nullptr},
};

#undef W0
#undef W1

ibsig cop[kOpcodes][kStates];

namespace {

const char* const kConditionText[16] = {
    "",
    "0  ; never",
    "*Z  ; if equal zero",
    "*!Z  ; if not equal zero",
    "*N  ; if minus",
    "*!N  ; if plus",
    "*V;  ; if overflow",
    "*!V  ; if not overflow",
    "*C  ; if lower",
    "*!C  ; if higher or same",
    "*(C+Z)  ; if lower or same",
    "*!(C+Z)  ; if higher",
    "*(NxV)  ; if less than",
    "*!(NxV)  ; if greater or equal",
    "*((NxV)+Z)  ; if less than or equal ",
    "*!((NxV)+Z)  ; if greater than",
};

// Per 32-bit word, which row owns each bit (-1: none); built once.
struct BitOwners {
    int row[2][32];
    BitOwners() {
        for (auto& w : row)
            for (int& r : w) r = -1;
        // Running from the last row to the first lets the lowest-index row win when two rows share
        // a bit; a mask counts only when it equals that single bit.
        for (int s = kSignalCount - 1; s >= 0; --s)
            for (int b = 0; b < 32; ++b) {
                if (signals[s].mask0 == (1u << b)) row[0][b] = s;
                if (signals[s].mask1 == (1u << b)) row[1][b] = s;
            }
    }
};

const BitOwners& owners() {
    static const BitOwners table;
    return table;
}

}  // namespace

// Example: entryFor(0x42, 2) is cop[kSharedRow][2], as for any opcode; entryFor(0x142, 20) masks
// to opcode 0x42, state 4.
ibsig& entryFor(unsigned opcode, unsigned state) {
    state &= 15;
    return state <= 3 ? cop[kSharedRow][state] : cop[opcode & 0xFF][state];
}

ibsig& currentEntry() { return entryFor(cIcode, cQstate); }

// An unknown or null name leaves both masks zero.
void signalToBm(const char* name, unsigned* mask0, unsigned* mask1) {
    *mask0 = 0;
    *mask1 = 0;
    if (!name) return;
    for (const signaldef* s = signals; s->name; ++s)
        if (std::strcmp(s->name, name) == 0) {
            *mask0 = s->mask0;
            *mask1 = s->mask1;
            return;
        }
}

void clearControl() { std::memset(cop, 0, sizeof cop); }

// Example: cc with C and Z set gives cond[10]=1 and cond[11]=0; N set with V clear gives
// cond[12]=1.
void computeConditions(uint8_t cc, char cond[16]) {
    const bool c = cc & C_FLAG, v = cc & V_FLAG, z = cc & Z_FLAG, n = cc & N_FLAG;
    const bool values[16] = {
        true, false, z, !z, n, !n, v, !v, c, !c, c || z, !(c || z), n != v, n == v, (n != v) || z, !((n != v) || z)};
    for (int i = 0; i < 16; ++i) cond[i] = values[i] ? 1 : 0;
}

// Bit s of the result is row s of signals, so only rows below 64 fit. An asserted signal passes
// when it is ungated or the entry's condition holds; cond 1 is always false, so it blocks only
// gated signals.
uint64_t entrySignals(const ibsig& e, const char cond[16]) {
    const bool condition = cond[e.cond & 15] != 0;
    uint64_t mask = 0;
    for (int s = 0; s < kSignalCount; ++s) {
        const unsigned m0 = signals[s].mask0, m1 = signals[s].mask1;
        const bool asserted = (e.sig[0] & m0) || (e.sig[1] & m1);
        if (!asserted) continue;
        const bool gated = (e.cc[0] & m0) || (e.cc[1] & m1);
        if (!gated || condition) mask |= uint64_t(1) << s;
    }
    return mask;
}

// Writes Cond into the datapath before setSignals, so the datapath holds the same conditions that
// gated the signals.
void SigToDp(DATAPATH* dp, int) {
    const ibsig& e = currentEntry();
    dp->regI.cval = static_cast<char>(cIcode & 0xFF);
    dp->Q = static_cast<char>(cQstate % 16);
    computeConditions(static_cast<uint8_t>(dp->regCC.cval), dp->Cond);
    setSignals(dp, entrySignals(e, dp->Cond));
}

// Example: opcode 0x3A, state 5 and cond 2 give "I3A*Q5*Z  ; if equal zero"; state 2 gives "Q2"
// plus the suffix; cond 0 adds nothing.
void printterm(char* buf, const ibsig* entry) {
    if (entry->cond == 1) {
        std::snprintf(buf, kTermSize, "%s", kConditionText[1]);
        return;
    }
    int n;
    if (cQstate <= 3)
        n = std::snprintf(buf, kTermSize, "Q%u", cQstate);
    else
        n = std::snprintf(buf, kTermSize, "I%2.2X*Q%u", cIcode & 0xFF, cQstate);
    if (n < 0) n = 0;
    std::snprintf(buf + n, kTermSize - size_t(n), "%s", kConditionText[entry->cond & 15]);
}

// rows needs room for every set bit that has an owner, up to 64.
int signalsInBitOrder(const uint32_t words[2], int* rows) {
    int count = 0;
    for (int w = 0; w < 2; ++w)
        for (int b = 31; b >= 0; --b)
            if ((words[w] & (1u << b)) && owners().row[w][b] >= 0) rows[count++] = owners().row[w][b];
    return count;
}

// Example: "aé" with limit 2 backs up to é's lead byte at 1, finds that its two bytes pass the
// limit, and returns 1. If the character fits, the text ends inside it, or the prefix is not valid
// UTF-8, the byte limit stands.
size_t utf8Prefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // The first byte of the last character that starts before the limit.
    size_t lead = limit;
    while (lead > 0 && limit - lead < 4) {
        --lead;
        if ((static_cast<unsigned char>(text[lead]) & 0xC0) != 0x80) break;
    }
    const unsigned char c = static_cast<unsigned char>(text[lead]);
    const size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    // Backed up only over a whole UTF-8 character that the limit splits,
    // after text that is UTF-8 too; what follows it does not matter.
    if (lead + len <= limit || lead + len > text.size()) return limit;
    return IsValidUtf8(text.substr(0, lead + len)) ? lead : limit;
}

// Any run of CRs right before an LF is dropped, and a CR elsewhere stays: "a\r\r\nb" becomes
// "a\nb".
std::string withoutCrBeforeLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            while (!out.empty() && out.back() == '\r') out.pop_back();
        out += c;
    }
    return out;
}

void setComment(ibsig& entry, const std::string& text) {
    const std::string kept = withoutCrBeforeLf(text);
    // Leaves one byte for the terminator, so the stored comment always ends in a null.
    const size_t n = utf8Prefix(kept, kCommentSize - 1);
    std::memcpy(entry.comment, kept.data(), n);
    entry.comment[n] = '\0';
}
