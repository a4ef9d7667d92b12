// The control store's signal table, SigToDp, the expression text and the
// bit-order lists, checked against expectations written out by hand.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "microarch/core/controlstore.h"
#include "tests/microarch/storeedit.h"
#include "sim/selector.h"

namespace {

// clearControl empties the global store cop and dp is zeroed before each test. Tests also set the
// globals cIcode and cQstate, which SigToDp and printterm read.
class ControlStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearControl();
        std::memset(&dp, 0, sizeof dp);
    }
    DATAPATH dp;
};

// Walks the table up to its null name. Each row names the same signal as tavroSignalNames, has
// exactly one non-zero mask word and shares no bit with an earlier row. Word 0 bits 0..6 and word
// 1 bits 0..11 stay unused.
TEST_F(ControlStoreTest, SignalTableHas45DistinctBitsInDatapathOrder) {
    uint32_t used[2] = {0, 0};
    int rows = 0;
    for (const signaldef* s = signals; s->name; ++s, ++rows) {
        EXPECT_EQ(s->name, std::string(tavroSignalNames[rows])) << rows;
        EXPECT_TRUE((s->mask0 == 0) != (s->mask1 == 0)) << s->name;
        EXPECT_EQ((used[0] & s->mask0) | (used[1] & s->mask1), 0u) << s->name;
        used[0] |= s->mask0;
        used[1] |= s->mask1;
    }
    EXPECT_EQ(rows, kSignalCount);
    EXPECT_EQ(used[0] & 0x7Fu, 0u);   // word 0 bits 0..6 unused
    EXPECT_EQ(used[1] & 0xFFFu, 0u);  // word 1 bits 0..11 unused
    EXPECT_STREQ(signals[0].expr, " dp->regA.ldenab");
}

// Both output words are overwritten, so the 7s become 0. LDPC is bit 27 of word 0 and G0 is bit 13
// of word 1. A misspelt, prefix, longer or lower-case name leaves both at 0.
TEST_F(ControlStoreTest, SignalToBmIsExactAndCaseSensitive) {
    unsigned m0 = 7, m1 = 7;
    signalToBm("LDPC", &m0, &m1);
    EXPECT_EQ(m0, 1u << 27);
    EXPECT_EQ(m1, 0u);
    signalToBm("G0", &m0, &m1);
    EXPECT_EQ(m0, 0u);
    EXPECT_EQ(m1, 1u << 13);
    for (const char* bad : {"lda", "LD", "LDAX", ""}) {
        signalToBm(bad, &m0, &m1);
        EXPECT_EQ(m0 | m1, 0u) << bad;
    }
}

