// The panel record of both windows: what each key and lever does, in which
// order, when each latch is cleared, and what the displays show, against a
// machine that writes down what it was asked.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/frontpanel.h"

namespace {

// Writes each call down with the address and data the panel held then, and
// whether the key's own latch was still set.
struct Recorder : PanelMachine {
    FrontPanel* panel = nullptr;
    std::vector<std::string> calls;
    uint8_t autoAddress = 0x42;
    uint8_t memory[256] = {};
    int memoryReads = 0;
    // A key whose action checks the panel again, as a message box's loop
    // does; empty for none.
    std::string nested;

    void note(const std::string& what, bool latchStillSet) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " a=%02X d=%02X", panel->address, panel->data);
        calls.push_back(what + buf + (latchStillSet ? " LATCHED" : ""));
        if (what == nested) {
            nested.clear();
            CheckPanel(*panel, *this);
        }
    }
    void ResetKey() override { note("reset", panel->resetClicked); }
    void NextFetchKey() override { note("next-fetch", panel->nextFetchClicked); }
    void ClockKey() override { note("clock", panel->clockClicked); }
    void StepKey() override { note("step", panel->stepClicked); }
    void RunLever(bool stopped) override { calls.push_back(stopped ? "stopped" : "running"); }
    void DataLeverMoved() override { note("data-lever", false); }
    uint8_t AutoAddress() const override { return autoAddress; }
    void Deposit(uint8_t address, uint8_t value) override {
        char buf[32];
        std::snprintf(buf, sizeof buf, "deposit %02X=%02X", address, value);
        note(buf, panel->depositClicked);
    }
    uint8_t DisplayMemory(uint8_t address) override {
        ++memoryReads;
        return memory[address];
    }
};

class FrontPanelTest : public ::testing::Test {
protected:
    void SetUp() override { machine.panel = &panel; }
    void Check() {
        machine.calls.clear();
        CheckPanel(panel, machine);
    }
    FrontPanel panel;
    Recorder machine;
};

void LatchEverything(FrontPanel& p) {
    p.resetClicked = p.nextFetchClicked = p.clockClicked = p.depositClicked = p.stepClicked = true;
    p.addressHigh = {true, true};
    p.addressLow = {true, false};
    p.dataHigh = {true, true};
    p.dataLow = {true, true};
}

TEST_F(FrontPanelTest, NibbleLeversWrapAsTheirNibbles) {
    struct Case {
        uint8_t from;
        bool high, up;
        uint8_t to;
    } const cases[] = {
        {0x2F, false, true, 0x20}, {0x20, false, false, 0x2F}, {0x00, false, false, 0x0F}, {0xFF, false, true, 0xF0},
        {0xF5, true, true, 0x05},  {0x05, true, false, 0xF5},  {0x7A, true, true, 0x8A},
    };
    panel.displayMode = false;
    for (const Case& c : cases) {
        for (bool onData : {false, true}) {
            uint8_t& value = onData ? panel.data : panel.address;
            LeverLatch& lever =
                onData ? (c.high ? panel.dataHigh : panel.dataLow) : (c.high ? panel.addressHigh : panel.addressLow);
            value = c.from;
            lever = {true, c.up};
            Check();
            EXPECT_EQ(value, c.to) << (onData ? "data " : "address ") << int(c.from) << (c.high ? " high " : " low ")
                                   << c.up;
            EXPECT_FALSE(lever.changed);
        }
    }
}

// Every latch at once: each acted on once, in the one order, each cleared
// before its action; the address levers act before the data levers, and
// both before the deposit, which so writes what they set.
TEST_F(FrontPanelTest, OneCheckActsInOrderAndClearsEachLatchFirst) {
    panel.displayMode = false;
    panel.addressAuto = false;
    panel.address = 0x2F;
    LatchEverything(panel);
    Check();
    EXPECT_EQ(machine.calls, (std::vector<std::string>{
                                 "reset a=2F d=00",
                                 "next-fetch a=2F d=00",
                                 "clock a=2F d=00",
                                 "data-lever a=3E d=10",
                                 "data-lever a=3E d=11",
                                 "deposit 3E=11 a=3E d=11",
                                 "step a=3E d=11",
                                 "stopped",
                             }));
    EXPECT_FALSE(PanelLatched(panel));
    // Nothing latched: only the run lever's position, at every check.
    panel.runStopped = false;
    Check();
    EXPECT_EQ(machine.calls, std::vector<std::string>{"running"});
}

