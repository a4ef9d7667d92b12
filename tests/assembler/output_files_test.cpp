// Load file, memory-source file, listing and C array, byte for byte.
#include <filesystem>

#include "tests/assembler/asm_fixture.h"

namespace {

// Fixture that reads the expected files from the ZX_FIXTURES folder.
class OutputFiles : public AsmTest {
protected:
    std::string fixture(const std::string& name) {
        // Opened in binary mode so line endings are compared byte for byte; a missing fixture
        // reads as an empty string and fails the comparison.
        std::ifstream f(std::string(ZX_FIXTURES) + "/" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(OutputFiles, SmallFixtureByteForByte) {
    write("small.stavro", fixture("small.stavro"));
    // With -L, -S and -A the run writes the listing, the symbol table and the C array as well as
    // the load and memory-source files.
    AsmResult r = run({"-L", "-S", "-A", "small.stavro"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "-- No errors.\n");
    for (const char* f : {"small.s19", "small.qmem", "small.lst", "small_cout.c"}) EXPECT_EQ(read(f), fixture(f)) << f;
}

// The first record's count is $21 = 33: 2 address bytes, 30 data bytes and 1 checksum. As text
// that is 2+2+4+60+2 = 70 characters. The second record starts at $10+30 = $2E and holds the byte
// 30 ($1E). The end record carries the ORG address $0010.
TEST_F(OutputFiles, SRecordSplitAndTypes) {
    // 31 bytes after ORG $10: 30 in the first S1 record, 1 in the second.
    std::string src = "        ORG $10\n";
    for (int i = 0; i < 31; ++i) src += "        FCB " + std::to_string(i) + "\n";
    assemble(src);
    std::string s19 = read("t.s19");
    std::string first = s19.substr(0, s19.find('\n'));
    EXPECT_EQ(first.substr(0, 8), "S1210010");
    EXPECT_EQ(first.size(), 2u + 2 + 4 + 60 + 2);
    EXPECT_EQ(s19.substr(s19.find('\n') + 1), "S104002E1EAF\nS9030010EC\n");
    // Above $FFFF records and the end record take more address bytes.
    assemble("        ORG $12345\n        NOP\n        ORG $1234567\n        NOP\n");
    // Addresses above $FFFF switch to S2 records with 3 address bytes, and above $FFFFFF to S3
    // records with 4. The end record becomes S8, holding the first ORG.
    EXPECT_EQ(read("t.s19"), "S2050123450091\nS306012345670029\nS80401234592\n");
}

TEST_F(OutputFiles, OnlyNopWithoutOrg) {
    assemble("        NOP\n");
    // With no ORG the code starts at 0; the memory-source file then sets address 00 to NOP's byte
    // 00.
    EXPECT_EQ(read("t.s19"), "S104000000FB\nS9030001FB\n");
    EXPECT_EQ(read("t.qmem"),
              "Mornasm - TAVRO Absolute crossassembler, Version 1.2\nFile: t.qmem\n\n"
              " # ClearAllMemory\n # ClearAllRegisters\n #setMemory  00=00");
}

TEST_F(OutputFiles, ListingRows) {
    // 12 bytes: one continuation row, no empty third; RMB lists a single 00.
    AsmResult r = assemble("        FCB 1,2,3,4,5,6,7,8,9,10,11,12\n  \n        RMB 4\n", {"-L"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read("t.lst"),
              "Mornasm - TAVRO Absolute crossassembler, Version 1.2\n\nFile: t.lst\n"
              "00 01 02 03 04 05 06    1.         FCB 1,2,3,4,5,6,7,8,9,10,11,12\n"
              "     07 08 09 0A 0B 0C\n"
              "---- File: \"t.stavro\"\n"
              "0C                      2.   \n"
              "0C 00                   3.         RMB 4\n");
    // Errors stand before their line, the total at the end; a long FCS lists
    // only the bytes kept.
    std::string text(200, 'x');
    r = assemble("        ZAP\n        FCS \"" + text + "\"\n", {"-L"});
    std::string lst = read("t.lst");
    EXPECT_NE(lst.find("\"t.stavro\" line 1, ERROR: Illegal mnemonic\n"
                       "00                      1.         ZAP\n"),
              std::string::npos);
    EXPECT_EQ(lst.substr(lst.size() - 25), "\n\n****** Total Errors: 1\n");
    size_t rows = 0;
    // Each continuation row starts with five blanks and then 78, the hex code of 'x', so counting
    // those prefixes counts the rows.
    for (size_t p = lst.find("\n     78"); p != std::string::npos; p = lst.find("\n     78", p + 1)) ++rows;
    EXPECT_EQ(rows, 19u);  // 120 bytes kept: the main row and 19 continuation rows
    // The listing shortens the long FCS, but the memory-source file still receives all 200 bytes.
    EXPECT_EQ(qmemBytes().size(), 200u);
}

TEST_F(OutputFiles, SkippedConditionalPartsAreNotListed) {
    // The directive lines are listed with their line numbers, while the line inside the false
    // branch is left out.
    assemble("#if 0\n        FCB 1\n#else\n        FCB 2\n#endif\n", {"-L"});
    std::string lst = read("t.lst");
    EXPECT_NE(lst.find("    1. #if 0\n"), std::string::npos);
    EXPECT_EQ(lst.find("FCB 1"), std::string::npos);
    EXPECT_NE(lst.find("    3. #else\n"), std::string::npos);
    EXPECT_NE(lst.find("00 02                   4.         FCB 2\n"), std::string::npos);
    EXPECT_NE(lst.find("    5. #endif\n"), std::string::npos);
}

// The C array holds 16 bytes per row, each followed by a comma. A 17th byte starts a new row, and
// the final byte has no comma.
TEST_F(OutputFiles, CArrayRows) {
    std::string src;
    for (int i = 0; i < 16; ++i) src += "        FCB " + std::to_string(i) + "\n";
    assemble(src, {"-A"});
    EXPECT_EQ(read("t_cout.c"),
              "const unsigned char algo[] = {\n0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0A,"
              "0x0B,0x0C,0x0D,0x0E,0x0F,\n};\n");
    assemble(src + "        FCB 16\n", {"-A"});
    EXPECT_EQ(read("t_cout.c").substr(read("t_cout.c").size() - 10), ",\n0x10\n};\n");
}

// B sums to 66. A1 sums to 65+49 = 114, and UNDEF to 370 mod 256 = 114, so A1 and UNDEF share a
// bucket and follow B. The undefined symbol is listed as 0000 and counted as an error.
TEST_F(OutputFiles, SymbolTableToStandardOutput) {
    // Bucket order: the sum of the character codes modulo 256.
    AsmResult r = assemble("B       NOP\nA1      NOP\n        JMP UNDEF\n", {"-S"});
    EXPECT_EQ(r.out.substr(r.out.find("\n--")),
              "\n--\tSYMBOL TABLE:\n--\tVALUE   \tSYMBOL \n\t0000\tB\n\t0001\tA1\n\t0000\tUNDEF\n"
              "-- 1 error(s).\n");
    // With -C nocase the label Loop matches LOOP and appears in the table in upper case.
    r = assemble("Loop    NOP\n        JMP LOOP\n", {"-C", "nocase", "-S"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\t0000\tLOOP\n"), std::string::npos);
}

TEST_F(OutputFiles, OutputNameAndDebugRecords) {
    std::filesystem::create_directory("out");
    // The -o option names only the load file; the listing takes its base name into the current
    // folder, and the memory-source file keeps the source's name.
    AsmResult r = assemble("        NOP\n        NOP\n", {"-o", "out/prog.s19", "-L", "-g"});
    EXPECT_EQ(r.status, 0);
    // With -g, SX and SY records follow the end record, one SY per source line with its line
    // number and address.
    EXPECT_EQ(read("out/prog.s19"), "S10500000000FA\nS9030002FA\nSX:C:s:start\nSY:C:X::1:1::0\nSY:C:X::2:1::1\n");
    EXPECT_TRUE(exists("prog.lst"));
    EXPECT_TRUE(exists("t.qmem"));
    EXPECT_FALSE(exists("t.s19"));
}

TEST_F(OutputFiles, StabLinesBecomeDebugRecords) {
    // The expression in .stab.stmt is evaluated (1+1 becomes 2). The .stab.sym text is copied
    // unchanged, and its trailing "+" carries the record onto the next line.
    AsmResult r = assemble("        NOP\n.stab.stmt 5,1+1\n.stab.sym L:a:b:c:7:rest+\ncont\n        NOP\n", {"-g"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read("t.s19"),
              "S10500000000FA\nS9030002FA\nSX:C:s:start\nSY:C:X::1:1::0\nSY:C:X::5:2::1\n"
              "SY:C:S:L:::a:b:c:7:rest+\ncont\nSY:C:X::5:1::1\n");
    // Without -g the lines are skipped unread: no message, whatever they hold.
    r = assemble("        NOP\n.stab.bogus\n.stab.stmt 1,)\n.stab.sym V:a:b:x:r\n        NOP\n", {"-w"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "No errors.\n");
    // A run that the file ends inside is an error.
    r = assemble("        NOP\n.stab.sym L:a:b:c:7:x+\n");
    EXPECT_EQ(r.out, errorLine(2, "Read Error: Possibly last line continuation") + "-- 1 error(s).\n");
}

}  // namespace
