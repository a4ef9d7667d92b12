// Connection texts, switch names and the parse's messages.
#include <gtest/gtest.h>

#include "tests/toolbox/netfixture.h"

using namespace switchnet;

namespace {

struct ConnCase {
    const char* text;
    int result;
    uint32_t code;
};

// The run of "u" texts relies on six NOTs filling slots 0 to 5, so that "u5" names a slot in use
// and "u7" names a free one. The Switch lands in slot 6, which the assert checks.
TEST(Parse, ConnectionTexts) {
    NetFixture f;
    for (int i = 0; i < 6; ++i) f.add(kNot);  // slots 0..5 used
    const int sw = f.add(kSwitch, {"Sw1"});
    ASSERT_EQ(sw, 6);
    // SymInstall has to run before any parse, or "sw1" could not resolve to the Switch.
    ASSERT_EQ(SymInstall(f.net), 0);
    // Read from the table: 0 means accepted, 6 a reference that is malformed or names a free slot,
    // and 5 an undefined name. A number takes at most two digits ("q05" passes, while "u123" and
    // "q007" fail), and an output number after the colon takes one ("u5:10" fails).
    const ConnCase cases[] = {
        {"", 0, kOpen},
        {"0", 0, kConst0},
        {"1", 0, kConst1},
        {"1\t", 0, kConst1},        // a control character ends it
        {"0\xc3\xa4", 0, kConst0},  // so does a byte outside ASCII
        {"u5", 0, kRef | 5 << 8},
        {"q05", 0, kRef | 5 << 8},
        {"u3:1", 0, kRef | 3 << 8 | 1},
        {"u3:9", 0, kRef | 3 << 8 | 9},  // output numbers are not checked
        {"u7", 6, kRef | 7 << 8},        // a free slot
        {"u5:10", 6, kNoValue},
        {"u123", 6, kNoValue},
        {"q007", 6, kNoValue},
        {"u1 x", 6, kNoValue},  // a blank is no end
        {"u", 6, kNoValue},
        {"u:1", 6, kNoValue},
        {"uX", 6, kNoValue},
        {"sw1", 0, kSwitchRef},
        {"SW1 and more", 0, kSwitchRef},
        {"U5", 5, kUndefined},
        {"01", 5, kUndefined},
        {"0 ", 5, kUndefined},
        {" x", 5, kUndefined},
        {"\xc3\xa4", 5, kUndefined},  // not ASCII: an undefined name, never unconnected
    };
    // A fresh val each time shows what the parse itself stored. Even a rejected text leaves a
    // code, so "u7" still holds kRef | 7 << 8 beside its result of 6.
    for (const ConnCase& c : cases) {
        val v;
        EXPECT_EQ(ParseOneConnection(f.net, c.text, v), c.result) << '"' << c.text << '"';
        EXPECT_EQ(v.code, c.code) << '"' << c.text << '"';
    }
}

// Only five characters are compared, and case is ignored: "abcdefg" finds "AbCdE" at 0 and "UP"
// finds "Up" at 1.
TEST(Parse, SwitchNamesLookAtFiveCharactersWithoutCase) {
    NetFixture f;
    f.add(kSwitch, {"AbCdE"});
    f.add(kSwitch, {"Up"});
    ASSERT_EQ(SymInstall(f.net), 0);
    EXPECT_EQ(SymLookup(f.net, "abcdefg"), 0);
    EXPECT_EQ(SymLookup(f.net, "UP"), 1);
    EXPECT_EQ(SymLookup(f.net, "-"), -1);
    EXPECT_EQ(SymLookup(f.net, ""), -1);
    val v;
    // "up" is read as a reference that has no digits, so it gets 6, and switch "Up" is never
    // looked up.
    EXPECT_EQ(ParseOneConnection(f.net, "up", v), 6);  // lower-case u is always a reference
}

struct NameCase {
    const char* first;
    const char* second;
    const char* message;  // null: no error
};

// Per the table, a valid name begins with a letter, may hold dots, hyphens, underscores and
// digits, and has at most five characters ("abcdef" fails). A blank in the name, or a blank as its
// first character, is an error.
TEST(Parse, SwitchNameErrors) {
    const NameCase cases[] = {
        {"A.b-1", nullptr, nullptr},
        {"x_9", nullptr, nullptr},
        {"abcdef", nullptr, "Illegal symbol name"},
        {"1ab", nullptr, "Illegal symbol name"},
        {"ab c", nullptr, "Illegal symbol name"},
        {"", nullptr, "Missing name for switch"},
        {" x", nullptr, "Missing name for switch"},
        {"Sw", "SW", "Multiple definition"},
    };
    // Each case gets its own fixture, so its messages and focus are its own.
    for (const NameCase& c : cases) {
        NetFixture f;
        f.add(kSwitch, {c.first});
        if (c.second) f.add(kSwitch, {c.second});
        const int r = SymInstall(f.net);
        if (!c.message) {
            EXPECT_EQ(r, 0) << c.first;
            EXPECT_TRUE(f.view.messages.empty()) << c.first;
        } else {
            EXPECT_EQ(r, -1) << c.first;
            ASSERT_EQ(f.view.messages.size(), 1u) << c.first;
            EXPECT_EQ(f.view.messages[0], c.message) << c.first;
            // Focus goes to the Switch at fault: the second one (index 1) for a duplicate name,
            // otherwise the only one (index 0).
            EXPECT_EQ(f.view.focusComp, c.second ? 1 : 0) << c.first;
        }
    }
}

TEST(Parse, FirstErrorStopsWithItsMessageAndFocus) {
    NetFixture f;
    const int a = f.add(kAnd2, {"1", "u9"});
    f.add(kNot, {"Nope"});
    // The parse stops at "u9", so the NOT reading "Nope" never adds a second message.
    EXPECT_EQ(ParseConnections(f.net), 1);
    ASSERT_EQ(f.view.messages.size(), 1u);
    EXPECT_EQ(f.view.messages[0], "Undefined input signal: 'u9'");
    EXPECT_EQ(f.view.focusComp, a);
    // Box 1 is the AND's second input, the one holding "u9".
    EXPECT_EQ(f.view.focusBox, 1);

    NetFixture g;
    g.add(kNot, {"U5"});
    g.add(kSwitch, {""});  // switch names are checked before any input
    EXPECT_EQ(ParseConnections(g.net), 1);
    // Only the switch-name message appears, even though the NOT's "U5" is also bad.
    EXPECT_EQ(g.view.messages, std::vector<std::string>{"Missing name for switch"});

    NetFixture h;
    h.add(kNot, {"U5"});
    EXPECT_EQ(ParseConnections(h.net), 1);
    // An undefined name is reported as an "Undefined variable", unlike the "Undefined input
    // signal" given for "u9" above.
    EXPECT_EQ(h.view.messages, std::vector<std::string>{"Undefined variable: 'U5'"});
}

TEST(Parse, SeventeenSwitchesAllGetTheirEntry) {
    NetFixture f;
    for (int k = 0; k < 20; ++k) f.add(kSwitch, {("S" + std::to_string(k)).c_str()});
    f.setSwitch(19, 1);
    const int n = f.add(kNot, {"s19"});
    // Twenty Switches drive the count to -4, so its start must have been 16. The analysis below
    // still gives every Switch an entry.
    EXPECT_EQ(f.net.remaining[kSwitch], -4);
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    EXPECT_EQ(f.net.symCount, 20);
    // Switch 19 is on and its NOT reads it by name, so the NOT outputs 0.
    EXPECT_EQ(f.out(n), 0);
}

}  // namespace
