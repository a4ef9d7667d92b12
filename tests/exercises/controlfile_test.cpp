// Control files: the exact bytes written, the reader's handling of short,
// foreign and hostile files, and the Source value conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <unistd.h>

#include "exercises/core/controlfile.h"
#include "exercises/core/hexparse.h"
#include "hwqlib/file/savename.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/scratchfolder.h"

namespace {

// Every Source is set to "00", so each row writes 0 as its first field.
ControlRows freshRows() {
    ControlRows r;
    r.source.fill("00");
    return r;
}

TEST(ControlFile, FreshPagesByteForByte) {
    // The ALU page writes its header, then 11 rows of Source plus 13 lever columns, then the "##<"
    // end line.
    std::string alu = "## Zentrabix - Datapath with ALU, Version 3\n";
    for (int i = 0; i < 11; ++i) alu += "0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    alu += "##<\n";
    EXPECT_EQ(writeControlFile(ControlKind::Alu, freshRows()), alu);

    // A memory row holds 15 fields: Source and 14 levers. The flags page shares the memory header
    // but writes 26 fields a row, and its 13 newlines are the header, 11 rows and the end line.
    const std::string mem = writeControlFile(ControlKind::Memory, freshRows());
    const std::string flags = writeControlFile(ControlKind::Flags, freshRows());
    EXPECT_EQ(mem.substr(0, mem.find('\n')), "## Zentrabix - Datapath with memory, Version 3");
    EXPECT_EQ(flags.substr(0, flags.find('\n')), mem.substr(0, mem.find('\n')));
    EXPECT_NE(mem.find("\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"), std::string::npos);
    std::string flagsRow = "0";
    for (int i = 0; i < 25; ++i) flagsRow += ",0";
    EXPECT_NE(flags.find("\n" + flagsRow + "\n"), std::string::npos);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), '\n'), 13);
}

// Whole files of each page, with rows that tell the columns apart.
TEST(ControlFile, EveryPageByteForByte) {
    struct Case {
        ControlKind kind;
        const char* header;
        int columns;
    };
    const Case cases[] = {
        {ControlKind::Alu, "## Zentrabix - Datapath with ALU, Version 3", 13},
        {ControlKind::Memory, "## Zentrabix - Datapath with memory, Version 3", 14},
        {ControlKind::Flags, "## Zentrabix - Datapath with memory, Version 3", 25},
    };
    for (const Case& c : cases) {
        ControlRows r = freshRows();
        // As written, these become 255, -2147483648 (the 32-bit pattern read as signed) and 0 for
        // the empty text.
        r.source[0] = "FF";
        r.source[1] = "80000000";
        r.source[2] = "";
        r.lever[0][0] = 1;                                             // first column
        r.lever[1][c.columns - 1] = 1;                                 // last column
        // This lever lies past the page's columns, and the expected text shows that it is not
        // written.
        if (c.columns < kMaxColumns) r.lever[2][kMaxColumns - 1] = 1;  // beyond the page's columns: not written
        for (int col = 0; col < c.columns; ++col) r.lever[10][col] = col % 2;
        std::string expected = std::string(c.header) + "\n";
        for (int row = 0; row < 11; ++row) {
            const char* source[] = {"255", "-2147483648", "0"};
            std::string line = row < 3 ? source[row] : "0";
            for (int col = 0; col < c.columns; ++col) {
                const bool on =
                    (row == 0 && col == 0) || (row == 1 && col == c.columns - 1) || (row == 10 && col % 2 == 1);
                line += on ? ",1" : ",0";
            }
            expected += line + "\n";
        }
        expected += "##<\n";
        EXPECT_EQ(writeControlFile(c.kind, r), expected) << c.header;
    }
}

TEST(ControlFile, RowLineOfAMemoryPage) {
    ControlRows r = freshRows();
    // Hex "5A" is written as the decimal 90.
    r.source[0] = "5A";
    r.lever[0][0] = 1;
    r.lever[0][13] = 1;
    const std::string text = writeControlFile(ControlKind::Memory, r);
    EXPECT_NE(text.find("\n90,1,0,0,0,0,0,0,0,0,0,0,0,0,1\n"), std::string::npos);
}

