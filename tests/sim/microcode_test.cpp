// The built-in control unit's microprogram, its agreement with the
// assembler's instruction set, and the control-unit selector.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "tests/sim/machine.h"
#include "sim/signalimage.h"

namespace {

// Opcodes for which microLength must report zero. Every other opcode must have at least one
// execute state.
const uint8_t kNoMicrocode[] = {0x03, 0x04, 0xDF, 0xE0, 0xEF, 0xFF};

// Linear search over the six entries of kNoMicrocode.
bool noMicrocode(int op) {
    for (uint8_t n : kNoMicrocode)
        if (n == op) return true;
    return false;
}

// For each of the 256 opcodes, states 0..3 must match opcode 0x00. NF must be asserted only in the
// last execute state, later states must be empty, and one instruction must take len+1 clocks. The
// signals seen in any state are ORed together to show that every signal except LDB and OEB is used
// somewhere.
TEST(Microcode, SharedRowsNfAndLengthsHoldForEveryOpcode) {
    const uint64_t nf = sigBit(SIG_NF);
    uint64_t used = 0;
    for (int op = 0; op < 256; ++op) {
        SCOPED_TRACE(op);
        // The reset and fetch states carry the same signals for every opcode, so the fetch cannot
        // depend on the opcode still being decoded.
        for (int q = 0; q < 4; ++q) EXPECT_EQ(microState(op, q).signals, microState(0x00, q).signals);
        const int len = microLength(op);
        EXPECT_EQ(len == 0, noMicrocode(op));
        EXPECT_LE(len, 5);
        for (int q = 4; q < 16; ++q) {
            const MicroState& ms = microState(op, q);
            used |= ms.signals | ms.gated;
            // Execute states start at 4, so the last one is 3+len; for example, len 2 puts NF in
            // state 5 only. With len 0 the last state would be 3, which this loop never visits, so
            // no state from 4 to 15 may assert NF.
            const bool last = q == 3 + len;
            EXPECT_EQ((ms.signals & nf) != 0, last) << "state " << q;
            if (q > 3 + len) {
                EXPECT_EQ(ms.signals, 0u) << "state " << q;
            }
        }
        // The instruction's clocks: the fetch plus its execute states.
        resetCore();
        tavro.mainmem.cont[0x10] = static_cast<uint8_t>(op);
        tavro.regPC.cval = 0x10;
        tavro.regSP.cval = static_cast<char>(0x80);
        // One clock for the fetch plus len execute states, so len 3 gives 4. An opcode without
        // microcode walks all twelve states 4..15 and wraps to 3, which with the fetch makes 13.
        EXPECT_EQ(clockOneInstruction(), len ? len + 1 : 13);
    }
    // The shared reset and fetch rows are added once here, since the loop above only covers states
    // 4..15.
    for (int q = 0; q < 4; ++q) used |= microState(0, q).signals;
    // Mask of all SIG_COUNT signal bits. Every signal except LDB and OEB must appear in some row,
    // either plain or gated.
    const uint64_t all = (uint64_t{1} << SIG_COUNT) - 1;
    EXPECT_EQ(used, all & ~(sigBit(SIG_LDB) | sigBit(SIG_OEB))) << "only LDB and OEB unused";
}

// LDPC is the only gated signal in the table, and only in state 6 of opcodes 0x22..0x2F (BMI
// through BLT in kEncoder). BSR and BRA at 0x20 and 0x21 have nothing gated.
TEST(Microcode, OnlyConditionalBranchesGateLdpc) {
    for (int op = 0; op < 256; ++op) {
        for (int q = 0; q < 16; ++q) {
            const MicroState& ms = microState(op, q);
            if (op >= 0x22 && op <= 0x2F && q == 6)
                EXPECT_EQ(ms.gated, sigBit(SIG_LDPC)) << op;
            else
                EXPECT_EQ(ms.gated, 0u) << op << " " << q;
        }
    }
}

// Each case gives a CC value and the 16 Cond entries that computeCond must produce, written
// Cond[0] first. Cases 0x00 and 0x10 share a vector, so the 0x10 bit of CC enters no condition.
TEST(Microcode, ConditionVector) {
    struct Case {
        uint8_t cc;
        const char* cond;  // Cond[0..15]
    } cases[] = {
        {0x00, "1001010101010101"}, {0x10, "1001010101010101"}, {0x04, "1010010101100110"},
        {0x08, "1001100101011010"}, {0x0A, "1001101001010101"}, {0x01, "1001010110100101"},
    };
    for (const Case& c : cases) {
        char cond[16];
        computeCond(c.cc, cond);
        std::string got;
        // Any nonzero entry counts as true, so the string records truth values whatever number is
        // stored.
        for (char v : cond) got += v ? '1' : '0';
        EXPECT_EQ(got, c.cond) << std::hex << int(c.cc);
    }
}

// asynchControl selects a row from the one-hot Istate and Qstate vectors and recomputes Cond from
// CC. It then writes the row's signals, adding a gated signal only when its condition holds. With
// CC 0, BEQ in state 6 gives OER and NF; with Z set it also gives LDPC.
TEST(Microcode, AsynchControlWritesCondAndSignalsFromTheVectors) {
    DATAPATH dp;
    // Zeroing the whole record leaves only the two entries set below in the one-hot vectors, so
    // exactly one row is selected.
    std::memset(&dp, 0, sizeof dp);
    dp.regB.incenab = 1;  // not a signal: left alone
    dp.Istate[0x24] = 1;  // BEQ
    dp.Qstate[6] = 1;
    asynchControl(&dp);
    EXPECT_EQ(getSignals(&dp), sigBit(SIG_OER) | sigBit(SIG_NF));
    dp.regCC.cval = Z_FLAG;
    asynchControl(&dp);
    EXPECT_EQ(getSignals(&dp), sigBit(SIG_OER) | sigBit(SIG_NF) | sigBit(SIG_LDPC));
    // Cond[2] follows the Z flag here, and with it LDPC appears.
    EXPECT_EQ(dp.Cond[2], 1);
    EXPECT_EQ(dp.regB.incenab, 1);

    // Clear the old state so that only state 9 is selected next.
    std::memset(dp.Qstate, 0, 16);
    dp.Istate[0x24] = 0;
    dp.Istate[0xE0] = 1;
    dp.Qstate[9] = 1;
    // Every signal is set beforehand, so a zero result shows that a row without microcode clears
    // the old signals rather than keeping them.
    setSignals(&dp, ~uint64_t{0});
    asynchControl(&dp);
    EXPECT_EQ(getSignals(&dp), 0u) << "no microcode: all 45 signals 0";
}

TEST(Microcode, SignalImagesWriteTheSignalsAndNothingElse) {
    // Over a record whose every byte is set, an image must write exactly the
    // bytes setSignals writes.
    uint64_t mask = 0x9E3779B97F4A7C15u;
    // The first 45 rounds set one signal each. The other 155 use masks from a linear congruential
    // update. Both are cut to SIG_COUNT bits.
    for (int i = 0; i < 200; ++i) {
        mask = mask * 6364136223846793005u + 1442695040888963407u;
        const uint64_t signals = (i < 45 ? sigBit(i) : mask) & (sigBit(SIG_COUNT) - 1);
        DATAPATH a, b;
        // The fill byte changes every round (0xA5 xor i), so a stray write by the image differs
        // from setSignals in at least some rounds.
        std::memset(&a, static_cast<int>(0xA5 ^ i), sizeof a);
        std::memcpy(&b, &a, sizeof a);
        setSignals(&a, signals);
        // b takes the precomputed image path. Comparing whole records catches both missing writes
        // and writes outside the signal fields.
        applySignalImage(&b, makeSignalImage(signals));
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << std::hex << signals;
        ASSERT_EQ(getSignals(&b), signals);
    }
}

// For every opcode, state and four CC values, two forms must agree on signals and Cond:
// asynchControl on one-hot vectors, and applyBuiltinControl given the opcode and state directly.
TEST(Microcode, TableAndVectorFormsAgreeEverywhere) {
    DATAPATH a, b;
    for (int op = 0; op < 256; ++op) {
        for (int q = 0; q < 16; ++q) {
            // The CC values are none, all five flags, and two complementary mixes, so gated LDPC
            // is seen both asserted and not.
            for (uint8_t cc : {0x00, 0x1F, 0x05, 0x0A}) {
                std::memset(&a, 0, sizeof a);
                std::memset(&b, 0, sizeof b);
                a.regCC.cval = b.regCC.cval = static_cast<char>(cc);
                a.Istate[op] = 1;
                a.Qstate[q] = 1;
                asynchControl(&a);
                applyBuiltinControl(&b, static_cast<uint8_t>(op), static_cast<uint8_t>(q));
                ASSERT_EQ(getSignals(&a), getSignals(&b)) << op << " " << q;
                ASSERT_EQ(std::memcmp(a.Cond, b.Cond, 16), 0);
            }
        }
    }
}

// The assembler's mnemonic table: mnemonic, then form and opcode pairs.
const char* const kEncoder[] = {
    "ADCA #n 95 n A5 n,SP B5 n,X C5 n,Y D5",
    "ADDA #n 96 n A6 n,SP B6 n,X C6 n,Y D6",
    "ANDA #n 99 n A9 n,SP B9 n,X C9 n,Y D9",
    "ANDCC #n 01",
    "ASLA - 0B",
    "ASRA - 0F",
    "ASL n 3B n,SP 4B n,X 5B A,X 6B n,Y 7B A,Y 8B",
    "ASR n 3F n,SP 4F n,X 5F A,X 6F n,Y 7F A,Y 8F",
    "BSR r 20",
    "BRA r 21",
    "BMI r 22",
    "BPL r 23",
    "BEQ r 24",
    "BNE r 25",
    "BVS r 26",
    "BVC r 27",
    "BCS r 28",
    "BLO r 28",
    "BCC r 29",
    "BHS r 29",
    "BHI r 2A",
    "BLS r 2B",
    "BGT r 2C",
    "BGE r 2D",
    "BLE r 2E",
    "BLT r 2F",
    "BITA #n 98 n A8 n,SP B8 n,X C8 n,Y D8",
    "CLRA - 05",
    "CLR n 35 n,SP 45 n,X 55 A,X 65 n,Y 75 A,Y 85",
    "CMPA #n 97 n A7 n,SP B7 n,X C7 n,Y D7",
    "COMA - 0A",
    "COM n 3A n,SP 4A n,X 5A A,X 6A n,Y 7A A,Y 8A",
    "CMPX #n 9C n AC n,SP BC",
    "CMPY #n 9D n AD n,SP BD",
    "CMPSP #n 9E n AE",
    "DECA - 08",
    "DEC n 38 n,SP 48 n,X 58 A,X 68 n,Y 78 A,Y 88",
    "DAA - E0",
    "EORA #n 9B n AB n,SP BB n,X CB n,Y DB",
    "EXG A,CC 9F CC,A 9F X,Y AF Y,X AF X,SP BF SP,X BF Y,SP CF SP,Y CF",
    "INCA - 07",
    "INC n 37 n,SP 47 n,X 57 A,X 67 n,Y 77 A,Y 87",
    "JMP n 33 n,X 53 A,X 63 n,Y 73 A,Y 83",
    "JSR n 34 n,X 54 A,X 64 n,Y 74 A,Y 84",
    "LSLA - 0B",
    "LSRA - 0C",
    "LSL n 3B n,SP 4B n,X 5B A,X 6B n,Y 7B A,Y 8B",
    "LSR n 3C n,SP 4C n,X 5C A,X 6C n,Y 7C A,Y 8C",
    "LDA #n F0 n F1 n,SP F2 n,X F3 A,X F4 ,X+ F5 ,X- F6 ,+X F7 ,-X F8 n,Y F9 A,Y FA ,Y+ FB "
    ",Y- FC ,+Y FD ,-Y FE",
    "LDX #n 90 n A0 n,SP B0 n,X C0 n,Y D0",
    "LDY #n 91 n A1 n,SP B1 n,X C1 n,Y D1",
    "LDSP #n 92 n A2 n,SP B2 n,X C2 n,Y D2",
    "LEAX n,SP DC n,X CC",
    "LEAY n,SP DD n,Y CD",
    "LEASP n,SP BE n,X CE n,Y DE",
    "NEGA - 06",
    "NEG n 36 n,SP 46 n,X 56 A,X 66 n,Y 76 A,Y 86",
    "NOP - 00",
    "ORA #n 9A n AA n,SP BA n,X CA n,Y DA",
    "ORCC #n 02",
    "PSHA - 10",
    "PSHX - 11",
    "PSHY - 12",
    "PSHC - 13",
    "PSHCC - 13",
    "PULA - 14",
    "PULX - 15",
    "PULY - 16",
    "PULC - 17",
    "PULCC - 17",
    "ROLA - 0D",
    "RORA - 0E",
    "ROL n 3D n,SP 4D n,X 5D A,X 6D n,Y 7D A,Y 8D",
    "ROR n 3E n,SP 4E n,X 5E A,X 6E n,Y 7E A,Y 8E",
    "RTS - 43",
    "RTI - 44",
    "SBCA #n 93 n A3 n,SP B3 n,X C3 n,Y D3",
    "SUBA #n 94 n A4 n,SP B4 n,X C4 n,Y D4",
    "STA n E1 n,SP E2 n,X E3 A,X E4 ,X+ E5 ,X- E6 ,+X E7 ,-X E8 n,Y E9 A,Y EA ,Y+ EB ,Y- EC "
    ",+Y ED ,-Y EE",
    "STX n 30 n,SP 40 n,X 50 A,X 60 n,Y 70 A,Y 80",
    "STY n 31 n,SP 41 n,X 51 A,X 61 n,Y 71 A,Y 81",
    "STSP n 32 n,SP 42 n,X 52 A,X 62 n,Y 72 A,Y 82",
    "TFR A,CC 18 CC,A 19 X,Y 1A Y,X 1B X,SP 1C SP,X 1D Y,SP 1E SP,Y 1F",
    "TSTA - 09",
    "TST n 39 n,SP 49 n,X 59 A,X 69 n,Y 79 A,Y 89",
};

// Names the core prints for the assembler's aliases.
const std::map<std::string, std::string> kAliases = {
    {"ASLA", "LSLA"}, {"ASL", "LSL"}, {"BLO", "BCS"}, {"BHS", "BCC"}, {"PSHCC", "PSHC"}, {"PULCC", "PULC"},
};

// Each kEncoder row is split into form and opcode pairs. Each opcode must have microcode, and
// tavroOpcode must report the same mnemonic (after kAliases) and the same operand form; DAA is the
// one exception.
TEST(Microcode, EveryOpcodeTheAssemblerEmitsHasMicrocodeWithThatMeaning) {
    int checked = 0;
    for (const char* row : kEncoder) {
        std::istringstream in(row);
        std::string mnemonic, form, hex;
        in >> mnemonic;
        // Pairs are read until extraction fails, so "NOP - 00" yields one pair with form "-".
        while (in >> form >> hex) {
            // Hex parse, e.g. "F0" gives 240.
            const int op = std::stoi(hex, nullptr, 16);
            SCOPED_TRACE(mnemonic + " " + form);
            ++checked;
            if (mnemonic == "DAA") {
                // Known gap: the assembler's DAA has no microcode and runs as
                // a 13-clock no-operation.
                EXPECT_EQ(microLength(op), 0);
                continue;
            }
            EXPECT_GT(microLength(op), 0);
            const TavroOpcode& o = tavroOpcode(static_cast<uint8_t>(op));
            auto alias = kAliases.find(mnemonic);
            // An alias is compared with the core's name, so BLO at 0x28 is checked against BCS.
            EXPECT_EQ(o.mnemonic, alias == kAliases.end() ? mnemonic : alias->second);
            if (mnemonic == "EXG") {
                // EXG names the same exchange in either order.
                const std::string swapped = form.substr(form.find(',') + 1) + "," + form.substr(0, form.find(','));
                EXPECT_TRUE(form == o.operand || swapped == o.operand) << o.operand;
            } else if (form != "-") {
                EXPECT_EQ(form, o.operand);
            }
        }
    }
    // Counts every pair, including aliases and opcodes listed twice, so a dropped or mis-split row
    // changes the total.
    EXPECT_EQ(checked, 266);
}

// A control store that asserts one recognisable signal set.
int g_sigToDp = 0, g_updates = 0, g_editSwitches = 0;
// Hook that counts its calls and fills Cond as for CC 0. It asserts only LDB and OEB, the two
// signals the built-in microcode never uses, so those signals show that this hook ran. It copies
// cIcode and cQstate into regI and Q, keeping Q in 0..15.
void fakeSigToDp(DATAPATH* dp, int) {
    ++g_sigToDp;
    computeCond(0, dp->Cond);
    setSignals(dp, sigBit(SIG_LDB) | sigBit(SIG_OEB));
    dp->regI.cval = static_cast<char>(cIcode & 0xFF);
    dp->Q = static_cast<char>(cQstate % 16);
}
void fakeUpdate() { ++g_updates; }
void fakeLeaveEdit() { ++g_editSwitches; }

// Installs the counting hook before each test and zeroes the counters. TearDown removes the hook
// so that later tests see the built-in unit.
class Selector : public ::testing::Test {
protected:
    void SetUp() override {
        resetCore();
        g_sigToDp = g_updates = g_editSwitches = 0;
        const ControlStoreHook hook = {&fakeSigToDp, &fakeUpdate, &fakeLeaveEdit};
        SetControlStoreHook(&hook);
    }
    void TearDown() override { SetControlStoreHook(nullptr); }
    // The exact signal set fakeSigToDp asserts.
    const uint64_t storeSignals = sigBit(SIG_LDB) | sigBit(SIG_OEB);
};

// For tavro (type 2) the built-in unit always serves. No hook callback runs, cIcode stays 77, and
// the one-hot vectors are built from Q and regI. Opcode 0x03 has no microcode, so state 5 asserts
// nothing.
TEST_F(Selector, TheComputerAlwaysRunsTheBuiltInUnit) {
    tavro.type = 2;
    tavro.Q = 5;
    tavro.regI.cval = 0x03;
    cIcode = 77;
    asynchControlBuilder(&tavro);
    EXPECT_EQ(getSignals(&tavro), 0u);
    EXPECT_EQ(g_sigToDp + g_updates + g_editSwitches, 0);
    EXPECT_EQ(cIcode, 77u);
    EXPECT_EQ(tavro.Qstate[5], 1);
    EXPECT_EQ(tavro.Istate[3], 1);

    tavro.Q = 2;
    asynchControlBuilder(&tavro);
    EXPECT_EQ(tavro.regI.cval, 0x03) << "regI kept in the reset states";
}

// On tavrodp with type 1, opcode 0xDF (no microcode) goes to the store, with cIcode and cQstate
// taken from regI and Q. ADDA 0x96 stays built-in. With type 0 the store serves every opcode.
TEST_F(Selector, TheDatapathMachineTakesTrapOpcodesFromTheStore) {
    tavrodp.type = 1;  // built-in unit chosen
    tavrodp.Q = 4;
    tavrodp.regI.cval = static_cast<char>(0xDF);
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(getSignals(&tavrodp), storeSignals);
    EXPECT_EQ(cIcode, 0xDFu);
    EXPECT_EQ(cQstate, 4u);

    tavrodp.regI.cval = static_cast<char>(0x96);  // ADDA #n
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(getSignals(&tavrodp), microState(0x96, 4).signals);
    // The update and leave-edit callbacks ran on both calls, the one the store answered and the
    // built-in one.
    EXPECT_EQ(g_updates, 2);
    EXPECT_EQ(g_editSwitches, 2);

    tavrodp.type = 0;  // the student's store
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(getSignals(&tavrodp), storeSignals);
    // Istate is still set from regI when the store supplies the signals.
    EXPECT_EQ(tavrodp.Istate[0x96], 1);
}

// In fetch state 3 on tavrodp, regI and cIcode are zeroed and opcode 0's row is applied, so the
// fetch never sees the previous instruction's opcode.
TEST_F(Selector, FetchAndResetStatesClearTheOpcodeOfTheDatapathMachine) {
    tavrodp.type = 1;
    tavrodp.Q = 3;
    tavrodp.regI.cval = 0x55;
    cIcode = 0x55;
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(tavrodp.regI.cval, 0);
    EXPECT_EQ(cIcode, 0u);
    EXPECT_EQ(tavrodp.Istate[0], 1);
    EXPECT_EQ(getSignals(&tavrodp), microState(0, 3).signals);
}

// With no hook installed, even type 0 falls back to the built-in microcode.
TEST_F(Selector, WithoutAStoreTheBuiltInUnitServesEveryRecord) {
    SetControlStoreHook(nullptr);
    tavrodp.type = 0;
    tavrodp.Q = 4;
    tavrodp.regI.cval = static_cast<char>(0x96);
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(getSignals(&tavrodp), microState(0x96, 4).signals);
}

}  // namespace
