// The rules of every kind, reading pins, lamps and the bounded analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolbox/netfixture.h"

using namespace switchnet;

namespace {

// inputs are box texts in box order. expected is output 0, where 3 and 4 are the open and conflict
// values that ConflictsAndHighImpedance shows readers taking as 1 and 0.
struct GateCase {
    int kind;
    std::vector<const char*> inputs;
    int expected;  // output 0
};

// The tristate gate passes box 0 only when box 1 is 1 and gives 3 otherwise, an empty box on
// either side included. The bus gives 1 or 0 when its driven boxes agree, 3 when none is driven
// and 4 when 1 and 0 meet.
TEST(Evaluate, GateRules) {
    const GateCase cases[] = {
        {kNot, {""}, 0},
        {kNot, {"0"}, 1},
        {kAnd2, {"", "1"}, 1},
        {kAnd2, {"0", "1"}, 0},
        {kAnd3, {"1", "1", "1"}, 1},
        {kAnd4, {"1", "1", "0", "1"}, 0},
        {kNand2, {"1", "1"}, 0},
        {kNand3, {"1", "0", "1"}, 1},
        {kNand4, {"1", "1", "1", "1"}, 0},
        {kOr2, {"0", "0"}, 0},
        {kOr4, {"0", "0", "1", "0"}, 1},
        {kNor2, {"0", "0"}, 1},
        {kNor4, {"0", "1", "0", "0"}, 0},
        {kXor, {"1", "0"}, 1},
        {kXor, {"1", "1"}, 0},
        {kNxor, {"1", "1"}, 1},
        {kNxor, {"0", "1"}, 0},
        {kMux2, {"0", "1", "1"}, 1},
        {kMux2, {"0", "1", "0"}, 0},
        {kMux4, {"0", "0", "1", "0", "1", "0"}, 1},                           // s1 s0 = 10 -> data 2
        {kMux8, {"0", "0", "0", "0", "0", "0", "1", "0", "1", "1", "0"}, 1},  // s2 s1 s0 = 110 -> 6
        {kMux8, {"0", "0", "0", "0", "0", "0", "1", "0", "1", "0", "1"}, 0},  // 101 -> 5
        {kGate, {"1", "1"}, 1},
        {kGate, {"0", "1"}, 0},
        {kGate, {"1", "0"}, 3},
        {kGate, {"1", ""}, 3},
        {kGate, {"", "1"}, 3},
        {kBus, {"1", "1", "", "", "", "", "", ""}, 1},
        {kBus, {"", "", "", "", "", "", "", ""}, 3},
        {kBus, {"0", "", "", "", "", "", "", ""}, 0},
        {kBus, {"1", "0", "", "", "", "", "", ""}, 4},
        // An empty box reads 1 wherever DetVals reads it.
        {kMux2, {"0", "1", ""}, 1},
        {kMux4, {"0", "0", "0", "1", "", ""}, 1},
        {kOr2, {"", "0"}, 1},
        {kNor2, {"0", ""}, 0},
        {kNand2, {"0", "0"}, 1},
        {kOr2, {"1", "0"}, 1},
        {kNor4, {"0", "0", "0", "0"}, 1},
        {kAnd4, {"", "", "", ""}, 1},
        {kXor, {"", "0"}, 1},
        {kNxor, {"", ""}, 1},
    };
    // NewComp is used instead of add, so the box texts go in afterwards through the view, as an
    // edit would.
    for (const GateCase& c : cases) {
        NetFixture f;
        std::vector<std::string> texts(c.inputs.begin(), c.inputs.end());
        const int i = NewComp(f.net, c.kind);
        for (size_t b = 0; b < texts.size(); ++b) f.view.SetBoxText(i, static_cast<int>(b), texts[b]);
        ASSERT_EQ(AnalyzeSystem(f.net), 1) << "kind " << c.kind;
        // &c - cases is the case's index, so a failure names which row went wrong.
        EXPECT_EQ(f.out(i), c.expected) << "kind " << c.kind << " case " << (&c - cases);
    }
}

// Adder boxes are two 4-bit numbers, lowest bit first, then the carry in. All nine at 1 give 15 +
// 15 + 1 = 31 across outputs 0..4, and 1010 0100 0 gives 5 + 2 = 7.
TEST(Evaluate, AdderAndDecoders) {
    NetFixture f;
    const int add = f.add(kAdder, {"1", "1", "1", "1", "1", "1", "1", "1", "1"});   // 15 + 15 + 1
    const int add2 = f.add(kAdder, {"1", "0", "1", "0", "0", "1", "0", "0", "0"});  // 5 + 2
    const int d2 = f.add(kDec2, {"1", "1"});
    const int d3 = f.add(kDec3, {"0", "1", "0"});
    const int d4 = f.add(kDec4, {"1", "0", "1", "1"});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    int sum = 0, sum2 = 0;
    for (int k = 0; k < 5; ++k) {
        sum |= f.out(add, k) << k;
        sum2 |= f.out(add2, k) << k;
    }
    EXPECT_EQ(sum, 31);
    EXPECT_EQ(sum2, 7);
    // Decoder boxes are also lowest bit first: {1,1} selects 3, {0,1,0} selects 2 and {1,0,1,1}
    // selects 1 + 4 + 8 = 13, with every other output 0.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f.out(d2, k), k == 3) << k;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f.out(d3, k), k == 2) << k;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(f.out(d4, k), k == 13) << k;
}

// Outputs 0..6 of a display as the segment letters they light.
std::string litSegments(const NetFixture& f, int i) {
    // order maps output index to segment letter, so output 1 lights f. The outer loop walks
    // "abcdefg" so the result is alphabetical whatever the output order.
    static const char order[] = "afbgecd";
    std::string lit;
    for (char seg : std::string("abcdefg"))
        for (int k = 0; k < 7; ++k)
            if (order[k] == seg && f.out(i, k) == 1) lit += seg;
    return lit;
}

// The digit's bits fill boxes 0..3, lowest first, and output 7 is 1 in every case. For 12 and 15
// the two kinds light different segments, so they must be kept apart.
TEST(Evaluate, DisplaysLightTheirSegmentsInOutputOrder) {
    struct Case {
        int kind;
        int digit;
        const char* lit;
    };
    const Case cases[] = {
        {kSevenSeg, 8, "abcdefg"}, {kSevenSeg, 1, "bc"},     {kSevenSeg, 2, "abdeg"},
        {kSevenSeg, 12, "adefg"},  {kSevenSeg, 15, "adefg"}, {kHexDigit, 12, "adef"},
        {kHexDigit, 11, "cdefg"},  {kHexDigit, 15, "aefg"},  {kHexDigit, 0, "abcdef"},
    };
    for (const Case& c : cases) {
        NetFixture f;
        const std::string b[4] = {c.digit & 1 ? "1" : "0", c.digit & 2 ? "1" : "0", c.digit & 4 ? "1" : "0",
                                  c.digit & 8 ? "1" : "0"};
        const int i = f.add(c.kind, {b[0].c_str(), b[1].c_str(), b[2].c_str(), b[3].c_str()});
        ASSERT_EQ(AnalyzeSystem(f.net), 1);
        EXPECT_EQ(litSegments(f, i), c.lit) << c.kind << " " << c.digit;
        EXPECT_EQ(f.out(i, 7), 1);
    }
}

// A bus fed from a conflict, or from an open source, counts that box as neither 1 nor 0: alone it
// gives 3, and beside a 0 it gives 0. An enabled gate passes a conflict on as 4, and a conflict on
// its enable gives 3.
TEST(Evaluate, ConflictsAndHighImpedanceAsReaders_see_them) {
    NetFixture f;
    const int bus = f.add(kBus, {"1", "0", "", "", "", "", "", ""});
    const int reader = f.add(kNot, {"u0"});
    const int open = f.add(kBus, {"", "", "", "", "", "", "", ""});
    const int fromOpen = f.add(kNot, {"u2"});
    const int gate = f.add(kGate, {"u0", "1"});  // enabled, data in conflict
    const int conflictEnable = f.add(kGate, {"1", "u0"});
    const int busOfConflict = f.add(kBus, {"u0", "", "", "", "", "", "", ""});  // counts neither 1 nor 0
    const int busOfOpen = f.add(kBus, {"u2", "0", "", "", "", "", "", ""});
    const int decOfEmpty = f.add(kDec2, {"", ""});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.out(conflictEnable), 3);
    EXPECT_EQ(f.out(busOfConflict), 3);
    EXPECT_EQ(f.out(busOfOpen), 0);
    // Both empty decoder boxes read 1, so the Dec2 selects output 3.
    EXPECT_EQ(f.out(decOfEmpty, 3), 1);
    EXPECT_EQ(f.out(decOfEmpty, 0), 0);
    EXPECT_EQ(f.out(bus), 4);
    EXPECT_EQ(f.out(reader), 1);  // a conflict reads 0
    EXPECT_EQ(DetState(f.net, reader, f.net.comps[reader].inputs[0]), kLampConflict);
    EXPECT_EQ(f.out(open), 3);
    EXPECT_EQ(f.out(fromOpen), 0);  // high impedance reads 1
    EXPECT_EQ(f.out(gate), 4);
}

