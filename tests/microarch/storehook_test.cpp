// The store drives the datapath window's machine through the selector, with
// no builder window anywhere: a store made from the built-in unit runs any
// program exactly as the built-in unit does, and a hand-made store's
// signals reach the record.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "iosim/iolinks.h"
#include "microarch/core/controlstore.h"
#include "microarch/core/storehook.h"
#include "sim/tavro.h"
#include "tests/microarch/builtinstore.h"

namespace {

class StoreHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitIosimulator();
        InstallControlStoreHook();
        clearControl();
        std::memset(&tavrodp, 0, sizeof tavrodp);
    }
    void TearDown() override { SetBuilderView(nullptr); }
};

// The record after the reset states and `instructions` fetch-to-fetch steps.
DATAPATH runProgram(const unsigned char* memory, char type, int instructions) {
    std::memset(&tavrodp, 0, sizeof tavrodp);
    std::memcpy(tavrodp.mainmem.cont, memory, 256);
    tavrodp.type = type;
    doTavroReset(&tavrodp);
    doTavroNF(&tavrodp);  // the reset states, up to the first fetch
    for (int i = 0; i < instructions; ++i) doTavroNF(&tavrodp);
    return tavrodp;
}

TEST_F(StoreHookTest, StoreFromTheBuiltinUnitRunsProgramsAlike) {
    storeFromBuiltinUnit();
    std::mt19937 rng(5);
    for (int program = 0; program < 40; ++program) {
        unsigned char memory[256];
        for (auto& b : memory) b = static_cast<unsigned char>(rng());
        memory[0xFF] = 0x00;  // reset vector
        for (int steps : {1, 7, 60}) {
            const DATAPATH builtin = runProgram(memory, 1, steps);
            DATAPATH store = runProgram(memory, 0, steps);
            store.type = builtin.type;
            ASSERT_EQ(std::memcmp(&builtin, &store, sizeof store), 0) << "program " << program << " steps " << steps;
        }
    }
}

TEST_F(StoreHookTest, HandMadeStoreReachesTheRecord) {
    // Fetch state 3: A drives the bus, T loads it; NF back to fetch.
    unsigned m0, m1;
    for (const char* n : {"OEA", "LDT", "NF"}) {
        signalToBm(n, &m0, &m1);
        cop[0xFF][3].sig[0] |= m0;
        cop[0xFF][3].sig[1] |= m1;
    }
    tavrodp.regA.cval = 0x5A;
    tavrodp.Q = 3;
    tavrodp.type = 0;
    doTavroClk(&tavrodp);
    EXPECT_EQ(uint8_t(tavrodp.regT.cval), 0x5A);
    EXPECT_EQ(tavrodp.Q, 3);
    EXPECT_EQ(tavrodp.regA.oeenab, 1);
    EXPECT_EQ(cQstate, 3u);
    EXPECT_EQ(cIcode, 0u);

    // With the built-in unit chosen, the trap opcodes still come from the store.
    std::memset(&tavrodp, 0, sizeof tavrodp);
    signalToBm("LDX", &m0, &m1);
    cop[0xDF][4].sig[0] |= m0;
    tavrodp.type = 1;
    tavrodp.Q = 4;
    tavrodp.regI.cval = static_cast<char>(0xDF);
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(tavrodp.regX.ldenab, 1);
    tavrodp.regI.cval = static_cast<char>(0x96);
    asynchControlBuilder(&tavrodp);
    EXPECT_EQ(tavrodp.regX.ldenab, 0);
}

class CountingView : public BuilderView {
public:
    void LeaveEditMode() override { ++left; }
    void UpdateTestDisplay() override { ++updates; }
    int left = 0, updates = 0;
};

TEST_F(StoreHookTest, AnOpenBuilderFollowsEveryEvaluation) {
    CountingView view;
    SetBuilderView(&view);
    tavrodp.Q = 3;
    doTavroClk(&tavrodp);  // two evaluations
    EXPECT_EQ(view.left, 2);
    EXPECT_EQ(view.updates, 2);
    SetBuilderView(nullptr);
    doTavroClk(&tavrodp);
    EXPECT_EQ(view.updates, 2);
    // The computer's record never asks the builder.
    SetBuilderView(&view);
    tavro.type = 2;
    tavro.Q = 3;
    asynchControlBuilder(&tavro);
    EXPECT_EQ(view.updates, 2);
}

}  // namespace
