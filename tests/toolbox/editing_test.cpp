// Grid, anchoring, hit test, box places, and flat-button labels.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolbox/netfixture.h"
#include "toolbox/core/editing.h"
#include "toolbox/core/flatlabel.h"

using namespace switchnet;

namespace {

// AnchorFromOrigin centres the symbol on the snapped point: 60 snaps to 60, so X = 60 − 98/2 = 11
// and Y = 60 − 52/2 = 34. Then 65 snaps to 60 and 71 to 66, giving X 11 and Y 40.
TEST(Editing, DropSnapsAndAnchors) {
    NetFixture f;
    const int n = f.add(kNot);
    comp& c = f.net.comps[n];
    AnchorFromOrigin(c, {SnapToGrid(60), SnapToGrid(60)});
    EXPECT_EQ(c.X, 11);
    EXPECT_EQ(c.Y, 34);
    AnchorFromOrigin(c, {SnapToGrid(65), SnapToGrid(71)});
    EXPECT_EQ(c.X, 11);
    EXPECT_EQ(c.Y, 40);
    EXPECT_EQ(SnapToGrid(5), 0);
    EXPECT_EQ(SnapToGrid(-5), 0);  // truncation toward zero
    const int nor = f.add(kNor2);
    AnchorFromOrigin(f.net.comps[nor], {60, 60});
    EXPECT_EQ(f.net.comps[nor].X, 10);  // anchored with half the symbol, 50
}

// The two AND2 hit boxes span x 125..177 and 135..187 at y 100..153, so they overlap. A point in
// both, such as (177, 153), must go to the lower slot, a.
TEST(Editing, HitTestPrefersTheLowerNumber) {
    NetFixture f;
    const int a = f.add(kAnd2);
    const int b = f.add(kAnd2);
    f.net.comps[a].X = 100;
    f.net.comps[a].Y = 100;
    f.net.comps[b].X = 110;
    f.net.comps[b].Y = 100;
    EXPECT_EQ(SelectedComp(f.net, 125, 100), a);  // left edge of a, inclusive
    EXPECT_EQ(SelectedComp(f.net, 177, 153), a);  // bottom-right, inclusive
    EXPECT_EQ(SelectedComp(f.net, 187, 100), b);
    EXPECT_EQ(SelectedComp(f.net, 124, 100), -1);
    EXPECT_EQ(SelectedComp(f.net, 150, 154), -1);
    // The switch's hit box is its whole 40 by 52 symbol, so (40, 52) at origin 0,0 is its
    // inclusive far corner.
    const int s = f.add(kSwitch);
    f.net.comps[s].X = 0;
    f.net.comps[s].Y = 0;
    EXPECT_EQ(SelectedComp(f.net, 40, 52), s);
}

// For an AND2 at 100,100 the box text sits 40 to the left of X, with box 0 at y 103 and box 1 at y
// 130. A switch's box is under the symbol, at X + 1 and Y + 31.
TEST(Editing, BoxPlaces) {
    NetFixture f;
    comp& a = f.net.comps[f.add(kAnd2)];
    a.X = 100;
    a.Y = 100;
    EXPECT_EQ(BoxPlace(a, 0).x, 60);
    EXPECT_EQ(BoxPlace(a, 0).y, 103);
    EXPECT_EQ(BoxPlace(a, 1).y, 130);
    comp& s = f.net.comps[f.add(kSwitch)];
    s.X = 10;
    s.Y = 20;
    EXPECT_EQ(BoxPlace(s, 0).x, 11);
    EXPECT_EQ(BoxPlace(s, 0).y, 51);
    // Every kind has a box top per input.
    for (const KindInfo& k : Kinds())
        if (k.kind != kSwitch) {
            // Switches are skipped because they have no inputs; every other kind must list one box
            // top and one input lamp per input.
            EXPECT_EQ(static_cast<int>(k.boxTops.size()), k.inputs) << k.kind;
            EXPECT_EQ(static_cast<int>(k.inLamps.size()), k.inputs) << k.kind;
        }
}

// FindKind indexes the rows by their kind numbers: a row with a number out
// of range, or twice, would be lost or would hide another.
TEST(Kinds, EachRowHasItsOwnNumberInOrderAndIsFoundByIt) {
    // Starts at 0, so the first kind number must be at least 1, and each later row must be
    // strictly higher than the one before.
    int before = 0;
    for (const KindInfo& k : Kinds()) {
        EXPECT_GT(k.kind, before) << k.name << ": rows go in kind-number order, each number once";
        EXPECT_LE(k.kind, kMaxKind) << k.name;
        EXPECT_EQ(FindKind(k.kind), &k) << k.name;
        before = k.kind;
    }
    // 0, 8, 12 and 34 are gaps between kinds; FindKind must return null for those and for numbers
    // outside 0..kMaxKind.
    for (int none : {0, 8, 12, 34, kMaxKind + 1, -1}) EXPECT_EQ(FindKind(none), nullptr) << none;
}

// Symbol sizes and hit boxes of every kind, as the canvas rules give them.
TEST(Editing, EveryKindIsHitInsideItsBoxAndAnchoredAtHalfItsSize) {
    // w and h are the symbol size. x0..x1 and y0..y1 are the inclusive hit box, as offsets from
    // the anchored top-left.
    struct Case {
        std::vector<int> kinds;
        int w, h, x0, x1, y0, y1;
    };
    const Case cases[] = {
        {{kNot}, 98, 52, 25, 77, 0, 53},
        {{kNand2, kAnd2}, 98, 54, 25, 77, 0, 53},
        {{kNor2, kXor, kOr2, kNxor}, 100, 54, 25, 77, 0, 53},
        {{kGate}, 100, 54, 29, 69, 7, 47},
        {{kNand3, kAnd3}, 100, 78, 25, 77, 0, 76},
        {{kAdder}, 122, 256, 30, 92, 7, 250},
        {{kMux8}, 134, 306, 36, 100, 8, 214},
        {{kBus}, 134, 306, 30, 45, 8, 214},
        {{kJkSr}, 110, 126, 29, 83, 7, 119},
        {{kDSr}, 110, 114, 25, 77, 0, 110},
        {{kSevenSeg, kHexDigit}, 100, 126, 28, 94, 4, 119},
        {{kDff, kTff}, 110, 60, 22, 87, 0, 60},
        {{kMux4}, 112, 184, 32, 77, 17, 105},
        {{kMux2}, 112, 108, 32, 77, 17, 59},
        {{kAnd4, kNand4, kOr4, kNor4}, 100, 102, 25, 77, 0, 100},
        {{kDec2}, 112, 102, 24, 86, 24, 74},
        {{kDec3}, 112, 198, 24, 86, 36, 160},
        {{kDec4}, 122, 390, 24, 96, 70, 316},
        {{kSwitch}, 40, 52, 0, 40, 0, 52},
        {{kJk, kSrAsync, kSrEdge}, 110, 88, 29, 69, 7, 47},
        {{kDGate}, 110, 88, 29, 83, 7, 80},
    };
    size_t kinds = 0;
    for (const Case& c : cases)
        for (int kind : c.kinds) {
            ++kinds;
            NetFixture f;
            comp& comp = f.net.comps[f.add(kind)];
            AnchorFromOrigin(comp, {1000, 1000});
            // Anchoring at (1000, 1000) puts the top-left half a symbol back, with integer halves:
            // an adder of 122 by 256 lands at 939, 872.
            EXPECT_EQ(comp.X, 1000 - c.w / 2) << kind;
            EXPECT_EQ(comp.Y, 1000 - c.h / 2) << kind;
            const int X = comp.X, Y = comp.Y;
            // Both corners of the hit box hit slot 0, and one pixel past each of its four edges
            // hits nothing.
            EXPECT_EQ(SelectedComp(f.net, X + c.x0, Y + c.y0), 0) << kind;
            EXPECT_EQ(SelectedComp(f.net, X + c.x1, Y + c.y1), 0) << kind;
            EXPECT_EQ(SelectedComp(f.net, X + c.x0 - 1, Y + c.y0), -1) << kind;
            EXPECT_EQ(SelectedComp(f.net, X + c.x1 + 1, Y + c.y1), -1) << kind;
            EXPECT_EQ(SelectedComp(f.net, X + c.x0, Y + c.y0 - 1), -1) << kind;
            EXPECT_EQ(SelectedComp(f.net, X + c.x1, Y + c.y1 + 1), -1) << kind;
        }
    // A kind added to the table without a case here makes these counts differ.
    EXPECT_EQ(kinds, Kinds().size());
}

// Five NOTs push the decoder to slot 5. A label is the slot after "u", plus ":output" except for a
// single-output gate; the D flip-flop's Q-bar gets a "q" prefix instead.
TEST(Editing, OutputLabels) {
    NetFixture f;
    for (int k = 0; k < 5; ++k) f.add(kNot);
    const int dec = f.add(kDec4);
    ASSERT_EQ(dec, 5);
    EXPECT_EQ(OutputLabel(f.net.comps[dec], 10), "u5:10");
    EXPECT_EQ(OutputLabel(f.net.comps[dec], 15), "u5:15");
    EXPECT_EQ(OutputLabel(f.net.comps[0], 0), "u0");
    const int d = f.add(kDff);
    EXPECT_EQ(OutputLabel(f.net.comps[d], 1), "q6:1");
    const int add = f.add(kAdder);
    EXPECT_EQ(OutputLabel(f.net.comps[add], 4), "u7:4");
    EXPECT_EQ(FindKind(kAdder)->labels.size(), 5u);
    EXPECT_TRUE(FindKind(kSwitch)->labels.empty());
    EXPECT_TRUE(FindKind(kSevenSeg)->labels.empty());
}

// "&&" becomes a literal "&". A single "&" marks the next character, indexed in the resulting text
// ("x&&y &z" gives z at 4). Only the first marker counts, and a trailing "&" stays literal with no
// accelerator.
TEST(FlatLabel, Accelerators) {
    struct Case {
        const char* label;
        const char* text;
        int index;
    };
    const Case cases[] = {{"&Load", "Load", 0},   {"A&&B", "A&B", -1}, {"x&&y &z", "x&y z", 4},
                          {"Plain", "Plain", -1}, {"&a&b", "a&b", 0},  {"end&", "end&", -1}};
    for (const Case& c : cases) {
        const auto l = ParseFlatLabel(std::string(c.label));
        EXPECT_EQ(l.text, c.text) << c.label;
        EXPECT_EQ(l.accelIndex, c.index) << c.label;
    }
}

}  // namespace
