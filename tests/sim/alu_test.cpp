// The datapath on its own: signals set by hand, as the exercise pages do.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/sim/machine.h"

namespace {

// Fixture for tests that set values and signals by hand. Each test calls asynchDatapath to settle
// the combinational values and then, where a clock edge is needed, synchDatapath, in that order.
class Datapath : public ::testing::Test {
protected:
    DATAPATH dp;
    void SetUp() override {
        resetCore();
        // Every byte starts at zero, so a test has on only the enables it names and reads only the
        // values it sets.
        std::memset(&dp, 0, sizeof dp);
    }
    // Builds a mask with one bit per listed signal number and hands it to setSignals. Signals left
    // out of the list end up off: the address-select cases depend on this when they drop from
    // three selects to none.
    void signals(std::initializer_list<int> on) {
        uint64_t mask = 0;
        // The shift is done in 64 bits because there are more than 32 signal numbers.
        for (int s : on) mask |= uint64_t{1} << s;
        setSignals(&dp, mask);
    }
};

// Table of cases. D reaches the ALU over the bus from A, whose output is enabled. E comes from T,
// and CC feeds the carry select. Each case checks the decoded function number, the result U and
// the flags.
TEST_F(Datapath, AluFunctionsGiveResultAndFlags) {
    struct Case {
        int func, d, e, cinSel;  // cinSel: g1g0 (0: 0, 1: 1, 2: C, 3: not C)
        int cc;                  // CC before (for the carry input)
        // u and flags are the expected ALU output and flag bits after one asynchronous pass.
        int u, flags;
    } cases[] = {
        {0, 0x12, 0x34, 0, 0, 0x00, Z_FLAG},
        {1, 0x12, 0x34, 0, 0, 0xFD, N_FLAG},
        {2, 0, 0, 0, 0, 0xFE, N_FLAG},
        {3, 0, 0, 0, 0, 0xFF, N_FLAG},
        {4, 0x12, 0x34, 0, 0, 0x34, 0},
        {5, 0x00, 0, 1, 0, 0x00, Z_FLAG},
        {5, 0x80, 0, 1, 0, 0x80, N_FLAG | C_FLAG | V_FLAG},
        {5, 0x0F, 0, 0, 0, 0xF0, N_FLAG | C_FLAG},
        {6, 0x0F, 0xF0, 0, 0, 0xFF, N_FLAG},
        {7, 0x0F, 0xF0, 0, 0, 0x00, Z_FLAG},
        {8, 0xFF, 0x0F, 0, 0, 0xF0, N_FLAG},
        {9, 0xFF, 0x80, 1, 0, 0x00, Z_FLAG | C_FLAG | V_FLAG},  // V by T's sign
        {9, 0x7F, 0x80, 1, 0, 0x80, N_FLAG},
        {9, 0x7F, 0x00, 1, 0, 0x80, N_FLAG | V_FLAG},
        {10, 0x00, 0x12, 0, 0, 0xFF, N_FLAG},
        {10, 0x80, 0x12, 0, 0, 0x7F, C_FLAG | V_FLAG},
        {11, 0x7F, 0x01, 0, 0, 0x80, N_FLAG | V_FLAG},
        {11, 0xFF, 0x01, 0, 0, 0x00, Z_FLAG | C_FLAG},
        {11, 0x01, 0x01, 2, C_FLAG, 0x03, 0},
        {12, 0x20, 0x20, 1, 0, 0x00, Z_FLAG},
        {12, 0x10, 0x20, 1, 0, 0xF0, N_FLAG | C_FLAG},
        {12, 0x80, 0x01, 1, 0, 0x7F, V_FLAG},
        {12, 0x10, 0x01, 3, C_FLAG, 0x0E, 0},  // cin = not C: borrow in
        {13, 0x81, 0, 0, 0, 0x02, C_FLAG | V_FLAG},
        {13, 0x40, 0, 2, C_FLAG, 0x81, N_FLAG | V_FLAG},
        {14, 0x81, 0, 0, 0, 0x40, C_FLAG | V_FLAG},  // logical shift: V is bit 7 of D
        {14, 0x02, 0, 1, 0, 0x81, N_FLAG | V_FLAG},
        {15, 0x81, 0, 0, 0, 0xC0, N_FLAG | C_FLAG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "func " << c.func << " D " << std::hex << c.d);
        // Cleared per case so that the previous case's CC, selects or registers cannot leak into
        // this one.
        std::memset(&dp, 0, sizeof dp);
        dp.regA.cval = static_cast<char>(c.d);
        dp.regA.oeenab = 1;
        dp.regT.cval = static_cast<char>(c.e);
        dp.regCC.cval = static_cast<char>(c.cc);
        // Function bits are split most significant first. For example, func 9 (binary 1001) gives
        // f3=1, f2=0, f1=0, f0=1, and the check on alu.func proves the ALU puts the same number
        // back together.
        dp.alu.f3 = (c.func >> 3) & 1;
        dp.alu.f2 = (c.func >> 2) & 1;
        dp.alu.f1 = (c.func >> 1) & 1;
        dp.alu.f0 = c.func & 1;
        // cinSel 3 sets g1 and g0. With C_FLAG in CC the carry in is then 0, as in the func 12
        // case that turns 0x10 and 0x01 into 0x0E.
        dp.mux.g1 = (c.cinSel >> 1) & 1;
        dp.mux.g0 = c.cinSel & 1;
        // Asynchronous pass only: no edge is taken, so every register keeps the value set above.
        asynchDatapath(&dp);
        EXPECT_EQ(dp.alu.func, c.func);
        EXPECT_EQ(dp.alu.Uval, c.u);
        EXPECT_EQ(dp.alu.flags, c.flags);
    }
}

// SIG_F3 with SIG_F1 is function 10 (binary 1010). After evaluation E reads 0xFF although T holds
// 0x12. It shows T only after the edge.
TEST_F(Datapath, FunctionTenShowsEAsFFUntilTheEdge) {
    dp.regT.cval = 0x12;
    signals({SIG_F3, SIG_F1});
    asynchDatapath(&dp);
    EXPECT_EQ(dp.alu.Eval, 0xFF);
    synchDatapath(&dp);
    EXPECT_EQ(dp.alu.Eval, 0x12);
}

// With no driver the bus reads 0xFF and D follows it. Two drivers are ORed: 0x0C | 0x30 gives
// 0x3C.
TEST_F(Datapath, BusIsTheOrOfItsDriversAndFloatsHigh) {
    asynchDatapath(&dp);
    // The byte cast lets 0xFF compare equal however busval is signed.
    EXPECT_EQ(static_cast<uint8_t>(dp.busval), 0xFF);
    EXPECT_EQ(dp.alu.Dval, 0xFF);

    dp.regA.cval = 0x0C;
    dp.regX.cval = 0x30;
    signals({SIG_OEA, SIG_OEX});
    asynchDatapath(&dp);
    EXPECT_EQ(dp.busval, 0x3C);

    // T never drives; a read counts as a driver.
    dp.regT.cval = 0x01;
    // The read drives the byte at PC's address, 0x20, onto the bus. The expected 0x40 rather than
    // 0x41 shows that T's 0x01 is not ORed in.
    dp.mainmem.cont[0x20] = 0x40;
    dp.regPC.cval = 0x20;
    // Only MR is on now, so the earlier OEA and OEX no longer add 0x0C and 0x30 into the bus.
    signals({SIG_MR});
    asynchDatapath(&dp);
    EXPECT_EQ(dp.busval, 0x40);
}

// The registers are set once and the select signals change per case. With no select the expected
// address equals PC's 0x50. With all three selects it equals TA's 0x11.
TEST_F(Datapath, AddressSelectsPickTheMemoryAddress) {
    dp.regTA.cval = 0x11;
    dp.regX.cval = 0x20;
    dp.regY.cval = 0x30;
    dp.regSP.cval = static_cast<char>(0xF0);
    dp.regPC.cval = 0x50;
    dp.regT.cval = 0x18;
    struct Case {
        std::initializer_list<int> sel;
        int add;
    } cases[] = {
        {{SIG_G14, SIG_G13, SIG_G12}, 0x11},
        {{SIG_G13, SIG_G12}, 0x38},
        {{SIG_G13}, 0x48},
        {{SIG_G12}, 0x08},
        {{}, 0x50},
    };
    for (const Case& c : cases) {
        signals(c.sel);
        asynchDatapath(&dp);
        EXPECT_EQ(static_cast<uint8_t>(dp.memadd), c.add);
    }
}

TEST_F(Datapath, EdgeRulesForCountsLoadsAndClears) {
    dp.regPC.cval = 0x10;
    dp.regSP.cval = 0x10;
    dp.regT.cval = 0x10;
    dp.regA.cval = 0x77;
    // OEA puts A's 0x77 on the bus for LDPC and LDT. PC, SP and T all start at 0x10, so a count
    // shows as 0x11 and a decrement as 0x0F.
    signals({SIG_OEA, SIG_INCPC, SIG_LDPC, SIG_LDT, SIG_CLRT, SIG_INCSP, SIG_DECSP});
    asynchDatapath(&dp);
    synchDatapath(&dp);
    EXPECT_EQ(dp.regPC.cval, 0x77) << "a load wins over the count";
    EXPECT_EQ(dp.regT.cval, 0) << "clear wins over the load";
    EXPECT_EQ(dp.regSP.cval, 0x11) << "increment wins over decrement";

    // SP wraps, and R loads the ALU result rather than the bus.
    dp.regSP.cval = 0;
    // SP at 0 decremented gives 0xFF. SIG_F1 with SIG_F0 selects function 3 (binary 0011).
    signals({SIG_DECSP, SIG_LDR, SIG_F1, SIG_F0});
    asynchDatapath(&dp);
    synchDatapath(&dp);
    EXPECT_EQ(static_cast<uint8_t>(dp.regSP.cval), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(dp.regR.cval), 0xFF);
}

// Each case turns on the listed select pairs plus LDCC and OEA, so that A's value is the bus. It
// loads the prior CC, takes one evaluation and edge, and compares the new CC.
TEST_F(Datapath, ConditionCodesFollowTheirSelectPairs) {
    struct Case {
        std::initializer_list<int> sel;
        int before, bus, after;
    } cases[] = {
        // All from the bus: the low five bits of the bus, bits 5-7 kept.
        {{SIG_G10, SIG_G8, SIG_G6, SIG_G4, SIG_G2}, 0xE0, 0xFF, 0xFF},
        {{SIG_G10, SIG_G8, SIG_G6, SIG_G4, SIG_G2}, 0x1F, 0x00, 0x00},
        // Set I, clear the rest.
        {{SIG_G11, SIG_G9, SIG_G7, SIG_G5, SIG_G3}, 0x0F, 0x00, 0x10},
        // All unchanged (I 00 keeps, the others 11 keep).
        {{SIG_G9, SIG_G8, SIG_G7, SIG_G6, SIG_G5, SIG_G4, SIG_G3, SIG_G2}, 0x1A, 0x00, 0x1A},
        {{SIG_G11, SIG_G10}, 0x10, 0x00, 0x14},
    };
    for (const Case& c : cases) {
        // Copied into a vector so that LDCC and OEA can be appended before the mask is built.
        std::vector<int> on(c.sel);
        on.push_back(SIG_LDCC);
        on.push_back(SIG_OEA);
        uint64_t mask = 0;
        for (int s : on) mask |= uint64_t{1} << s;
        setSignals(&dp, mask);
        dp.regA.cval = static_cast<char>(c.bus);
        dp.regCC.cval = static_cast<char>(c.before);
        asynchDatapath(&dp);
        synchDatapath(&dp);
        EXPECT_EQ(static_cast<uint8_t>(dp.regCC.cval), c.after) << std::hex << c.before;
    }
    // Selects 00: N Z V C from the ALU (function 0 gives Z), I kept.
    dp.regCC.cval = 0x1B;
    signals({SIG_LDCC});
    asynchDatapath(&dp);
    synchDatapath(&dp);
    EXPECT_EQ(dp.regCC.cval, 0x14);
}

// The write uses the address from the last asynchronous pass. A register changed before the edge
// has no effect until it is evaluated again.
TEST_F(Datapath, WriteGoesToTheLastEvaluatedAddress) {
    dp.regA.cval = 0x5A;
    dp.regPC.cval = 0x33;
    signals({SIG_OEA, SIG_MW});
    asynchDatapath(&dp);
    dp.regPC.cval = 0x44;  // changed after the evaluation: not used
    synchDatapath(&dp);
    EXPECT_EQ(dp.mainmem.cont[0x33], 0x5A);
    EXPECT_EQ(dp.mainmem.cont[0x44], 0);
}

// signalMember maps a signal number to the byte it drives. SIG_COUNT and -1 give nullptr. A mask
// of every defined signal round-trips through setSignals and getSignals.
TEST(Record, SignalsMapToTheirMembers) {
    DATAPATH dp;
    std::memset(&dp, 0, sizeof dp);
    EXPECT_EQ(signalMember(&dp, SIG_LDA), &dp.regA.ldenab);
    EXPECT_EQ(signalMember(&dp, SIG_OER), &dp.regR.oeenab);
    EXPECT_EQ(signalMember(&dp, SIG_CLRT), &dp.regT.clrenab);
    EXPECT_EQ(signalMember(&dp, SIG_DECSP), &dp.regSP.decenab);
    EXPECT_EQ(signalMember(&dp, SIG_NF), &dp.nf);
    EXPECT_EQ(signalMember(&dp, SIG_G0), &dp.mux.g0);
    EXPECT_EQ(signalMember(&dp, SIG_COUNT), nullptr);
    EXPECT_EQ(signalMember(&dp, -1), nullptr);
    EXPECT_STREQ(tavroSignalNames[SIG_LDTA], "LDTA");
    EXPECT_STREQ(tavroSignalNames[SIG_G14], "G14");
    const uint64_t all = (uint64_t{1} << SIG_COUNT) - 1;
    setSignals(&dp, all);
    EXPECT_EQ(getSignals(&dp), all);
    EXPECT_EQ(dp.regA.incenab, 0) << "enables outside the 45 stay untouched";
}

// The layout is fixed in bytes. regA sits at 294, eleven 6-byte registers lead to alu at 360, and
// 10, 15 and 259 more bytes give a total of 644.
TEST(Record, LayoutIsTheExportedOne) {
    EXPECT_EQ(sizeof(REGTYPE), 6u);
    EXPECT_EQ(sizeof(ALUHANDLE), 10u);
    EXPECT_EQ(sizeof(MUXHANDLE), 15u);
    EXPECT_EQ(sizeof(MEMHANDLE), 259u);
    EXPECT_EQ(offsetof(DATAPATH, Qstate), 6u);
    EXPECT_EQ(offsetof(DATAPATH, Istate), 38u);
    EXPECT_EQ(offsetof(DATAPATH, regA), 294u);
    EXPECT_EQ(offsetof(DATAPATH, alu), 294u + 11 * 6);
    EXPECT_EQ(sizeof(DATAPATH), 294u + 66 + 10 + 15 + 259);
}

}  // namespace
