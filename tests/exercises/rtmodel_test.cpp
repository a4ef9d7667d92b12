// The register-transfer page's model: bus, clock edge, reset, source text.
#include <gtest/gtest.h>

#include "exercises/core/rtmodel.h"

namespace {

// Lever indices as paint expects them: 0 is Output Enable S, 1 to 4 Output Enable A, B, T and R, 5
// to 8 Load A, B, T and R.
enum { OES, OEA, OEB, OET, OER, LDA, LDB, LDT, LDR };

// Builds the nine-entry lever array with each listed index set to 1; an empty list gives all
// levers off, and a repeated index is simply set again.
std::array<int, 9> levers(std::initializer_list<int> on) {
    std::array<int, 9> v{};
    for (int i : on) v[i] = 1;
    return v;
}

// Each shown value as two hex digits and a space, in the order source, bus, A, B, T, R, as the
// position test below bears out.
std::string shown(const RtView& v) {
    std::string s;
    char buf[4];
    for (const ValueText& t : v.values) {
        std::snprintf(buf, sizeof buf, "%02X ", t.value);
        s += buf;
    }
    return s;
}

TEST(RtModel, FreshPageAndNoDriver) {
    RtModel m;
    RtView v = m.paint(levers({}), false, false);
    // With no lever on, nothing drives the bus, so it reads FF while every register reads 00.
    EXPECT_EQ(shown(v), "00 FF 00 00 00 00 ");
    for (const Mark& l : v.lamps) EXPECT_EQ(l.value, 0);
    EXPECT_EQ(v.lamps.size(), 18u);
    // No driver: a clock with LD A loads FF.
    v = m.paint(levers({LDA}), true, false);
    EXPECT_EQ(m.A, 0xFF);
}

TEST(RtModel, BusIsTheOrOfTheDrivers) {
    RtModel m;
    m.A = 0x10;
    m.B = 0x21;
    // Two drivers at once give their bitwise OR: 0x10 | 0x21 = 0x31.
    EXPECT_EQ(m.paint(levers({OEA, OEB}), false, false).values[1].value, 0x31);
}

TEST(RtModel, ClockLoadsTheBusAndRecordsTheLevers) {
    RtModel m;
    m.setSourceText("3C");
    RtView v = m.paint(levers({OES, LDA, LDT}), true, false);
    EXPECT_EQ(m.A, 0x3C);
    EXPECT_EQ(m.T, 0x3C);
    // At the edge, previous takes a copy of the levers: S, LD A and LD T, indices 0, 5 and 7.
    EXPECT_EQ(m.previous, (std::array<uint8_t, 9>{1, 0, 0, 0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(v.lamps[0].value, 1);
    EXPECT_EQ(v.lamps[0].x, 552);
    // The display of the edge's repaint shows the bus as loaded.
    m.A = 0x01;
    v = m.paint(levers({OEA, LDB}), true, false);
    EXPECT_EQ(v.values[1].value, 0x01);
    EXPECT_EQ(m.B, 0x01);
    // Clock with no LD: only previous changes.
    const RtModel before = m;
    m.paint(levers({OER}), true, false);
    EXPECT_EQ(m.A, before.A);
    EXPECT_EQ(m.B, before.B);
    // Previous is replaced at each edge rather than merged, so only OE R, index 4, remains set.
    EXPECT_EQ(m.previous, (std::array<uint8_t, 9>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // A register driving and loading keeps its value.
    m.A = 0x5A;
    for (int i = 0; i < 5; ++i) m.paint(levers({OEA, LDA}), true, false);
    EXPECT_EQ(m.A, 0x5A);
}

TEST(RtModel, ResetClearsRegistersOnly) {
    RtModel m;
    m.setSourceText("77");
    m.paint(levers({OES, LDA, LDB, LDT, LDR}), true, false);
    // Reset without a clock zeroes A, B, T and R; the source and the bus it drives stay 77, and
    // previous keeps the earlier edge.
    const RtView v = m.paint(levers({OES}), false, true);
    EXPECT_EQ(shown(v), "77 77 00 00 00 00 ");
    EXPECT_EQ(m.previous[0], 1);
    EXPECT_EQ(m.previous[LDR], 1);
}

TEST(RtModel, SourceText) {
    RtModel m;
    // Only the low byte is kept: 0x1FF becomes 0xFF.
    m.setSourceText("1FF");
    EXPECT_EQ(m.source, 0xFF);
    // Text that is rejected leaves the source at its last good value.
    for (const char* bad : {"G", "", "1G", "123456789"}) {
        m.setSourceText(bad);
        EXPECT_EQ(m.source, 0xFF) << bad;
    }
    // A leading space and a 0x prefix are both accepted.
    m.setSourceText(" 0x2a");
    EXPECT_EQ(m.source, 0x2A);
}

TEST(RtModel, LampsFollowTheLevers) {
    RtModel m;
    const RtView v = m.paint(levers({LDB, OET}), false, false);
    // previous (9), OE S, OE A..R, LD A..R
    std::string s;
    for (const Mark& l : v.lamps) s += char('0' + l.value);
    EXPECT_EQ(s,
              "000000000"
              "0"
              "0010"
              "0100");
}

}  // namespace

namespace {

// Where everything is drawn, each lever on alone: its previous lamp after a
// clock edge and its schematic lamp, and no other lamp.
TEST(RtModel, LampAndValuePositions) {
    // All previous lamps sit at y 260; this gives each lever's x.
    const int prevX[9] = {552, 570, 585, 599, 614, 650, 665, 680, 695};
    const std::pair<int, int> schematic[9] = {{69, 125}, {83, 309},  {193, 309}, {307, 309}, {420, 309},
                                              {83, 253}, {193, 253}, {307, 253}, {420, 253}};
    for (int i = 0; i < 9; ++i) {
        RtModel m;
        std::array<int, 9> lv{};
        lv[i] = 1;
        const RtView v = m.paint(lv, true, false);
        ASSERT_EQ(v.lamps.size(), 18u);
        for (const Mark& l : v.lamps) {
            EXPECT_EQ(l.kind, MarkKind::Colour);
            EXPECT_EQ(l.size, 2);
            // A lamp may be lit only as this lever's previous lamp or as its schematic lamp; the
            // count below then requires both to be lit.
            const bool prev = l.y == 260 && l.x == prevX[i];
            const bool here = l.x == schematic[i].first && l.y == schematic[i].second;
            EXPECT_EQ(l.value, prev || here ? 1 : 0) << "lever " << i << " lamp " << l.x << "," << l.y;
        }
        int lit = 0;
        for (const Mark& l : v.lamps) lit += l.value;
        EXPECT_EQ(lit, 2) << "lever " << i;
    }
    RtModel m;
    m.source = 1;
    m.A = 2;
    m.B = 3;
    m.T = 4;
    m.R = 5;
    const RtView v = m.paint(levers({OET}), false, false);
    // Columns are x, y and value; the bus shows 4 because OE T puts T on it.
    const int expected[6][3] = {{90, 56, 1}, {171, 127, 4}, {100, 237, 2}, {211, 237, 3}, {323, 237, 4}, {435, 237, 5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v.values[i].x, expected[i][0]);
        EXPECT_EQ(v.values[i].y, expected[i][1]);
        EXPECT_EQ(v.values[i].value, expected[i][2]);
    }
}

}  // namespace