TEST(Evaluate, PinReadingsAndLamps) {
    NetFixture f;
    const int a = f.add(kNot, {"1"});
    const int b = f.add(kNot, {"u0"});
    const int self = f.add(kDff, {"u2"});
    const int undefined = f.add(kNot, {"1"});
    // Only parses the boxes into input codes, with no evaluation, so the reads below see outputs
    // that nothing has computed yet.
    ASSERT_EQ(ParseConnections(f.net), 0);
    f.net.comps[undefined].inputs[0].code = kUndefined;
    // Not yet evaluated: a gate's output is unknown, a flip-flop's is readable.
    EXPECT_EQ(DetVal(f.net, b, f.net.comps[b].inputs[0]), kUnknown);
    EXPECT_EQ(DetState(f.net, b, f.net.comps[b].inputs[0]), kLampDark);
    // A reference built by hand, kRef with slot 2 shifted up by 8, reads the flip-flop's output 0,
    // which is already 1 before any evaluation.
    EXPECT_EQ(DetVal(f.net, a, {kRef | 2 << 8, 0}), 1);
    EXPECT_EQ(DetVal(f.net, self, f.net.comps[self].inputs[0]), kUnknown);  // its own output
    // An undefined input reads 0 while sim is 0 and unknown once sim is set; with sim set, the
    // lamp of a not-yet-computed gate shows open instead of dark.
    EXPECT_EQ(DetVal(f.net, undefined, f.net.comps[undefined].inputs[0]), 0);
    f.net.sim = 1;
    EXPECT_EQ(DetVal(f.net, undefined, f.net.comps[undefined].inputs[0]), kUnknown);
    EXPECT_EQ(DetState(f.net, b, f.net.comps[b].inputs[0]), kLampOpen);
    const struct {
        uint32_t code;
        int lamp;
    } lamps[] = {{kConst1, kLampLit}, {kConst0, kLampDark}, {kOpen, kLampOpen}, {kConflict, kLampConflict}};
    // Each constant code maps straight to its lamp whatever the reading component.
    for (auto l : lamps) EXPECT_EQ(DetState(f.net, a, {l.code, 0}), l.lamp) << std::hex << l.code;
}

