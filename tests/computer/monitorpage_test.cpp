// The monitor's disassembly page, row colours, scrolling and cell parsing.
#include <gtest/gtest.h>

#include "computer/core/monitorpage.h"
#include "tests/computer/machine.h"

namespace {

// FreshMachine leaves the rest of memory zero, so every row after 0x24 is a one-byte instruction.
class MonitorPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshMachine();
        // 0x20: LDSP #$F0; 0x22: LDA #$00; 0x24: INCA; then NOPs.
        const uint8_t code[] = {0x92, 0xF0, 0xF0, 0x00, 0x07};
        for (size_t i = 0; i < sizeof code; ++i) tavro.mainmem.cont[0x20 + i] = code[i];
    }
    DecodePager pager;
    ProgramPage rows;
};

TEST_F(MonitorPageTest, FirstPageStartsAtThePcWithBytesTextAndColour) {
    // Rows 0x20, 0x22 and 0x24, then one-byte rows from 0x25 to 0x2D, fill the page; pageLast is
    // the last row's address.
    ASSERT_TRUE(pager.Fill(DECODE_FOLLOW_PC, 0x20, -1, rows));
    EXPECT_EQ(pager.pageFirst, 0x20);
    EXPECT_EQ(rows[0].address, 0x20);
    EXPECT_EQ(rows[0].bytes, "92 F0 ");
    EXPECT_EQ(rows[0].text, "LDSP  #$F0");
    EXPECT_EQ(rows[0].colour, RowColour::Pc);
    EXPECT_EQ(rows[1].address, 0x22);
    EXPECT_EQ(rows[2].address, 0x24);
    EXPECT_EQ(rows[2].text, "INCA");
    EXPECT_EQ(rows[11].address, 0x2D);  // NOPs from 0x25
    EXPECT_EQ(pager.pageLast, 0x2D);
}

TEST_F(MonitorPageTest, PageFollowsThePc) {
    pager.Fill(DECODE_FOLLOW_PC, 0x20, -1, rows);
    // Within the page: same page, PC row marked.
    pager.Fill(DECODE_FOLLOW_PC, 0x24, -1, rows);
    EXPECT_EQ(pager.pageFirst, 0x20);
    EXPECT_EQ(rows[2].colour, RowColour::Pc);
    EXPECT_EQ(rows[0].colour, RowColour::Plain);
    // Past the page: walks on from its last row.
    pager.Fill(DECODE_FOLLOW_PC, 0x40, -1, rows);
    EXPECT_EQ(pager.pageFirst, 0x40);
    // Before the page and below 0x20: starts again at 0x20, the PC not shown.
    pager.Fill(DECODE_FOLLOW_PC, 0x05, -1, rows);
    EXPECT_EQ(pager.pageFirst, 0x20);
    for (const ProgramRow& r : rows) EXPECT_NE(r.colour, RowColour::Pc);
}

TEST_F(MonitorPageTest, RowsPastFAStayEmpty) {
    pager.scrollPos = 0xF5;
    // A nonzero pageFirst makes Fill start from scrollPos rather than the PC.
    pager.pageFirst = 1;  // not a fresh page
    pager.Fill(DECODE_FROM_SCROLL, 0x20, -1, rows);
    EXPECT_EQ(rows[0].address, 0xF5);
    EXPECT_EQ(rows[5].address, 0xFA);
    for (int r = 6; r < kProgramRows; ++r) EXPECT_TRUE(rows[size_t(r)].blank) << r;
    // pageLast is 0xFB although the last filled row is 0xFA.
    EXPECT_EQ(pager.pageLast, 0xFB);
}

TEST_F(MonitorPageTest, BreakpointsAndStopAtColourTheirRows) {
    InsertUserBreak(0x22);
    InsertUserBreak(0x24);
    pager.Fill(DECODE_FOLLOW_PC, 0x20, -1, rows);
    // With a stop-at address of 0x25, the row holding both the PC and a breakpoint gets
    // BreakpointPc.
    pager.Fill(DECODE_FOLLOW_PC, 0x24, 0x25, rows);
    EXPECT_EQ(rows[1].colour, RowColour::Breakpoint);
    EXPECT_EQ(rows[2].colour, RowColour::BreakpointPc);
    EXPECT_EQ(rows[3].colour, RowColour::StopAt);
    EXPECT_EQ(ProgramRowColour(false, true, true), RowColour::Pc);
    EXPECT_EQ(ProgramRowColour(true, false, true), RowColour::Breakpoint);
    // 7 is not one of the decode modes used above, and Fill rejects it with false.
    EXPECT_FALSE(pager.Fill(7, 0x24, -1, rows));
}

// The scroll position is kept within 0 to 243. Page down from 240 clamps to 243, a thumb position
// of 300 clamps the same way, and an unknown step leaves the position as it was.
TEST(MonitorScroll, StaysWithinRange) {
    EXPECT_EQ(ScrollAfter(0, ScrollStep::LineUp, 0), 0);
    EXPECT_EQ(ScrollAfter(5, ScrollStep::LineDown, 0), 6);
    EXPECT_EQ(ScrollAfter(240, ScrollStep::PageDown, 0), 243);
    EXPECT_EQ(ScrollAfter(10, ScrollStep::PageUp, 0), 0);
    EXPECT_EQ(ScrollAfter(10, ScrollStep::Thumb, 300), 243);
    EXPECT_EQ(ScrollAfter(10, ScrollStep::Other, 99), 10);
}

// The text is read as hex and only its low byte kept: "1FF" gives 0xFF and "-1" gives 0xFF.
// Reading stops at the first non-hex character, so "7g" gives 7, and unreadable or empty text
// gives 0. A leading space and a 0x prefix are accepted.
TEST(MonitorCells, TextBecomesTheLowByte) {
    const std::pair<const char*, int> cases[] = {{"1FF", 0xFF},  {"zz", 0},    {"", 0},  {" 3c", 0x3C},
                                                 {"0x12", 0x12}, {"-1", 0xFF}, {"7g", 7}};
    for (auto [text, value] : cases) EXPECT_EQ(ParseCellByte(text), value) << text;
}

}  // namespace