TEST_F(ControlStoreTest, SigToDpDrivesSignalsByTheGatingRule) {
    // Opcode 0x12, state 5; CC has Z set, so condition 2 is true, 3 false.
    ibsig& e = cop[0x12][5];
    // Passing true also sets the signal in the gated cc mask. Gated signals are driven only while
    // the entry's condition holds, while OEX, which is not gated, is always driven.
    assertSignal(e, "LDSP", true);
    assertSignal(e, "DECSP", true);
    assertSignal(e, "OEX");
    unsigned m0, m1;
    signalToBm("MR", &m0, &m1);
    e.cc[0] |= m0;  // gated but not asserted: never driven
    cIcode = 0x12;
    cQstate = 5;
    dp.regCC.cval = Z_FLAG;
    dp.mainmem.mr = 1;

    const struct {
        uint8_t cond;
        bool gatedOn;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    // Condition 0 is always true, 1 never, 2 follows Z (set here) and 3 is its negation. MR,
    // preset to 1 in dp, is written back as 0 in every case.
    for (const auto& c : cases) {
        e.cond = c.cond;
        SigToDp(&dp, 1);
        EXPECT_EQ(dp.regSP.ldenab, c.gatedOn) << int(c.cond);
        EXPECT_EQ(dp.regSP.decenab, c.gatedOn) << int(c.cond);
        EXPECT_EQ(dp.regX.oeenab, 1) << int(c.cond);
        EXPECT_EQ(dp.mainmem.mr, 0) << int(c.cond);
        EXPECT_EQ(dp.regA.ldenab, 0) << int(c.cond);
    }
    EXPECT_EQ(uint8_t(dp.regI.cval), 0x12);
    EXPECT_EQ(dp.Q, 5);
    EXPECT_EQ(dp.Cond[0], 1);
    EXPECT_EQ(dp.Cond[1], 0);
    EXPECT_EQ(dp.Cond[2], 1);
}

TEST_F(ControlStoreTest, SharedStatesComeFromRowFFButKeepTheOpcode) {
    assertSignal(cop[0xFF][2], "LDT");
    assertSignal(cop[0x12][2], "LDA");  // never used
    cIcode = 0x12;
    cQstate = 2;
    dp.regB.cval = 0x55;
    SigToDp(&dp, 1);
    EXPECT_EQ(dp.regT.ldenab, 1);
    EXPECT_EQ(dp.regA.ldenab, 0);
    EXPECT_EQ(uint8_t(dp.regI.cval), 0x12);
    EXPECT_EQ(dp.regB.cval, 0x55);  // nothing but signals, I and Q
}

// Cond[2k] is a condition and Cond[2k+1] its negation. For N and V both set, N xor V is false, so
// pairs 6 and 7 read "01".
TEST_F(ControlStoreTest, ConditionVectorFollowsTheFlags) {
    // Pairs of (condition, its negation) for 1, Z, N, V, C, C+Z, NxV, (NxV)+Z.
    const struct {
        uint8_t cc;
        const char* expect;  // Cond[0..15]
    } cases[] = {
        {0,
         "10"
         "01"
         "01"
         "01"
         "01"
         "01"
         "01"
         "01"},
        {C_FLAG,
         "10"
         "01"
         "01"
         "01"
         "10"
         "10"
         "01"
         "01"},
        {Z_FLAG,
         "10"
         "10"
         "01"
         "01"
         "01"
         "10"
         "01"
         "10"},
        {N_FLAG,
         "10"
         "01"
         "10"
         "01"
         "01"
         "01"
         "10"
         "10"},
        {N_FLAG | V_FLAG,
         "10"
         "01"
         "10"
         "10"
         "01"
         "01"
         "01"
         "01"},
        {V_FLAG,
         "10"
         "01"
         "01"
         "10"
         "01"
         "01"
         "10"
         "10"},
    };
    for (const auto& c : cases) {
        char cond[16];
        computeConditions(c.cc, cond);
        std::string got;
        for (char v : cond) got += char('0' + v);
        EXPECT_EQ(got, c.expect) << int(c.cc);
    }
}

TEST_F(ControlStoreTest, PrintTermTexts) {
    const struct {
        unsigned op, state;
        uint8_t cond;
        const char* text;
    } cases[] = {
        {0x12, 10, 6, "I12*Q10*V;  ; if overflow"},
        {0x12, 3, 0, "Q3"},
        {0x00, 4, 0, "I00*Q4"},
        {0xAB, 7, 1, "0  ; never"},
        {0x12, 0, 1, "0  ; never"},
        {0x2A, 15, 14, "I2A*Q15*((NxV)+Z)  ; if less than or equal "},
        {0xFF, 1, 9, "Q1*!C  ; if higher or same"},
    };
    for (const auto& c : cases) {
        cIcode = c.op;
        cQstate = c.state;
        ibsig e{};
        e.cond = c.cond;
        char buf[kTermSize];
        printterm(buf, &e);
        EXPECT_STREQ(buf, c.text);
    }
}

// The rows come back in the order of their bits, not the order they were set in, and the count is
// returned.
TEST_F(ControlStoreTest, BitOrderListsPutMemoryBeforeTheBAndAluSignals) {
    ibsig e{};
    for (const char* n : {"G0", "NF", "F3", "OEB", "LDB", "MW", "MR", "LDA", "OECC"}) assertSignal(e, n);
    int rows[kSignalCount];
    const int n = signalsInBitOrder(e.sig, rows);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(signals[rows[i]].name);
    EXPECT_EQ(names, (std::vector<std::string>{"LDA", "OECC", "MR", "MW", "LDB", "OEB", "F3", "G0", "NF"}));
}

// The comment keeps at most 511 bytes. If the bytes up to the cut are UTF-8, a character crossing
// the cut is dropped whole, so 510 'a' and then a two-byte character keep 510. Otherwise the cut
// falls at exactly 511.
TEST_F(ControlStoreTest, CommentsAreCutAtACharacterBoundary) {
    const std::string a510(510, 'a');
    const struct {
        const char* name;
        std::string text;
        size_t kept;
    } cases[] = {
        // A two-byte character at 510 does not fit in 511.
        {"utf8", a510 + "\xC3\xA9tail", 510},
        {"utf8 up to the cut only", a510 + "\xC3\xA9\xFF", 510},
        {"three bytes over the cut, Latin-1 after", std::string(509, 'a') + "\xE2\x82\xAC\xE9", 509},
        {"four bytes over the cut", std::string(508, 'a') + "\xF0\x9F\x98\x80x", 508},
        // Not UTF-8 (Latin-1 bytes): cut at 511 bytes exactly.
        {"latin-1", std::string(600, '\xE9'), 511},
        {"latin-1 byte at the cut", a510 + "\xE9tail", 511},
        {"latin-1 before a character over the cut", "\xE9" + std::string(509, 'a') + "\xC3\xA9", 511},
    };
    for (const auto& c : cases) {
        ibsig e{};
        setComment(e, c.text);
        EXPECT_EQ(std::strlen(e.comment), c.kept) << c.name;
        EXPECT_EQ(std::memcmp(e.comment, c.text.data(), c.kept), 0) << c.name;
    }
}

// The cleared entry equals a value-initialised ibsig byte for byte: signals, condition and comment
// all zero.
TEST_F(ControlStoreTest, ClearControlZeroesEverything) {
    assertSignal(cop[3][7], "MW", true);
    cop[3][7].cond = 4;
    std::strcpy(cop[3][7].comment, "x");
    clearControl();
    const ibsig zero{};
    EXPECT_EQ(std::memcmp(&cop[3][7], &zero, sizeof zero), 0);
}

}  // namespace
