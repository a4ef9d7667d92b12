// The page's commands on the net: what each leaves of the counts, the
// selection, the edit state and the mode, done or refused.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/toolbox/netfixture.h"
#include "toolbox/core/commands.h"

using namespace switchnet;

namespace {

// What the bookkeeping of a net holds.  `taken` is what the remaining
// counts say is installed; it follows `used` whatever the kinds.
struct State {
    int count, used, taken, sim, selected, editState;
    bool operator==(const State& o) const {
        return count == o.count && used == o.used && taken == o.taken && sim == o.sim && selected == o.selected &&
               editState == o.editState;
    }
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{count " << s.count << ", used " << s.used << ", taken " << s.taken << ", sim " << s.sim
               << ", selected " << s.selected << ", edit " << s.editState << "}";
}

// taken adds limit minus remaining over every kind; a single D flip-flop gives 4 - 3 = 1.
State stateOf(const SwitchNet& net) {
    State s{net.count, 0, 0, net.sim, net.selected, net.editState};
    for (const comp& c : net.comps) s.used += c.used;
    for (const KindInfo& k : Kinds()) s.taken += k.limit - net.remaining[k.kind];
    return s;
}

// Two NOTs, the second reading the first, in simulation mode.
void twoInSimulation(NetFixture& f) {
    f.add(kNot, {"1"});
    // Reads the first NOT by its name, u0; Analyze returns 1 and switches to simulation mode.
    f.add(kNot, {"u0"});
    ASSERT_EQ(Analyze(f.net), 1);
}

// The page's canvas makes no net of its own: a new net must already be an
// empty drawing in design mode, with every count at its limit.
TEST(Commands, ANewNetIsAnEmptyDrawingInDesignMode) {
    NetFixture f;
    // selected -1 means nothing is selected.
    EXPECT_EQ(stateOf(f.net), (State{0, 0, 0, 0, -1, kIdle}));
    EXPECT_EQ(f.net.symCount, 0);
    for (const KindInfo& k : Kinds()) EXPECT_EQ(f.net.remaining[k.kind], k.limit) << k.kind;
    for (const comp& c : f.net.comps) {
        EXPECT_EQ(c.obits[0], 0xFF);
        EXPECT_EQ(c.nbits[kMaxBoxes - 1], 0xFF);
    }
}

// A table row: setup, command and its expected result, bookkeeping afterwards, messages shown
// during the command only, and an optional extra check.
struct Case {
    const char* name;
    std::function<void(NetFixture&)> before;
    std::function<int(NetFixture&)> command;  // its result
    int result;
    State after;
    std::vector<std::string> messages;
    std::function<void(const NetFixture&)> check;  // what else it must leave, if anything
};

TEST(Commands, LeaveTheirBookkeeping) {
    const Case cases[] = {
        {"add",
         [](NetFixture&) {},
         [](NetFixture& f) { return AddComp(f.net, kDff); },
         0,
         {1, 1, 1, 0, 0, kNewFollows},
         {},
         [](const NetFixture& f) {
             // The new component is counted but not yet shown: it waits to follow the pointer
             // (kNewFollows).
             EXPECT_EQ(f.net.remaining[kDff], 3);
             EXPECT_EQ(f.net.comps[0].placement, kNotShown);
             EXPECT_EQ(f.view.boxes.count(0), 1u);
         }},
        {"add beyond the limit of the kind",
         [](NetFixture& f) {
             // Four D flip-flops use up the kind's limit, yet a fifth still goes into slot 4 and
             // takes remaining to -1.
             for (int k = 0; k < 4; ++k) f.add(kDff);
         },
         [](NetFixture& f) { return AddComp(f.net, kDff); },
         4,
         {5, 5, 5, 0, 4, kNewFollows},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.net.remaining[kDff], -1); }},
        {"add to a full canvas",
         [](NetFixture& f) {
             // A full canvas refuses the add with -1 and leaves every count, the switch's 16
             // included.
             for (int k = 0; k < kSlots; ++k) f.add(kNot);
         },
         [](NetFixture& f) { return AddComp(f.net, kSwitch); },
         -1,
         {kSlots, kSlots, kSlots, 0, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.net.remaining[kSwitch], 16); }},
        {"drop a new one",
         [](NetFixture& f) { AddComp(f.net, kNot); },
         [](NetFixture& f) {
             // The drop places the component offset from the pointer: (60, 60) becomes (11, 34).
             return DropComp(f.net, {60, 60});
         },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) {
             const comp& c = f.net.comps[0];
             EXPECT_EQ(c.placement, kPlaced);
             EXPECT_EQ(c.X, 11);
             EXPECT_EQ(c.Y, 34);
             EXPECT_EQ(c.placedX, 11);
             EXPECT_EQ(c.placedY, 34);
         }},
        {"drop near the corner stays on the canvas",
         [](NetFixture& f) { AddComp(f.net, kNot); },
         [](NetFixture& f) {
             return DropComp(f.net, {6, 6});
         },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) {
             // The same offsets from (6, 6) would go below zero; the position is held at (0, 0).
             EXPECT_EQ(f.net.comps[0].X, 0);
             EXPECT_EQ(f.net.comps[0].Y, 0);
         }},
        {"drop a moved one in simulation mode",
         [](NetFixture& f) {
             twoInSimulation(f);
             f.net.selected = 1;  // its pop-up
             ChooseMove(f.net);
             f.net.editState = kMovedFollows;  // the pointer moved
             f.net.comps[1].placement = kFollowing;
         },
         [](NetFixture& f) {
             // The x offset is the same as in a design-mode drop, 300 - 49 = 251, and the net
             // stays in simulation mode.
             return DropComp(f.net, {300, 300});
         },
         1,
         {2, 2, 2, 1, -1, kIdle},
         {},
         [](const NetFixture& f) {
             EXPECT_EQ(f.net.comps[1].placement, kPlaced);
             EXPECT_EQ(f.net.comps[1].placedX, 251);
         }},
        {"drop with nothing following",
         [](NetFixture& f) {
             f.add(kNot);
             f.net.selected = 0;
             ChooseMove(f.net);  // chosen, but the pointer has not moved yet
         },
         [](NetFixture& f) {
             // Nothing follows the pointer, so the drop is refused with -1 and the move stays
             // chosen.
             return DropComp(f.net, {300, 300});
         },
         -1,
         {1, 1, 1, 0, 0, kMoveChosen},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.net.comps[0].X, 0); }},
        {"delete in design mode",
         [](NetFixture& f) {
             f.add(kNot, {"u1"});  // names the one deleted: no parse in design mode
             f.add(kSwitch);
             f.net.selected = 1;
             ChooseMove(f.net);  // and then Delete from the pop-up again
         },
         [](NetFixture& f) { return int(DeleteComp(f.net, 1)); },
         1,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) {
             // The switch's count returns to its limit, and its boxes are gone from the view.
             EXPECT_EQ(f.net.remaining[kSwitch], 16);
             EXPECT_EQ(f.view.boxes.count(1), 0u);
             // Drawn without it once, while its boxes were still there.
             EXPECT_EQ(f.view.boxesAtRedraw, (std::vector<std::vector<int>>{{0, 1}}));
         }},
        {"delete a free slot",
         [](NetFixture& f) { f.add(kNot); },
         [](NetFixture& f) { return int(DeleteComp(f.net, 1)) + int(DeleteComp(f.net, -1)); },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_TRUE(f.view.boxesAtRedraw.empty()); }},
        {"delete the last one in simulation mode",
         [](NetFixture& f) {
             f.add(kNot);
             // Deleting the last component leaves simulation mode, since nothing is left to
             // simulate.
             ASSERT_EQ(Analyze(f.net), 1);
         },
         [](NetFixture& f) { return int(DeleteComp(f.net, 0)); },
         1,
         {0, 0, 0, 0, -1, kIdle},
         {},
         nullptr},
        {"delete a source in simulation mode",
         twoInSimulation,
         [](NetFixture& f) { return int(DeleteComp(f.net, 0)); },
         1,
         {1, 1, 1, 0, -1, kIdle},
         {"Undefined input signal: 'u0'"},
         nullptr},
        {"delete a reader in simulation mode",
         [](NetFixture& f) {
             // Deleting the reader keeps simulation mode: the analysis re-runs and shows the new
             // input's result.
             twoInSimulation(f);
             f.view.SetBoxText(0, 0, "0");  // taken up by the analysis after the delete
         },
         [](NetFixture& f) { return int(DeleteComp(f.net, 1)); },
         1,
         {1, 1, 1, 1, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.out(0), 1); }},
        {"analyze",
         [](NetFixture& f) { f.add(kNot, {"1"}); },
         [](NetFixture& f) { return Analyze(f.net); },
         1,
         {1, 1, 1, 1, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.out(0), 0); }},
        {"analyze a net that cannot be computed",
         [](NetFixture& f) { f.add(kNot, {"u0"}); },
         [](NetFixture& f) { return Analyze(f.net); },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {},
         nullptr},
        {"analyze a net that does not parse",
         [](NetFixture& f) { f.add(kNot, {"u7"}); },
         [](NetFixture& f) { return Analyze(f.net); },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {"Undefined input signal: 'u7'"},
         nullptr},
        {"design",
         twoInSimulation,
         [](NetFixture& f) {
             // Design leaves simulation mode; the components and counts stay as they were.
             Design(f.net);
             return 0;
         },
         0,
         {2, 2, 2, 0, -1, kIdle},
         {},
         nullptr},
        {"clock stays in simulation mode when the analysis fails",
         [](NetFixture& f) {
             f.add(kTff, {""});  // toggles
             f.add(kNot, {"1"});
             ASSERT_EQ(Analyze(f.net), 1);
             // The NOT now reads itself, so the analysis after the clock cannot compute; the
             // toggle still moves to 0 and sim stays 1.
             f.view.SetBoxText(1, 0, "u1");
         },
         [](NetFixture& f) {
             Clock(f.net);
             return 0;
         },
         0,
         {2, 2, 2, 1, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.out(0), 0); }},
        {"reset stays in simulation mode and analyses",
         [](NetFixture& f) {
             f.add(kTff, {""});
             f.add(kNot, {"q0"});
             ASSERT_EQ(Analyze(f.net), 1);
             Clock(f.net);
             // One clock moved the toggle's Q to 0, so the NOT reading q0 shows 1.
             ASSERT_EQ(f.out(1), 1);
         },
         [](NetFixture& f) {
             // Reset puts the toggle's Q back to 1 and analyses, so the NOT falls to 0 and sim
             // stays 1.
             Reset(f.net);
             return 0;
         },
         0,
         {2, 2, 2, 1, -1, kIdle},
         {},
         [](const NetFixture& f) {
             EXPECT_EQ(f.out(0), 1);
             EXPECT_EQ(f.out(1), 0);
         }},
        {"load",
         [](NetFixture&) {},
         [](NetFixture& f) { return int(LoadComp(f.net, 5, kDff, 12, -18)); },
         1,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) {
             // A load keeps the file's slot and position, a negative Y included, and takes the
             // kind's count down like an add.
             const comp& c = f.net.comps[5];
             EXPECT_EQ(c.name, "q5");
             EXPECT_EQ(c.placement, kPlaced);
             EXPECT_EQ(c.X, 12);
             EXPECT_EQ(c.Y, -18);  // as the file says
             EXPECT_EQ(c.placedY, -18);
             EXPECT_EQ(f.net.remaining[kDff], 3);
         }},
        {"load what is no component",
         [](NetFixture& f) { f.add(kNot); },
         [](NetFixture& f) {
             // Five refused loads: a taken slot, slot kSlots, slot -1, kind 8, and one past
             // kMaxKind. The sum 0 shows that each was refused, and slot 0 keeps its NOT.
             return int(LoadComp(f.net, 0, kSwitch, 1, 1)) + int(LoadComp(f.net, kSlots, kNot, 1, 1)) +
                    int(LoadComp(f.net, -1, kNot, 1, 1)) + int(LoadComp(f.net, 5, 8, 1, 1)) +
                    int(LoadComp(f.net, 5, kMaxKind + 1, 1, 1));
         },
         0,
         {1, 1, 1, 0, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_EQ(f.net.comps[0].kind, kNot); }},
        {"clear",
         twoInSimulation,
         [](NetFixture& f) {
             // Clearing leaves an empty design with every count back at its limit.
             CleanSurface(f.net);
             return 0;
         },
         0,
         {0, 0, 0, 0, -1, kIdle},
         {},
         [](const NetFixture& f) { EXPECT_TRUE(f.view.boxes.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetFixture f;
        c.before(f);
        // Messages and redraws from the setup are dropped, so only the command's own are compared.
        f.view.messages.clear();
        f.view.boxesAtRedraw.clear();
        EXPECT_EQ(c.command(f), c.result);
        EXPECT_EQ(stateOf(f.net), c.after);
        EXPECT_EQ(f.view.messages, c.messages);
        if (c.check) c.check(f);
    }
}

}  // namespace