// Gate k reads gate k + 1, so each gate can settle only after the one above it. Ten gates settle
// within the bound and eleven do not; a NOT on itself or a two-NOT ring never settles, while a
// flip-flop reading its own output does.
TEST(Evaluate, AnalysisIsBoundedToTenPasses) {
    for (int length : {10, 11}) {
        NetFixture f;
        // Each gate reads the next higher one; the last reads a constant.
        for (int k = 0; k < length; ++k) {
            const std::string src = k + 1 < length ? "u" + std::to_string(k + 1) : "1";
            f.add(kNot, {src.c_str()});
        }
        EXPECT_EQ(AnalyzeSystem(f.net), length == 10 ? 1 : 0) << length;
    }
    NetFixture self;
    self.add(kNot, {"u0"});
    EXPECT_EQ(AnalyzeSystem(self.net), 0);
    NetFixture ring;
    ring.add(kNot, {"u1"});
    ring.add(kNot, {"u0"});
    EXPECT_EQ(AnalyzeSystem(ring.net), 0);
    NetFixture dff;
    dff.add(kDff, {"u0"});
    EXPECT_EQ(AnalyzeSystem(dff.net), 1);
    EXPECT_TRUE(ring.view.messages.empty());
}

// A flip-flop is read before it is computed; a reader of a state that its
// computation then changes is computed again, so one analysis is enough.
TEST(Evaluate, SuccessShowsASettledNet) {
    NetFixture f;
    const int n = f.add(kNot, {"u1"});
    const int sr = f.add(kSrAsync, {"0", ""});  // R open reads 1: reset
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    // The SR flip-flop resets to Q = 0, so n, first read while Q was 1, has to be computed again
    // to reach 1, and its lamp goes dark.
    EXPECT_EQ(f.out(sr, 0), 0);
    EXPECT_EQ(f.out(n), 1);
    EXPECT_EQ(DetState(f.net, n, f.net.comps[n].inputs[0]), kLampDark);

    // Through set and reset, and a chain behind the reader.
    NetFixture g;
    const int first = g.add(kNot, {"u1"});
    const int second = g.add(kNot, {"u2:1"});
    // Boxes are S-bar, J, K and R-bar. Q-bar 1 drives second to 0, and first, reading Q = 0, ends
    // at 1.
    const int jk = g.add(kJkSr, {"1", "", "", "0"});  // R-bar 0: Q 0, Q-bar 1
    ASSERT_EQ(AnalyzeSystem(g.net), 1);
    EXPECT_EQ(g.out(jk, 1), 1);
    EXPECT_EQ(g.out(second), 0);
    EXPECT_EQ(g.out(first), 1);

    // Set from its own reader's output: it never settles, and fails silently.
    NetFixture h;
    // The NOT inverts Q back into S, so every computation changes the state it reads; analysis
    // returns 0 and posts no message.
    h.add(kNot, {"u1"});
    h.add(kSrAsync, {"u0", ""});
    EXPECT_EQ(AnalyzeSystem(h.net), 0);
    EXPECT_TRUE(h.view.messages.empty());
}

