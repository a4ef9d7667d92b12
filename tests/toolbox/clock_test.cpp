// Clock pulses and reset of the flip-flops, and the limits of the model.
#include <gtest/gtest.h>

#include <string>

#include "tests/toolbox/netfixture.h"
#include "toolbox/core/catalogue.h"

using namespace switchnet;

namespace {

// One pulse is ClockSystem followed by a fresh AnalyzeSystem, so the outputs read afterwards
// include what the new flip-flop states drive.
void pulse(NetFixture& f) {
    ClockSystem(f.net);
    AnalyzeSystem(f.net);
}

TEST(Clock, ShiftRegisterMovesOneStagePerPulse) {
    NetFixture f;
    const int in = f.add(kSwitch, {"In"});
    const int d[4] = {f.add(kDff, {"In"}), f.add(kDff, {"q1"}), f.add(kDff, {"q2"}), f.add(kDff, {"q3"})};
    ResetSystem(f.net);  // Q = 1 everywhere
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    f.setSwitch(in, 0);
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    // In is 0 and the reset made every Q 1, so on each pulse the 0 enters the first stage and each
    // stage takes its predecessor's old Q.
    const char* expected[] = {"0111", "0011", "0001", "0000"};
    for (const char* e : expected) {
        pulse(f);
        std::string q;
        for (int k : d) q += char('0' + f.out(k, 0));
        EXPECT_EQ(q, e);
    }
}

TEST(Clock, RingTogglesAndDividers) {
    NetFixture ring;
    const int a = ring.add(kDff, {"q1"});
    const int b = ring.add(kDff, {"q0"});
    // Slot b is preset by writing its bits and output codes directly, so the ring starts at a=1,
    // b=0 and the two swap on each pulse.
    ring.net.comps[b].obits[0] = 0;  // a=1, b=0
    ring.net.comps[b].outputs[0].code = kConst0;
    ring.net.comps[b].obits[1] = 1;
    ring.net.comps[b].outputs[1].code = kConst1;
    ASSERT_EQ(AnalyzeSystem(ring.net), 1);
    for (int k = 0; k < 3; ++k) {
        pulse(ring);
        EXPECT_EQ(ring.out(a), k % 2 == 0 ? 0 : 1);
        EXPECT_EQ(ring.out(b), k % 2 == 0 ? 1 : 0);
    }

    NetFixture f;
    const int t = f.add(kTff, {""});
    const int jk = f.add(kJk, {"", ""});
    const int selfQb = f.add(kDff, {"u2:1"});  // reads unknown: counts as 1
    // div reads the NOT in slot 4, and that NOT reads div's own Q (q3), so div flips on each
    // pulse: 0, 1, 0, 1.
    const int div = f.add(kDff, {"u4"});
    f.add(kNot, {"q3"});
    const int srEdge = f.add(kSrEdge, {"1", "1"});
    const int held = f.add(kDGate, {"0", "0"});
    const int setLow = f.add(kJkSr, {"0", "1", "1", "1"});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    std::string divSeq;
    for (int k = 0; k < 4; ++k) {
        pulse(f);
        EXPECT_EQ(f.out(t), k % 2 == 0 ? 0 : 1) << k;
        EXPECT_EQ(f.out(jk), k % 2 == 0 ? 0 : 1) << k;
        EXPECT_EQ(f.out(selfQb), 1) << k;
        EXPECT_EQ(f.out(srEdge, 0), 1);
        EXPECT_EQ(f.out(srEdge, 1), 0);
        EXPECT_EQ(f.out(held), 1);
        EXPECT_EQ(f.out(setLow), 1);
        divSeq += char('0' + f.out(div));
    }
    EXPECT_EQ(divSeq, "0101");
}

TEST(Clock, ResetSetsQButLeavesTheAsyncSr) {
    NetFixture f;
    const int t = f.add(kTff, {""});
    const int sr = f.add(kSrAsync, {"0", "1"});
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    pulse(f);
    ASSERT_EQ(f.out(t), 0);
    ASSERT_EQ(f.out(sr), 0);
    // The SR's second box is changed before the reset; the reset puts the toggle back to Q 1 and
    // its second output 0, while the async SR keeps 0.
    f.view.SetBoxText(sr, 1, "0");
    ResetSystem(f.net);
    AnalyzeSystem(f.net);
    EXPECT_EQ(f.out(t), 1);
    EXPECT_EQ(f.out(t, 1), 0);
    EXPECT_EQ(f.out(sr), 0);  // kept where it was
}

TEST(Model, LimitsSlotsAndNames) {
    NetFixture f;
    // Every slot holds a NOT, so any further add is refused with -1 whatever its kind.
    for (int k = 0; k < kSlots; ++k) ASSERT_EQ(NewComp(f.net, kNot), k);
    EXPECT_EQ(NewComp(f.net, kDff), -1);
    EXPECT_EQ(f.net.remaining[kNot], 10 - kSlots);
    EXPECT_EQ(f.net.remaining[kDff], 4);
    RemComp(f.net, 7);
    RemComp(f.net, 3);
    // Slots 7 and 3 are free, and the new component takes 3, the lowest; its name comes from its
    // kind and slot.
    EXPECT_EQ(NewComp(f.net, kDff), 3);  // lowest free slot
    EXPECT_EQ(f.net.comps[3].name, "q3");
    EXPECT_EQ(f.net.comps[3].outputs[0].code, kConst1);
    EXPECT_EQ(f.net.comps[3].outputs[1].code, kConst0);
    EXPECT_EQ(f.net.comps[3].outputs[2].code, kNoValue);
    EXPECT_EQ(NewComp(f.net, kNot), 7);
    EXPECT_EQ(f.net.comps[7].name, "u7");
    EXPECT_EQ(f.net.comps[7].outputs[0].code, kNoValue);
    EXPECT_EQ(f.view.boxes.size(), size_t(kSlots));
    CleanSurface(f.net);
    EXPECT_TRUE(f.view.boxes.empty());
    EXPECT_EQ(f.net.remaining[kNot], 10);
}

TEST(Model, CountsGoNegativeInTheCatalogue) {
    NetFixture f;
    EXPECT_EQ(CatalogueText(f.net, kNot), "NOT (10 of 10)");
    for (int k = 0; k < 5; ++k) NewComp(f.net, kDff);
    // Five D flip-flops against a limit of 4 are shown as -1 rather than refused.
    EXPECT_EQ(CatalogueText(f.net, kDff), "D-flipflop (-1 of 4)");
    EXPECT_EQ(KindOfCommand(23320), kDff);
    EXPECT_EQ(KindOfCommand(23323), 0);
    EXPECT_EQ(KindOfCommand(23324), 0);
    EXPECT_EQ(Catalogue().size(), 31u);
}

}  // namespace