TEST(ControlFile, SourceValueConversions) {
    struct Row {
        const char* text;
        int32_t file;  // written
        const char* reloaded;
    };
    // Source text is read as a hex prefix. "1G" reads 1, "G1" reads nothing and gives 0, and "
    // 0x1f" accepts the blank and the 0x, giving 31. "100000000" exceeds 32 bits and gives 0,
    // while "-1" writes -1 and reloads as FFFFFFFF. Reloaded text is uppercase with at least two
    // digits.
    const Row rows[] = {
        {"3C", 60, "3C"},
        {"12C", 300, "12C"},
        {"", 0, "00"},
        {"G1", 0, "00"},
        {"1G", 1, "01"},
        {" 0x1f", 31, "1F"},
        {"80000000", INT32_MIN, "80000000"},
        {"100000000", 0, "00"},
        {"-1", -1, "FFFFFFFF"},
        {"FFFFFFFF", -1, "FFFFFFFF"},
        {"0x", 0, "00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sourceValueForFile(row.text), row.file) << row.text;
        ControlRows r = freshRows();
        r.source[3] = row.text;
        ControlRows back = freshRows();
        readControlFile(writeControlFile(ControlKind::Alu, r), 13, back);
        EXPECT_EQ(back.source[3], row.reloaded) << row.text;
    }
}

TEST(ControlFile, RoundTripKeepsEveryLever) {
    for (ControlKind k : {ControlKind::Alu, ControlKind::Memory, ControlKind::Flags}) {
        ControlRows r = freshRows();
        for (int row = 0; row < 11; ++row) {
            // The Source values grow by 37 per row; for example, row 10 is 370, which is hex 172.
            r.source[row] = hexText(uint32_t(row * 37));
            // The pattern mixes on and off levers; for example, at row 0, column 0 gives 0, which
            // is on, and column 1 gives 3, which is off.
            for (int c = 0; c < controlColumns(k); ++c) r.lever[row][c] = ((row * 7 + c * 3) % 5) < 2;
        }
        // back starts without the fresh values, so equality shows that the reader filled every
        // source and lever of every row.
        ControlRows back;
        readControlFile(writeControlFile(k, r), controlColumns(k), back);
        EXPECT_EQ(back.source, r.source);
        EXPECT_EQ(back.lever, r.lever);
    }
}

// The reader writes only the fields it parses and stops a row at the first field it cannot take.
// "5 ,0,0" therefore keeps every lever, and an over-range lever ends the row after lever 0. A
// Source out of range, or with no number, leaves the whole row untouched, and an empty line keeps
// its row. A lever value of 2 is stored as on.
TEST(ControlFile, ReaderEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int columns;
        const char* source0;  // row 0's Source afterwards
        const char* levers0;  // row 0's first 14 levers afterwards
        const char* source1;
    };
    // Row 0 starts with every lever on and Source "AA"; row 1 Source "BB".
    const Case cases[] = {
        {"short row", "h\n5,1,1\n", 13, "05", "11111111111111", "BB"},
        {"zeros stop at the end", "h\n5,0,0\n", 13, "05", "00111111111111", "BB"},
        {"any header", "whatever\n7\n", 13, "07", "11111111111111", "BB"},
        {"only the header", "h\n", 13, "AA", "11111111111111", "BB"},
        {"empty file", "", 13, "AA", "11111111111111", "BB"},
        {"empty row line", "h\n\n9\n", 13, "AA", "11111111111111", "09"},
        {"no number", "h\nx,1\n", 13, "AA", "11111111111111", "BB"},
        {"blank before comma", "h\n5 ,0,0\n", 13, "05", "11111111111111", "BB"},
        {"blank after comma", "h\n5, 0,\t0\n", 13, "05", "00111111111111", "BB"},
        {"lever 2 is on", "h\n1,2,0\n", 13, "01", "10111111111111", "BB"},
        {"CRLF", "h\r\n1,0,0\r\n2,0\r\n", 13, "01", "00111111111111", "02"},
        {"lone CR", "h\r1,0,0\r2,0\r", 13, "01", "00111111111111", "02"},
        {"over range stops", "h\n1,0,99999999999,0\n", 13, "01", "01111111111111", "BB"},
        {"over range source", "h\n4294967296,0\n", 13, "AA", "11111111111111", "BB"},
        {"top of range", "h\n4294967295,0\n", 13, "FFFFFFFF", "01111111111111", "BB"},
        {"below range", "h\n-2147483649,0\n", 13, "AA", "11111111111111", "BB"},
        {"vq1 on a memory page", "h\n0,0,0,0,0,0,0,0,0,0,0,0,0,0\n", 14, "00", "00000000000001", "BB"},
        {"trailing junk", "h\n3,0,0junk,0\n", 13, "03", "00111111111111", "BB"},
    };
    for (const Case& c : cases) {
        ControlRows r;
        // Empty Sources let the final check catch any write to rows the text does not reach.
        r.source.fill("");
        r.source[0] = "AA";
        r.source[1] = "BB";
        for (auto& row : r.lever) row.fill(1);
        readControlFile(c.text, c.columns, r);
        EXPECT_EQ(r.source[0], c.source0) << c.name;
        std::string lv;
        // The first 14 levers of row 0 are gathered as a digit string to compare with the case's
        // expected pattern.
        for (int i = 0; i < 14; ++i) lv += char('0' + r.lever[0][i]);
        EXPECT_EQ(lv, c.levers0) << c.name;
        EXPECT_EQ(r.source[1], c.source1) << c.name;
        EXPECT_EQ(r.source[5], "") << c.name;  // rows after the end are untouched
    }
}

