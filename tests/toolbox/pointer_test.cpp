// What the pointer does to the net: a click on a Switch, a component that
// follows the pointer, the component a right click selects, and a box's
// text taken up as it is typed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/netfixture.h"
#include "toolbox/core/commands.h"

using namespace switchnet;

namespace {

void moveTo(NetFixture& f, int i, int x, int y) {
    f.net.comps[i].X = x;
    f.net.comps[i].Y = y;
}

// A Switch "A" at the corner and a NOT reading it further right.
struct SwitchAndReader : NetFixture {
    int sw, reader;
    SwitchAndReader() {
        sw = add(kSwitch, {"A"});
        reader = add(kNot, {"a"});
        moveTo(*this, reader, 200, 0);
    }
};

TEST(Pointer, ClickOnASwitch) {
    const Point onSwitch{10, 10};
    constexpr int kAny = -2;
    struct Case {
        const char* name;
        std::function<void(SwitchAndReader&)> before;
        Point at;
        bool flips;
        int readerOut;  // the NOT's output afterwards (-1: no value, kAny: not checked)
        int sim;
    };
    const Case cases[] = {
        {"design mode: flipped, nothing analysed", [](SwitchAndReader&) {}, onSwitch, true, -1, 0},
        {"simulation mode: the reader follows at once", [](SwitchAndReader& f) { ASSERT_EQ(Analyze(f.net), 1); },
         onSwitch, true, 0, 1},
        {"simulation mode, the analysis after it fails: the mode stays",
         [](SwitchAndReader& f) {
             ASSERT_EQ(Analyze(f.net), 1);
             f.view.SetBoxText(f.reader, 0, "u1");  // reads itself: never computed
         },
         onSwitch, true, kAny, 1},
        {"on a NOT", [](SwitchAndReader& f) { ASSERT_EQ(Analyze(f.net), 1); }, {230, 10}, false, 1, 1},
        {"on no component", [](SwitchAndReader&) {}, {120, 10}, false, -1, 0},
        {"while a new component follows the pointer", [](SwitchAndReader& f) { AddComp(f.net, kNot); }, onSwitch, false,
         -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchAndReader f;
        c.before(f);
        EXPECT_EQ(FlipSwitchAt(f.net, c.at), c.flips ? f.sw : -1);
        EXPECT_EQ(f.net.comps[f.sw].switchState, c.flips ? 1 : 0);
        if (c.readerOut != kAny) {
            EXPECT_EQ(f.out(f.reader), c.readerOut);
        }
        EXPECT_EQ(f.net.sim, c.sim);
    }
    // Where a NOT with a lower number covers the Switch, the click is the
    // NOT's.
    NetFixture f;
    f.add(kNot);
    const int sw = f.add(kSwitch, {"A"});
    EXPECT_EQ(FlipSwitchAt(f.net, {30, 10}), -1);
    EXPECT_EQ(FlipSwitchAt(f.net, {10, 10}), sw);
}

TEST(Pointer, ANewComponentFollowsFromTheFirstMove) {
    NetFixture f;
    const int n = AddComp(f.net, kNot);
    FollowStep step = FollowPointer(f.net, {30, 30});
    EXPECT_EQ(step.comp, n);
    EXPECT_TRUE(step.began);
    EXPECT_FALSE(step.pickedUp);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.from.x, 0);
    EXPECT_EQ(f.net.comps[n].placement, kFollowing);
    EXPECT_EQ(f.net.comps[n].X, 30);
    EXPECT_EQ(f.net.comps[n].Y, 30);
    EXPECT_TRUE(Follows(f.net, n));

    step = FollowPointer(f.net, {30, 30});  // no move on the grid
    EXPECT_FALSE(step.began || step.pickedUp || step.moved);
    step = FollowPointer(f.net, {36, 30});
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.from.x, 30);
    EXPECT_EQ(f.net.comps[n].X, 36);

    EXPECT_EQ(DropComp(f.net, {36, 300}), n);
    EXPECT_FALSE(Follows(f.net, n));
    step = FollowPointer(f.net, {90, 90});  // placed: the pointer is free again
    EXPECT_EQ(step.comp, -1);
    EXPECT_EQ(f.net.comps[n].X, 0);
    EXPECT_EQ(f.net.comps[n].placement, kPlaced);
}

