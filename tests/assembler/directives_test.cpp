// ORG, EQU, END, FCB, RMB and FCS with their errors.
#include "tests/assembler/asm_fixture.h"

namespace {

class Directives : public AsmTest {};

TEST_F(Directives, OrgPlacesCodeAndDefinesItsLabel) {
    AsmResult r = assemble("HERE    ORG $40\n        NOP\n        JMP HERE\n", {"-S"});
    EXPECT_EQ(r.status, 0);
    // The record holds NOP (00) and JMP $40 (33 40) from $40; the S9 record carries $40 as the
    // entry address.
    EXPECT_EQ(read("t.s19"), "S106004000334046\nS9030040BC\n");
    // Forward reference: the location does not change.
    r = assemble("        ORG LATER\nLATER   NOP\n");
    // ORG to a forward reference is an error, and the NOP is placed at address 00.
    EXPECT_EQ(r.out, errorLine(1, "Forward reference") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), std::vector<int>{0x00});
    EXPECT_NE(read("t.qmem").find("#setMemory  00=00"), std::string::npos);
}

TEST_F(Directives, EquRules) {
    AsmResult r = assemble("        EQU 5\n");
    EXPECT_EQ(r.out, errorLine(1, "No label for \"equ\"") + "-- 1 error(s).\n");
    r = assemble("V       EQU 1\nV       EQU 2\n");
    EXPECT_EQ(r.out, errorLine(2, "symbol 'V' previously defined at line 1") + "-- 1 error(s).\n");
    // The name is the leading run of letters, digits and "_": q.b defines q.
    r = assemble("q.b     EQU 7\n        LDA #q\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // LDA #q assembles to F0 07 with the value of q.
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0xF0, 0x07}));
    // An EQU after END still defines its symbol (pass 0 reads on).
    r = assemble("        LDA #LATE\n        END\nLATE    EQU 9\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0xF0, 0x09}));
    // A forward reference from an earlier EQU is a warning with -w.
    r = assemble("A1      EQU B1+1\nB1      EQU 2\n", {"-w"});
    // Only B1's definition line is named; A1's value is still computed, with no error.
    EXPECT_EQ(r.out,
              warningLine(2, "symbol 'B1' is forward referenced from line 1") + "-- No errors.\n1 warning(s).\n");
}

TEST_F(Directives, EndEntryAddress) {
    // END START gives the S9 record the entry $20.
    AsmResult r = assemble("        ORG $20\nSTART   NOP\n        END START\n");
    EXPECT_EQ(read("t.s19"), "S104002000DB\nS9030020DC\n");
    r = assemble("        NOP\n        END ; comment\n        NOP\n");
    // END with no symbol: the S9 address is 0001, the location after the first NOP, and the NOP
    // after END emits nothing.
    EXPECT_EQ(read("t.s19"), "S104000000FB\nS9030001FB\n");
    r = assemble("        NOP\n        END 5\n        NOP\n", {"-w"});
    EXPECT_EQ(r.out, warningLine(2, "start symbol '5' is defined") + "-- No errors.\n1 warning(s).\n");
    // A number after END is only warned about and leaves the entry at 0001.
    EXPECT_EQ(read("t.s19"), "S104000000FB\nS9030001FB\n");
    r = assemble("        ORG $30\n        NOP\n");  // no END: the first ORG
    EXPECT_EQ(read("t.s19"), "S104003000CB\nS9030030CC\n");
}

TEST_F(Directives, Fcb) {
    AsmResult r = assemble("        FCB 1,2,3\n");
    EXPECT_EQ(s19Bytes(), (std::vector<int>{1, 2, 3}));
    r = assemble("        FCB 1, 2\n");
    // Position 14 counts from 0 and is the blank after the comma; the 1 before it is still
    // emitted.
    EXPECT_EQ(r.out, errorLine(1, "Unterminated expression, Position[14]") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), std::vector<int>{1});
    r = assemble("        FCB 1;2\n");
    EXPECT_EQ(r.out, errorLine(1, "Bad delimiter") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), std::vector<int>{1});
    r = assemble("        FCB -1,255,256\n");
    // -1 and 255 both fit as FF; 256 is truncated to 00 and reported with the value before
    // truncation.
    EXPECT_EQ(r.out, errorLine(1, "Value (0x100) is truncated") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0xFF, 0xFF, 0x00}));
}

TEST_F(Directives, Rmb) {
    AsmResult r = assemble("        RMB 3\nL       NOP\n        JMP L\n");
    EXPECT_EQ(r.status, 0);
    // RMB 3 fills three zero bytes, so L is at 3 and JMP L encodes 33 03.
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0, 0, 0, 0x00, 0x33, 0x03}));
    r = assemble("        RMB 0\n        RMB -1\n        RMB 2;\n");
    // Sizes of 0 and -1 are both refused, and a size followed directly by ";" is a delimiter
    // error.
    EXPECT_EQ(r.out, errorLine(1, "Undetermined size for reservation of storage") +
                         errorLine(2, "Undetermined size for reservation of storage") +
                         errorLine(3, "Bad constant delimiter") + "-- 3 error(s).\n");
}

TEST_F(Directives, FcsEscapesAndErrors) {
    AsmResult r = assemble("        FCS \"AB\\tC\"\n");
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x41, 0x42, 0x09, 0x43}));
    r = assemble("        FCS \"\\\"\\'\\\\\\b\\n\\r\\0\\9\\q\"\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x22, 0x27, 0x5C, 0x08, 0x0A, 0x0D, 0, 9, 'q'}));
    // The character after the opening quote is always data.
    r = assemble("        FCS \"\"\"\n");
    // With three quotes the middle one is data and the last one closes the string.
    EXPECT_EQ(s19Bytes(), std::vector<int>{0x22});
    r = assemble("        FCS ABC\n");
    EXPECT_EQ(r.out, errorLine(1, "Bad operand syntax") + "-- 1 error(s).\n");
    // Unterminated: the line end is emitted first, then the error.
    r = assemble("        FCS \"AB\n");
    EXPECT_EQ(r.out, errorLine(1, "Bad operand syntax") + "-- 1 error(s).\n");
    // The missing closing quote makes the newline byte 0A part of the data.
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0x41, 0x42, 0x0A}));
    // A backslash at the very end of the text.
    r = assemble("        FCS \"A\\");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(qmemBytes(), std::vector<int>{0x41});
    r = assemble("        FCS \"\xC3\xA9\"\n", {"-w"});
    EXPECT_EQ(r.out, warningLine(1, "Illegal ASCII character") + warningLine(1, "Illegal ASCII character") +
                         "-- No errors.\n2 warning(s).\n");
    // Each byte of the two-byte UTF-8 character draws its own warning and is emitted unchanged.
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0xC3, 0xA9}));
}

TEST_F(Directives, CaseAndUnknownWords) {
    AsmResult r = assemble("        org $10\n        Fcb 1\n        end\n");
    EXPECT_EQ(r.status, 0);
    // Directive names are matched in any case.
    EXPECT_EQ(read("t.s19"), "S104001001EA\nS9030010EC\n");
}

}  // namespace