// Settling a chain behind a flip-flop that changes takes passes of its own:
// the ten passes bound only how long the chain may be.
TEST(Evaluate, ChainBehindAResettingFlipFlopSettlesBeyondTheTenPasses) {
    for (int length : {10, 11}) {
        NetFixture f;
        // Gate k reads gate k + 1; the last gate reads the flip-flop, which
        // starts at Q = 1 and resets to Q = 0 once computed.
        for (int k = 0; k < length; ++k) f.add(kNot, {("u" + std::to_string(k + 1)).c_str()});
        const int sr = f.add(kSrAsync, {"0", ""});
        ASSERT_EQ(AnalyzeSystem(f.net), length == 10 ? 1 : 0) << length;
        if (length != 10) continue;
        EXPECT_EQ(f.out(sr, 0), 0);
        // Gate 9 reads Q = 0 and gives 1, and each gate below inverts again, so gate k is (10 − k)
        // % 2. At eleven gates the analysis fails.
        for (int k = 0; k < length; ++k) EXPECT_EQ(f.out(k), (length - k) % 2) << "gate " << k;
        EXPECT_TRUE(f.view.messages.empty());
    }
}

// The NOT's box "a" follows the switch labelled "A". Each AnalyzeSystem parses again, so the
// switch change shows in the next analysis.
TEST(Evaluate, SwitchesAreReadAsOfTheLastParse) {
    NetFixture f;
    const int s = f.add(kSwitch, {"A"});
    const int n = f.add(kNot, {"a"});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.out(s), 0);
    EXPECT_EQ(f.out(n), 1);
    f.setSwitch(s, 1);
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.out(s), 1);
    EXPECT_EQ(f.out(n), 0);
}

TEST(Evaluate, AsyncSrAndSetResetFlipFlops) {
    NetFixture f;
    // Both inputs 1 give Q and Q-bar both 1; both 0 then give Q 1 and Q-bar 0.
    const int sr = f.add(kSrAsync, {"1", "1"});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.out(sr, 0), 1);
    EXPECT_EQ(f.out(sr, 1), 1);
    f.view.SetBoxText(sr, 0, "0");
    f.view.SetBoxText(sr, 1, "0");
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.out(sr, 0), 1);
    EXPECT_EQ(f.out(sr, 1), 0);

    // S-bar R-bar: 01 sets, 10 resets, 00 both, and J/K/D are not read, so
    // the toggle wiring (J and K from the own Q-bar) analyses.
    struct Case {
        int kind;
        const char* ns;
        const char* nr;
        int q, qb;
    };
    const Case cases[] = {
        {kJkSr, "0", "1", 1, 0}, {kJkSr, "1", "0", 0, 1}, {kJkSr, "0", "0", 1, 1},
        {kJkSr, "1", "1", 1, 0}, {kDSr, "1", "0", 0, 1},  {kDSr, "", "", 1, 0},
    };
    for (const Case& c : cases) {
        NetFixture g;
        // JkSr boxes are S-bar, J, K and R-bar, and DSr boxes are S-bar, D and R-bar. J, K and D
        // all read the own Q-bar output, and the empty DSr case reads both bars as 1, giving Q 1.
        const int i = c.kind == kJkSr ? g.add(kJkSr, {c.ns, "u0:1", "u0:1", c.nr}) : g.add(kDSr, {c.ns, "u0:1", c.nr});
        ASSERT_EQ(AnalyzeSystem(g.net), 1) << c.kind;
        EXPECT_EQ(g.out(i, 0), c.q) << c.kind << c.ns << c.nr;
        EXPECT_EQ(g.out(i, 1), c.qb) << c.kind << c.ns << c.nr;
    }
}

}  // namespace
