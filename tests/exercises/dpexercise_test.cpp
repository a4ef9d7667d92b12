// The datapath pages' model driving the core's record, row by row.
#include <gtest/gtest.h>

#include <array>

#include "exercises/core/dpexercise.h"

namespace {

// A page with its rows, as the canvas holds them.
struct Page {
    const DpPage& cfg;
    DpModel model;
    ControlRows rows;
    std::array<std::array<uint8_t, kMaxColumns>, kControlRows>& levers = rows.lever;
    std::array<std::string, kControlRows>& source = rows.source;
    DpView view;

    explicit Page(ControlKind k) : cfg(dpPage(k)) {
        source.fill("00");
        paint();
    }
    DpView& paint(DpLatches l = {}) {
        view = model.paint(cfg, rows, l);
        return view;
    }
    void clock() { paint({false, true, false}); }
    // The value drawn at (x, y).
    int valueAt(int x, int y) const {
        for (const ValueText& v : view.values)
            if (v.x == x && v.y == y) return v.value;
        return -1;
    }
    int lampAt(int x, int y) const {
        for (const Mark& m : view.lamps)
            if (m.x == x && m.y == y) return m.value;
        return -1;
    }
    int litRow() const {
        for (int r = 0; r < kControlRows; ++r)
            if (lampAt(cfg.rowLampX, cfg.rowY(r)) == 1) return r;
        return -1;
    }
};

// ALU page columns.
enum { A_OES, A_OEA, A_OEB, A_OER, A_LDA, A_LDB, A_LDT, A_LDR, A_F3, A_F2, A_F1, A_F0, A_CIN };
// Memory page columns.
enum { M_OES, M_OEA, M_OER, M_LDA, M_LDT, M_LDTA, M_LDR, M_F3, M_F2, M_F1, M_F0, M_CIN, M_MR, M_MW };

TEST(DpExercise, PageTablesAgreeWithTheControlFiles) {
    for (ControlKind k : {ControlKind::Alu, ControlKind::Memory, ControlKind::Flags}) {
        const DpPage& p = dpPage(k);
        EXPECT_EQ(p.columns(), controlColumns(k));
        EXPECT_EQ(p.columnField.size(), p.columnX.size());
        EXPECT_EQ(p.columnField[0], DP_FIELD(regX.oeenab));
    }
    EXPECT_EQ(dpPage(ControlKind::Flags).flagLamps.size(), 0u);
}

TEST(DpExercise, FreshAluPage) {
    Page p(ControlKind::Alu);
    EXPECT_EQ(p.valueAt(293, 147), 0xFF);  // D: no driver
    EXPECT_EQ(p.valueAt(352, 200), 0x00);  // U
    EXPECT_EQ(p.lampAt(482, 198), 1);      // Z
    EXPECT_EQ(p.lampAt(482, 212), 0);
    EXPECT_EQ(p.lampAt(482, 184), 0);
    EXPECT_EQ(p.lampAt(482, 170), 0);
    EXPECT_EQ(p.litRow(), 0);
}

TEST(DpExercise, ClockStepsRowsAndStopsAtTheLast) {
    Page p(ControlKind::Alu);
    p.source[0] = "3C";
    p.levers[0][A_OES] = p.levers[0][A_LDA] = 1;
    p.paint();
    EXPECT_EQ(p.lampAt(449, 352), 1);  // OE S lamp
    p.clock();
    EXPECT_EQ(p.valueAt(94, 93), 0x3C);
    EXPECT_EQ(p.litRow(), 1);
    p.clock();
    EXPECT_EQ(p.litRow(), 2);
    for (int i = 0; i < 8; ++i) p.clock();
    EXPECT_EQ(p.litRow(), 10);
    // Row 10's loads never happen.
    p.source[10] = "99";
    p.levers[10][A_OES] = p.levers[10][A_LDA] = 1;
    p.paint();
    p.clock();
    EXPECT_EQ(p.model.row, 10);
    EXPECT_EQ(p.valueAt(94, 93), 0x3C);
    // Reset: row 0, registers kept; Clear: row kept, A T R B Source zeroed.
    p.paint({true, false, false});
    EXPECT_EQ(p.litRow(), 0);
    EXPECT_EQ(uint8_t(p.model.dp.regA.cval), 0x3C);
    p.clock();
    p.model.dp.regT.cval = 5;
    p.model.dp.regR.cval = 6;
    p.model.dp.regY.cval = 7;
    p.source[1] = "zz";  // does not parse, so Clear's zero of Source shows
    p.paint({false, false, true});
    EXPECT_EQ(p.model.row, 1);
    EXPECT_EQ(p.model.dp.regA.cval, 0);
    EXPECT_EQ(p.model.dp.regT.cval, 0);
    EXPECT_EQ(p.model.dp.regR.cval, 0);
    EXPECT_EQ(p.model.dp.regY.cval, 0);
    EXPECT_EQ(p.model.dp.regX.cval, 0);
}

TEST(DpExercise, SourceFieldAndAluFunctions) {
    Page p(ControlKind::Alu);
    p.source[0] = "12C";
    p.paint();
    EXPECT_EQ(p.valueAt(465, 289), 0x2C);
    for (const char* keep : {"1G", "", "G1", "100000000"}) {
        p.source[0] = keep;
        p.paint();
        EXPECT_EQ(p.valueAt(465, 289), 0x2C) << keep;
    }
    // f = 1010 shows E as FF.
    p.levers[0][A_F3] = p.levers[0][A_F1] = 1;
    p.paint();
    EXPECT_EQ(p.valueAt(412, 147), 0xFF);
    // A register holding 0x80 is the byte 0x80.
    p.source[0] = "80";
    p.levers[0] = {};
    p.levers[0][A_OES] = p.levers[0][A_LDA] = 1;
    p.paint();
    p.clock();
    EXPECT_EQ(p.valueAt(94, 93), 0x80);
    // Add: A + T through R.
    Page q(ControlKind::Alu);
    q.model.dp.regA.cval = 0x7F;
    q.model.dp.regT.cval = 0x01;
    q.levers[0][A_OEA] = q.levers[0][A_F3] = q.levers[0][A_F1] = q.levers[0][A_F0] = q.levers[0][A_LDR] = 1;
    q.paint();
    EXPECT_EQ(q.valueAt(352, 200), 0x80);
    EXPECT_EQ(q.lampAt(482, 212), 1);  // N
    EXPECT_EQ(q.lampAt(482, 184), 1);  // V
    q.clock();
    EXPECT_EQ(uint8_t(q.model.dp.regR.cval), 0x80);
}

TEST(DpExercise, MemoryPageWritesAndReadsThroughThePorts) {
    Page p(ControlKind::Memory);
    p.model.dp.regTA.cval = 0x10;
    p.source[0] = "5A";
    p.levers[0][M_OES] = p.levers[0][M_MW] = 1;
    p.paint();
    p.clock();
    EXPECT_EQ(p.model.dp.mainmem.cont[0x10], 0x5A);
    p.model.dp.mainmem.add = 0x10;
    EXPECT_EQ(p.paint().cell, 0x5A);
    EXPECT_EQ(p.valueAt(526, 290), 0x10);
    // Port FB with no device reads 0, whatever the cell holds.
    p.model.dp.regTA.cval = char(0xFB);
    p.model.dp.mainmem.cont[0xFB] = 0x77;
    p.levers[1][M_MR] = 1;
    p.paint();
    EXPECT_EQ(p.valueAt(208, 132), 0x00);
    EXPECT_EQ(p.lampAt(494, 371), 1);  // MR lamp
    // Clear: A, T, TA, R.
    p.model.dp.regA.cval = 1;
    p.model.dp.regT.cval = 2;
    p.model.dp.regR.cval = 3;
    p.paint({false, false, true});
    EXPECT_EQ(p.model.dp.regA.cval | p.model.dp.regT.cval | p.model.dp.regR.cval | p.model.dp.regTA.cval, 0);
}

TEST(DpExercise, MemoryViewer) {
    DpModel m;
    EXPECT_TRUE(m.scroll(ViewerScroll::LineUp, 0));
    EXPECT_EQ(m.dp.mainmem.add, 0);
    m.scroll(ViewerScroll::ThumbTrack, 255);
    EXPECT_EQ(m.dp.mainmem.add, 255);
    m.scroll(ViewerScroll::LineDown, 0);
    m.scroll(ViewerScroll::PageDown, 0);
    EXPECT_EQ(m.dp.mainmem.add, 255);
    m.scroll(ViewerScroll::PageUp, 0);
    EXPECT_EQ(m.dp.mainmem.add, 254);
    m.scroll(ViewerScroll::ThumbRelease, 3);
    EXPECT_EQ(m.dp.mainmem.add, 254);
    EXPECT_FALSE(m.scroll(ViewerScroll::Top, 0));
    EXPECT_FALSE(m.scroll(ViewerScroll::Changed, 0));
    // Typing 1, 2, 3 one at a time: each text rewritten as two digits.
    m.scroll(ViewerScroll::ThumbTrack, 0x20);
    EXPECT_EQ(m.cellText("01").value_or("?"), "01");
    EXPECT_EQ(m.cellText("012").value_or("?"), "12");
    EXPECT_EQ(m.cellText("123").value_or("?"), "23");
    EXPECT_EQ(m.dp.mainmem.cont[0x20], 0x23);
    EXPECT_FALSE(m.cellText("2x").has_value());
    EXPECT_EQ(m.dp.mainmem.cont[0x20], 0x23);
    // The viewer reaches the port addresses' cells directly.
    m.scroll(ViewerScroll::ThumbTrack, 0xFC);
    EXPECT_TRUE(m.cellText("AB").has_value());
    EXPECT_EQ(m.dp.mainmem.cont[0xFC], 0xAB);
}

TEST(DpExercise, FlagsPageLoadsTheConditionCodes) {
    Page p(ControlKind::Flags);
    const int LDCC = 8, G9 = 13;
    p.levers[0][LDCC] = 1;
    p.paint();
    p.clock();
    EXPECT_EQ(uint8_t(p.model.dp.regCC.cval), 0x04);  // f = 0: Z from the ALU
    EXPECT_EQ(p.valueAt(442, 357), 0x04);
    // Bus bits into every flag: g9..g2 = 01010101.
    p.source[1] = "0F";
    p.levers[1][0] = p.levers[1][LDCC] = 1;
    for (int i = 0; i < 8; ++i) p.levers[1][G9 + i] = i & 1;
    p.paint();
    p.clock();
    EXPECT_EQ(uint8_t(p.model.dp.regCC.cval), 0x0F);
    // Carry-in select: g1 g0 = 10 takes C.
    p.levers[2][G9 + 8] = 1;                                 // g1
    p.levers[2][9] = p.levers[2][11] = p.levers[2][12] = 1;  // f = 1011, add
    p.paint();
    EXPECT_EQ(p.model.dp.alu.cin, 1);
    EXPECT_EQ(p.lampAt(177, 280), 1);
}

}  // namespace