// A key whose action checks the panel again (a message box's loop repaints)
// is not repeated, and what the nested check does is not done twice.
TEST_F(FrontPanelTest, ACheckInsideAnActionRepeatsNothing) {
    for (const char* key : {"reset", "clock", "step"}) {
        panel = FrontPanel{};
        panel.displayMode = false;
        LatchEverything(panel);
        machine.nested = key;
        Check();
        int deposits = 0, resets = 0, clocks = 0, steps = 0;
        for (const std::string& call : machine.calls) {
            EXPECT_EQ(call.find("LATCHED"), std::string::npos) << key << ": " << call;
            deposits += call.rfind("deposit", 0) == 0;
            resets += call.rfind("reset", 0) == 0;
            clocks += call.rfind("clock", 0) == 0;
            steps += call.rfind("step", 0) == 0;
        }
        EXPECT_EQ(resets, 1) << key;
        EXPECT_EQ(clocks, 1) << key;
        EXPECT_EQ(steps, 1) << key;
        EXPECT_EQ(deposits, 1) << key;
        EXPECT_EQ(panel.data, 0x11) << key;  // each data lever once
    }
}

// In display position the data levers and the deposit key change nothing,
// though their presses are consumed; the data levers are still reported.
TEST_F(FrontPanelTest, DisplayPositionConsumesDataLeversAndDeposit) {
    panel.data = 0x33;
    panel.dataHigh = {true, true};
    panel.dataLow = {true, false};
    panel.depositClicked = true;
    Check();
    EXPECT_EQ(panel.data, 0x33);
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"data-lever a=00 d=33", "data-lever a=00 d=33", "stopped"}));
    EXPECT_FALSE(PanelLatched(panel));
}

TEST_F(FrontPanelTest, ShownAddressAndDataFollowTheLevers) {
    machine.memory[0x42] = 0xA4;  // at the machine's own address
    machine.memory[0x17] = 0x71;  // at the levers' address
    struct Case {
        bool addressAuto, displayMode;
        uint8_t address, data;
        int reads;            // memory is read in display position only
        const char* deposit;  // where a deposit in modify position goes
    } const cases[] = {
        {true, true, 0x42, 0xA4, 1, nullptr},
        {false, true, 0x17, 0x71, 1, nullptr},
        {true, false, 0x42, 0x5C, 0, "deposit 42=5C a=17 d=5C"},
        {false, false, 0x17, 0x5C, 0, "deposit 17=5C a=17 d=5C"},
    };
    for (const Case& c : cases) {
        panel.addressAuto = c.addressAuto;
        panel.displayMode = c.displayMode;
        panel.address = 0x17;
        panel.data = 0x5C;
        machine.memoryReads = 0;
        EXPECT_EQ(PanelShownAddress(panel, machine), c.address) << c.addressAuto << c.displayMode;
        EXPECT_EQ(PanelShownData(panel, machine), c.data) << c.addressAuto << c.displayMode;
        EXPECT_EQ(machine.memoryReads, c.reads) << c.addressAuto << c.displayMode;
        panel.depositClicked = true;
        Check();
        const std::vector<std::string> expected =
            c.deposit ? std::vector<std::string>{c.deposit, "stopped"} : std::vector<std::string>{"stopped"};
        EXPECT_EQ(machine.calls, expected) << c.addressAuto << c.displayMode;
    }
}

TEST_F(FrontPanelTest, OnlyPressesCountAsLatched) {
    EXPECT_FALSE(PanelLatched(panel));
    panel.addressAuto = panel.displayMode = panel.runStopped = false;
    EXPECT_FALSE(PanelLatched(panel));
    bool FrontPanel::*keys[] = {&FrontPanel::resetClicked, &FrontPanel::nextFetchClicked, &FrontPanel::clockClicked,
                                &FrontPanel::depositClicked, &FrontPanel::stepClicked};
    for (bool FrontPanel::*key : keys) {
        FrontPanel p;
        p.*key = true;
        EXPECT_TRUE(PanelLatched(p));
    }
    LeverLatch FrontPanel::*levers[] = {&FrontPanel::addressHigh, &FrontPanel::addressLow, &FrontPanel::dataHigh,
                                        &FrontPanel::dataLow};
    for (LeverLatch FrontPanel::*lever : levers) {
        FrontPanel p;
        (p.*lever).changed = true;
        EXPECT_TRUE(PanelLatched(p));
    }
}

}  // namespace
