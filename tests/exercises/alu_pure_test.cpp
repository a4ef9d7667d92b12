// The pure ALU function against the datapath's own evaluation, and against
// rows worked out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/alu.h"
#include "sim/datapath.h"
#include "tests/exercises/alu_reference.h"

namespace {

// The datapath with D on the bus (from X), E in T, cin through g1 = 0, g0.
AluResult throughDatapath(int func, uint8_t d, uint8_t e, int cin) {
    // The static object is reused across calls, so this memset is what clears everything the
    // previous call set, including g1, which stays 0.
    static DATAPATH dp;
    std::memset(&dp, 0, sizeof dp);
    // Only X drives the bus, so D equals X's value; E comes from T.
    dp.regX.oeenab = 1;
    dp.regX.cval = static_cast<char>(d);
    dp.regT.cval = static_cast<char>(e);
    dp.mux.g0 = static_cast<char>(cin);
    // The function number is split into f3..f0, most significant first; for example, 11 is 1011
    // and sets f3, f1 and f0.
    dp.alu.f3 = static_cast<char>((func >> 3) & 1);
    dp.alu.f2 = static_cast<char>((func >> 2) & 1);
    dp.alu.f1 = static_cast<char>((func >> 1) & 1);
    dp.alu.f0 = static_cast<char>(func & 1);
    asynchDatapath(&dp);
    // The flags are narrowed to uint8_t so that they compare directly with the AluResult that
    // aluEval returns.
    return {dp.alu.Uval, static_cast<uint8_t>(dp.alu.flags), dp.alu.Eval};
}

// With every operand zero, f=3 gives U=FF, so only N is set, and f=0 gives U=00, so only Z. For
// add, 7F+01=80 sets N and V, and FF+01 wraps to 00 with a carry out.
TEST(AluPure, FlagPositionsAreTheConditionCodeBits) {
    EXPECT_EQ(aluEval(3, 0, 0, 0).flags, N_FLAG);
    EXPECT_EQ(aluEval(0, 0, 0, 0).flags, Z_FLAG);
    EXPECT_EQ(aluEval(11, 0x7F, 0x01, 0).flags, N_FLAG | V_FLAG);
    EXPECT_EQ(aluEval(11, 0xFF, 0x01, 0).flags, Z_FLAG | C_FLAG);
}

// Both the pure function and the datapath's evaluation (which calls it)
// against the function table written out independently.
TEST(AluPure, PureAndDatapathEqualTheTableOnEveryFunctionOperandAndCarry) {
    // The nested loops cover 16*256*256*2 = 2,097,152 cases, and a count is kept instead of
    // failing on each one.
    int mismatches = 0;
    for (int f = 0; f < 16; ++f)
        for (int d = 0; d < 256; ++d)
            for (int e = 0; e < 256; ++e)
                for (int cin = 0; cin < 2; ++cin) {
                    const AluReference r = aluReference(f, d, e, cin);
                    // The reference's four booleans are packed into the same bit positions that
                    // aluEval uses.
                    const int flags = (r.n ? N_FLAG : 0) | (r.z ? Z_FLAG : 0) | (r.v ? V_FLAG : 0) | (r.c ? C_FLAG : 0);
                    const AluResult a = aluEval(f, uint8_t(d), uint8_t(e), cin);
                    const AluResult b = throughDatapath(f, uint8_t(d), uint8_t(e), cin);
                    // Function 10 is expected to report E as FF whatever e is. Every other
                    // function passes e through unchanged.
                    const int eShown = f == 10 ? 0xFF : e;
                    const bool bad = a.u != r.u || a.flags != flags || a.e != eShown || b.u != r.u ||
                                     b.flags != flags || b.e != eShown;
                    // Only mismatches 1 to 4 are printed, while the final check still sees the
                    // full count.
                    if (bad && ++mismatches < 5)
                        ADD_FAILURE() << "f=" << f << " d=" << d << " e=" << e << " cin=" << cin << ": table " << r.u
                                      << "/" << flags << " pure " << int(a.u) << "/" << int(a.flags) << " datapath "
                                      << int(b.u) << "/" << int(b.flags) << "/" << int(b.e);
                }
    EXPECT_EQ(mismatches, 0);
}

TEST(AluPure, RowsWorkedOutByHand) {
    struct Row {
        int f, d, e, cin, u, flags;
    };
    const int N = N_FLAG, Z = Z_FLAG, V = V_FLAG, C = C_FLAG;
    // Worked row: f=5, d=80, cin=0 gives (255-128+0)%256 = 7F, with C because d is nonzero and V
    // because d is 80. For f=12, d=e=0, cin=0 gives 0+255+0 = FF, with C because the sum stays
    // below 256.
    const Row rows[] = {
        {1, 0x12, 0x34, 1, 0xFD, N},
        {2, 0, 0, 0, 0xFE, N},
        {3, 0xAA, 0x55, 1, 0xFF, N},
        {5, 0x80, 0, 0, 0x7F, V | C},
        {5, 0x80, 0, 1, 0x80, N | V | C},
        {5, 0x00, 0, 1, 0x00, Z},
        {10, 0x00, 0x12, 1, 0xFF, N},
        {10, 0x80, 0x12, 0, 0x7F, V | C},
        {11, 0x7F, 0x01, 0, 0x80, N | V},
        {11, 0xFF, 0x01, 0, 0x00, Z | C},
        {12, 0x00, 0x00, 0, 0xFF, N | C},
        {12, 0x00, 0x00, 1, 0x00, Z},
        {12, 0x10, 0x20, 1, 0xF0, N | C},
        {12, 0x80, 0x01, 1, 0x7F, V},
        {9, 0x7F, 0x00, 1, 0x80, N | V},
        {9, 0x7F, 0x80, 1, 0x80, N},
        {9, 0xFF, 0x80, 1, 0x00, Z | V | C},
        {13, 0x81, 0, 1, 0x03, V | C},
        {14, 0x00, 0, 1, 0x80, N | V},
        {15, 0x81, 0, 0, 0xC0, N | C},
        {4, 0, 0x5A, 0, 0x5A, 0},
        {8, 0xF0, 0xFF, 0, 0x0F, 0},
    };
    for (const Row& r : rows) {
        const AluResult a = aluEval(r.f, uint8_t(r.d), uint8_t(r.e), r.cin);
        EXPECT_EQ(a.u, r.u) << "f=" << r.f << " d=" << r.d << " e=" << r.e << " cin=" << r.cin;
        EXPECT_EQ(a.flags, r.flags) << "f=" << r.f << " d=" << r.d << " e=" << r.e << " cin=" << r.cin;
    }
    // The E output of function 10 is FF, while add shows T's value 12 unchanged.
    EXPECT_EQ(aluEval(10, 0, 0x12, 0).e, 0xFF);
    EXPECT_EQ(aluEval(11, 0, 0x12, 0).e, 0x12);
}

// Signed overflow and carry of add and subtract, from integer arithmetic.
TEST(AluPure, AddAndSubtractAgreeWithIntegerArithmetic) {
    for (int d = 0; d < 256; ++d)
        for (int e = 0; e < 256; ++e)
            for (int cin = 0; cin < 2; ++cin) {
                const int sd = int8_t(d), se = int8_t(e);
                const AluResult add = aluEval(11, uint8_t(d), uint8_t(e), cin);
                const int sum = sd + se + cin;
                ASSERT_EQ(add.u, uint8_t(d + e + cin));
                ASSERT_EQ((add.flags & V_FLAG) != 0, sum < -128 || sum > 127) << d << " " << e;
                ASSERT_EQ((add.flags & C_FLAG) != 0, d + e + cin > 255);
                const AluResult sub = aluEval(12, uint8_t(d), uint8_t(e), cin);
                // Subtraction is d-e+cin-1, so cin=1 means no borrow. For example, d=e=cin=0 gives
                // -1, so u=FF and C is set.
                const int diff = sd - se + cin - 1;
                ASSERT_EQ(sub.u, uint8_t(d - e + cin - 1));
                ASSERT_EQ((sub.flags & V_FLAG) != 0, diff < -128 || diff > 127) << d << " " << e;
                // C here is the borrow, set exactly when the unsigned difference is below zero.
                ASSERT_EQ((sub.flags & C_FLAG) != 0, d + cin - 1 - e < 0);
            }
}

}  // namespace