// Files as students' hands leave them: a short file, blanks, an empty line,
// CRLF line ends, and a file of another page.
TEST(ControlFile, FixtureFiles) {
    ControlRows r = freshRows();
    for (auto& row : r.lever) row.fill(1);
    // The fixture files are read from the folder that ZX_EXERCISES_DATA names.
    ASSERT_TRUE(loadControlFile(ZX_EXERCISES_DATA "/memory.vq2", 14, r));
    EXPECT_EQ(r.source[0], "5A");
    EXPECT_EQ(r.source[1], "FFFFFFFF");
    EXPECT_EQ(r.lever[1][5], 1);
    EXPECT_EQ(r.lever[1][6], 0);
    EXPECT_EQ(r.source[2], "12C");  // "300, 1,0 ,1": stops at the blank before a comma
    EXPECT_EQ(r.lever[2][0], 1);
    EXPECT_EQ(r.lever[2][1], 0);
    EXPECT_EQ(r.lever[2][2], 1);   // unchanged
    EXPECT_EQ(r.source[3], "00");  // empty line: row kept
    EXPECT_EQ(r.source[4], "00");  // the end line holds no number
    EXPECT_EQ(r.lever[4][0], 1);

    r = freshRows();
    ASSERT_TRUE(loadControlFile(ZX_EXERCISES_DATA "/flags.vq3", 25, r));
    EXPECT_EQ(r.source[0], "0F");
    std::string lv;
    for (int c = 0; c < 25; ++c) lv += char('0' + r.lever[0][c]);
    // Row 0 of the flags fixture sets 25 levers, all of them read.
    EXPECT_EQ(lv, "1000000010000010101010000");

    // The ALU page's file on the flags page: 13 columns, the rest kept.
    r = freshRows();
    // Set before the load, this lever lies beyond the 13 fields that an ALU-page row supplies, so
    // it must survive.
    r.lever[1][20] = 1;
    ASSERT_TRUE(loadControlFile(ZX_EXERCISES_DATA "/steps.vq1", 25, r));
    EXPECT_EQ(r.source[0], "3C");
    EXPECT_EQ(r.lever[1][12], 1);
    EXPECT_EQ(r.lever[1][20], 1);
}

TEST(ControlFile, LongLinesAreReadWhole) {
    std::string line = "6";
    for (int i = 0; i < 13; ++i) line += ",1";
    // Trailing blanks of 400 characters follow the last field. The next line still lands in row 1,
    // so the long line is not split into extra rows.
    line += std::string(400, ' ') + "\n";
    ControlRows r = freshRows();
    readControlFile("h\n" + line + "7\n", 13, r);
    EXPECT_EQ(r.source[0], "06");
    EXPECT_EQ(r.source[1], "07");
    // No third line exists, so row 2 keeps its fresh "00".
    EXPECT_EQ(r.source[2], "00");
}

TEST(ControlFile, SaveNames) {
    // An extension is added only when the file name has none. A dot in a folder name does not
    // count, and an existing ".vq2" or ".txt" is kept whatever the page.
    EXPECT_EQ(WithExtensionIfNone("/tmp/run", controlExtension(ControlKind::Alu)), "/tmp/run.vq1");
    EXPECT_EQ(WithExtensionIfNone("/tmp/run.vq2", controlExtension(ControlKind::Flags)), "/tmp/run.vq2");
    EXPECT_EQ(WithExtensionIfNone("/tmp/a.b/run", controlExtension(ControlKind::Flags)), "/tmp/a.b/run.vq3");
    EXPECT_EQ(WithExtensionIfNone("run.txt", controlExtension(ControlKind::Memory)), "run.txt");
}

TEST(ControlFile, LoadReadsOnlyARealControlFile) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("zx_cf_");
    const fs::path& dir = scratch.dir;
    std::ofstream(dir / "good.vq1") << "h\n5,1\n";
    // Each hostile case, built for the "vq1" extension and the control-file limit, is expected to
    // fail to load and to leave the rows as they were.
    HostileFiles hostile("vq1", kControlFileLimit);
    std::vector<HostileFile> cases = hostile.files();
    cases.push_back({"a missing file", (dir / "missing.vq1").string()});
    cases.push_back({"a control file", (dir / "good.vq1").string()});
    for (const HostileFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Only good.vq1 loads: "5,1" sets Source to "05" and lever 0 on. Every other case must
        // keep "7F" and lever 0 off.
        const bool loads = c.name == "a control file";
        ControlRows r = freshRows();
        r.source[0] = "7F";
        EXPECT_EQ(loadControlFile(c.path, 13, r), loads);
        EXPECT_EQ(r.source[0], loads ? "05" : "7F");
        EXPECT_EQ(r.lever[0][0], loads ? 1 : 0);
    }
}

}  // namespace
