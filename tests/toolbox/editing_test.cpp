// Grid, anchoring, hit test, box places, and flat-button labels.
#include <gtest/gtest.h>

#include "tests/toolbox/netfixture.h"
#include "toolbox/core/editing.h"
#include "toolbox/core/flatlabel.h"

using namespace switchnet;

namespace {

TEST(Editing, DropSnapsAndAnchors)
{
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

TEST(Editing, HitTestPrefersTheLowerNumber)
{
    NetFixture f;
    const int a = f.add(kAnd2);
    const int b = f.add(kAnd2);
    f.net.comps[a].X = 100;
    f.net.comps[a].Y = 100;
    f.net.comps[b].X = 110;
    f.net.comps[b].Y = 100;
    EXPECT_EQ(SelectedComp(f.net, 125, 100), a);   // left edge of a, inclusive
    EXPECT_EQ(SelectedComp(f.net, 177, 153), a);   // bottom-right, inclusive
    EXPECT_EQ(SelectedComp(f.net, 187, 100), b);
    EXPECT_EQ(SelectedComp(f.net, 124, 100), -1);
    EXPECT_EQ(SelectedComp(f.net, 150, 154), -1);
    const int s = f.add(kSwitch);
    f.net.comps[s].X = 0;
    f.net.comps[s].Y = 0;
    EXPECT_EQ(SelectedComp(f.net, 40, 52), s);
}

TEST(Editing, BoxPlaces)
{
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
            EXPECT_EQ(static_cast<int>(k.boxTops.size()), k.inputs) << k.kind;
            EXPECT_EQ(static_cast<int>(k.inLamps.size()), k.inputs) << k.kind;
        }
}

TEST(FlatLabel, Accelerators)
{
    struct Case { const char* label; const char* text; int index; };
    const Case cases[] = {{"&Load", "Load", 0}, {"A&&B", "A&B", -1}, {"x&&y &z", "x&y z", 4},
                          {"Plain", "Plain", -1}, {"&a&b", "a&b", 0}, {"end&", "end&", -1}};
    for (const Case& c : cases) {
        const auto l = ParseFlatLabel(std::string(c.label));
        EXPECT_EQ(l.text, c.text) << c.label;
        EXPECT_EQ(l.accelIndex, c.index) << c.label;
    }
}

}  // namespace