TEST(Pointer, AMovedComponentIsPickedUpWhereItIsThenFollows) {
    NetFixture f;
    const int n = f.add(kNot);
    moveTo(f, n, 100, 100);
    // Move chosen with nothing selected: nothing follows.
    ChooseMove(f.net);
    EXPECT_EQ(FollowPointer(f.net, {200, 200}).comp, -1);
    EXPECT_EQ(f.net.comps[n].placement, kPlaced);

    ASSERT_EQ(RightClickAt(f.net, {150, 120}), PopUp::ComponentMenu);
    ChooseMove(f.net);
    FollowStep step = FollowPointer(f.net, {100, 100});  // onto its own corner
    EXPECT_TRUE(step.began);
    EXPECT_FALSE(step.pickedUp || step.moved);
    EXPECT_EQ(f.net.editState, kMoveChosen);
    EXPECT_FALSE(Follows(f.net, n));

    step = FollowPointer(f.net, {200, 200});
    EXPECT_FALSE(step.began);
    EXPECT_TRUE(step.pickedUp);
    EXPECT_FALSE(step.moved);
    EXPECT_EQ(f.net.editState, kMovedFollows);
    EXPECT_EQ(f.net.comps[n].X, 100);  // not yet under the pointer
    EXPECT_TRUE(Follows(f.net, n));

    step = FollowPointer(f.net, {210, 200});
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.from.x, 100);
    EXPECT_EQ(step.from.y, 100);
    EXPECT_EQ(f.net.comps[n].X, 210);

    EXPECT_EQ(DropComp(f.net, {210, 200}), n);
    EXPECT_EQ(f.net.comps[n].X, 210 - 49);
    EXPECT_EQ(f.net.comps[n].Y, 200 - 26);
}

TEST(Pointer, RightClickSelectsWhatItHitsUnlessAComponentFollows) {
    NetFixture f;
    const int a = f.add(kNot, {"1"});
    moveTo(f, a, 100, 100);
    const int b = f.add(kSwitch, {"S"});
    moveTo(f, b, 300, 300);
    EXPECT_EQ(RightClickAt(f.net, {150, 120}), PopUp::ComponentMenu);
    EXPECT_EQ(f.net.selected, a);
    EXPECT_EQ(RightClickAt(f.net, {10, 10}), PopUp::Catalogue);
    EXPECT_EQ(f.net.selected, a);
    EXPECT_EQ(RightClickAt(f.net, {310, 310}), PopUp::ComponentMenu);
    EXPECT_EQ(f.net.selected, b);

    ASSERT_EQ(Analyze(f.net), 1);  // offered in simulation mode too
    EXPECT_EQ(RightClickAt(f.net, {150, 120}), PopUp::ComponentMenu);
    EXPECT_EQ(f.net.selected, a);
    Design(f.net);

    // A new one follows: the click on a neither selects a nor offers
    // anything, and the drop still drops the new one.
    const int c = AddComp(f.net, kAnd2);
    FollowPointer(f.net, {600, 600});
    EXPECT_EQ(RightClickAt(f.net, {150, 120}), PopUp::None);
    EXPECT_EQ(RightClickAt(f.net, {10, 10}), PopUp::None);
    EXPECT_EQ(f.net.selected, c);
    EXPECT_EQ(DropComp(f.net, {600, 600}), c);
    EXPECT_EQ(f.net.comps[a].X, 100);
}

TEST(Pointer, TypedTextIsTakenUpSilently) {
    NetFixture f;
    const int n = f.add(kAnd2);
    const int sw = f.add(kSwitch, {"S"});
    f.view.SetBoxText(n, 0, "1");
    f.view.SetBoxText(n, 1, "u9");  // names no component: no message yet
    ConvertBox(f.net, n, 0);
    ConvertBox(f.net, n, 1);
    EXPECT_EQ(f.net.comps[n].inputs[0].code, kConst1);
    EXPECT_EQ(f.net.comps[n].inputs[1].code, kRef | 9u << 8);
    EXPECT_TRUE(f.view.messages.empty());
    EXPECT_EQ(f.view.focusComp, -1);
    // A Switch's box holds its name, no source.
    ConvertBox(f.net, sw, 0);
    EXPECT_EQ(f.net.comps[sw].inputs[0].code, kConst0);
    ConvertBox(f.net, 50, 0);  // a free slot
    EXPECT_EQ(f.net.comps[50].inputs[0].code, kNoValue);
}

}  // namespace
