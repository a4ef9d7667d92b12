// Every mnemonic in every form it allows, and the forms it refuses.  The
// expected opcodes are the instruction table of the TAVRO, written out here
// independently of the assembler's own table.
#include <map>

#include "tests/assembler/asm_fixture.h"

namespace {

// One mnemonic and the operand forms it accepts, each with its opcode.
struct Op {
    const char* mnemonic;
    const char* forms;  // "form opcode" pairs separated by ", "
};

// Aliases share opcodes: ASLA and LSLA are both 0B, BCS and BLO later both 28, PSHC and PSHCC both
// 13.
const Op kTable[] = {
    {"ADCA", "#n 95, n A5, n,SP B5, n,X C5, n,Y D5"},
    {"ADDA", "#n 96, n A6, n,SP B6, n,X C6, n,Y D6"},
    {"ANDA", "#n 99, n A9, n,SP B9, n,X C9, n,Y D9"},
    {"ANDCC", "#n 01"},
    {"ASLA", "none 0B"},
    {"ASRA", "none 0F"},
    {"ASL", "n 3B, n,SP 4B, n,X 5B, A,X 6B, n,Y 7B, A,Y 8B"},
    {"ASR", "n 3F, n,SP 4F, n,X 5F, A,X 6F, n,Y 7F, A,Y 8F"},
    {"BITA", "#n 98, n A8, n,SP B8, n,X C8, n,Y D8"},
    {"CLRA", "none 05"},
    {"CLR", "n 35, n,SP 45, n,X 55, A,X 65, n,Y 75, A,Y 85"},
    {"CMPA", "#n 97, n A7, n,SP B7, n,X C7, n,Y D7"},
    {"COMA", "none 0A"},
    {"COM", "n 3A, n,SP 4A, n,X 5A, A,X 6A, n,Y 7A, A,Y 8A"},
    {"CMPX", "#n 9C, n AC, n,SP BC"},
    {"CMPY", "#n 9D, n AD, n,SP BD"},
    {"CMPSP", "#n 9E, n AE"},
    {"DECA", "none 08"},
    {"DEC", "n 38, n,SP 48, n,X 58, A,X 68, n,Y 78, A,Y 88"},
    {"DAA", "none E0"},
    {"EORA", "#n 9B, n AB, n,SP BB, n,X CB, n,Y DB"},
    {"INCA", "none 07"},
    {"INC", "n 37, n,SP 47, n,X 57, A,X 67, n,Y 77, A,Y 87"},
    {"JMP", "n 33, n,X 53, A,X 63, n,Y 73, A,Y 83"},
    {"JSR", "n 34, n,X 54, A,X 64, n,Y 74, A,Y 84"},
    {"LSLA", "none 0B"},
    {"LSRA", "none 0C"},
    {"LSL", "n 3B, n,SP 4B, n,X 5B, A,X 6B, n,Y 7B, A,Y 8B"},
    {"LSR", "n 3C, n,SP 4C, n,X 5C, A,X 6C, n,Y 7C, A,Y 8C"},
    {"LDA",
     "#n F0, n F1, n,SP F2, n,X F3, A,X F4, ,X+ F5, ,X- F6, ,+X F7, ,-X F8, n,Y F9, "
     "A,Y FA, ,Y+ FB, ,Y- FC, ,+Y FD, ,-Y FE"},
    {"LDX", "#n 90, n A0, n,SP B0, n,X C0, n,Y D0"},
    {"LDY", "#n 91, n A1, n,SP B1, n,X C1, n,Y D1"},
    {"LDSP", "#n 92, n A2, n,SP B2, n,X C2, n,Y D2"},
    {"LEAX", "n,SP DC, n,X CC"},
    {"LEAY", "n,SP DD, n,Y CD"},
    {"LEASP", "n,SP BE, n,X CE, n,Y DE"},
    {"NEGA", "none 06"},
    {"NEG", "n 36, n,SP 46, n,X 56, A,X 66, n,Y 76, A,Y 86"},
    {"NOP", "none 00"},
    {"ORA", "#n 9A, n AA, n,SP BA, n,X CA, n,Y DA"},
    {"ORCC", "#n 02"},
    {"PSHA", "none 10"},
    {"PSHX", "none 11"},
    {"PSHY", "none 12"},
    {"PSHC", "none 13"},
    {"PSHCC", "none 13"},
    {"PULA", "none 14"},
    {"PULX", "none 15"},
    {"PULY", "none 16"},
    {"PULC", "none 17"},
    {"PULCC", "none 17"},
    {"ROLA", "none 0D"},
    {"RORA", "none 0E"},
    {"ROL", "n 3D, n,SP 4D, n,X 5D, A,X 6D, n,Y 7D, A,Y 8D"},
    {"ROR", "n 3E, n,SP 4E, n,X 5E, A,X 6E, n,Y 7E, A,Y 8E"},
    {"RTS", "none 43"},
    {"RTI", "none 44"},
    {"SBCA", "#n 93, n A3, n,SP B3, n,X C3, n,Y D3"},
    {"SUBA", "#n 94, n A4, n,SP B4, n,X C4, n,Y D4"},
    {"STA",
     "n E1, n,SP E2, n,X E3, A,X E4, ,X+ E5, ,X- E6, ,+X E7, ,-X E8, n,Y E9, A,Y EA, "
     ",Y+ EB, ,Y- EC, ,+Y ED, ,-Y EE"},
    {"STX", "n 30, n,SP 40, n,X 50, A,X 60, n,Y 70, A,Y 80"},
    {"STY", "n 31, n,SP 41, n,X 51, A,X 61, n,Y 71, A,Y 81"},
    {"STSP", "n 32, n,SP 42, n,X 52, A,X 62, n,Y 72, A,Y 82"},
    {"TSTA", "none 09"},
    {"TST", "n 39, n,SP 49, n,X 59, A,X 69, n,Y 79, A,Y 89"},
};

// Every operand form apart from "none"; forms missing from a mnemonic's row must be refused.
const char* const kForms[] = {"#n",  "n",   "n,SP", "n,X", "A,X", ",X+", ",X-", ",+X",
                              ",-X", "n,Y", "A,Y",  ",Y+", ",Y-", ",+Y", ",-Y"};

// The operand text for a form; forms with "n" carry the byte $5A.
std::string operandFor(const std::string& form) {
    std::string s = form;
    auto n = s.find('n');
    if (n != std::string::npos) s.replace(n, 1, "$5A");
    return s;
}

// Parses "#n 95, n A5" into {"#n": 0x95, "n": 0xA5}; after the last item i passes the end and the
// loop stops.
std::map<std::string, int> parseForms(const std::string& forms) {
    std::map<std::string, int> m;
    size_t i = 0;
    while (i < forms.size()) {
        size_t j = forms.find(", ", i);
        if (j == std::string::npos) j = forms.size();
        std::string item = forms.substr(i, j - i);
        size_t sp = item.find(' ');
        m[item.substr(0, sp)] = std::stoi(item.substr(sp + 1), nullptr, 16);
        i = j + 2;
    }
    return m;
}

class Encoder : public AsmTest {};

TEST_F(Encoder, EveryMnemonicInEveryAllowedForm) {
    for (const Op& op : kTable) {
        std::map<std::string, int> forms = parseForms(op.forms);
        std::string src;
        std::vector<int> expected;
        // std::map walks the forms in key order, not table order, but src and expected are built
        // in that same order, so they stay aligned.
        for (const auto& f : forms) {
            if (f.first == "none") {
                src += std::string("        ") + op.mnemonic + "\n";
            } else {
                src += std::string("        ") + op.mnemonic + " " + operandFor(f.first) + "\n";
            }
            expected.push_back(f.second);
            // Only forms with a value emit the operand byte 5A; "none" also contains an n, hence
            // the second test.
            if (f.first.find('n') != std::string::npos && f.first != "none") expected.push_back(0x5A);
        }
        AsmResult r = assemble(src);
        EXPECT_EQ(r.status, 0) << op.mnemonic << "\n" << r.out;
        EXPECT_EQ(s19Bytes(), expected) << op.mnemonic;
    }
}

TEST_F(Encoder, EveryRefusedFormIsAnError) {
    for (const Op& op : kTable) {
        std::map<std::string, int> forms = parseForms(op.forms);
        // Mnemonics with no operand are skipped: an operand after them is ignored (NOP anything
        // here) rather than refused.
        if (forms.count("none")) continue;
        std::string src;
        std::string messages;
        int line = 0;
        for (const char* f : kForms) {
            if (forms.count(f)) continue;
            src += std::string("        ") + op.mnemonic + " " + operandFor(f) + "\n";
            // Each refused form gets its own source line, numbered from 1.
            messages += errorLine(++line, "Illegal Addressing Mode");
        }
        if (line == 0) continue;  // allows every form
        AsmResult r = assemble(src);
        // The status equals the number of refused lines, one error each.
        EXPECT_EQ(r.status, line) << op.mnemonic;
        EXPECT_EQ(r.out, messages + "-- " + std::to_string(line) + " error(s).\n") << op.mnemonic;
        EXPECT_TRUE(qmemBytes().empty()) << op.mnemonic << ": nothing is emitted for a refused form";
    }
}

TEST_F(Encoder, Branches) {
    const std::pair<const char*, int> branches[] = {
        {"BSR", 0x20}, {"BRA", 0x21}, {"BMI", 0x22}, {"BPL", 0x23}, {"BEQ", 0x24}, {"BNE", 0x25},
        {"BVS", 0x26}, {"BVC", 0x27}, {"BCS", 0x28}, {"BLO", 0x28}, {"BCC", 0x29}, {"BHS", 0x29},
        {"BHI", 0x2A}, {"BLS", 0x2B}, {"BGT", 0x2C}, {"BGE", 0x2D}, {"BLE", 0x2E}, {"BLT", 0x2F}};
    for (const auto& b : branches) {
        // To itself, forward to the next instruction (0) and back over one NOP.
        AsmResult r = assemble(std::string("HERE    ") + b.first + " HERE\n        " + b.first +
                               " NEXT\nNEXT    NOP\n        " + b.first + " NEXT\n");
        EXPECT_EQ(r.status, 0) << b.first << r.out;
        EXPECT_EQ(s19Bytes(), (std::vector<int>{b.second, 0xFE, b.second, 0x00, 0x00, b.second, 0xFD})) << b.first;
    }
}

TEST_F(Encoder, DisplacementRange) {
    // 127 bytes after the following instruction is in range; 130 after the
    // branch itself (displacement 128) is reported and still emitted.
    AsmResult r = assemble("        BRA FAR\n        RMB 127\nFAR     BRA FAR2\n        RMB 128\nFAR2    NOP\n");
    EXPECT_EQ(r.out, errorLine(3, "Displacement (0x80) is out of range") + "-- 1 error(s).\n");
    std::vector<int> bytes = qmemBytes();
    ASSERT_EQ(bytes.size(), 2u + 127 + 2 + 128 + 1);
    EXPECT_EQ(bytes[1], 0x7F);
    EXPECT_EQ(bytes[130], 0x80);
    // The first BRA, at 126, reaches BACK at 0 from 128: -128, byte 80 at index 127. The second,
    // at 128, is -130 from 130, printed as 0xFFFFFF7E.
    r = assemble("BACK    NOP\n        RMB 125\n        BRA BACK\n        BRA BACK\n");
    EXPECT_EQ(r.out, errorLine(4, "Displacement (0xFFFFFF7E) is out of range") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes()[127], 0x80);  // -128: the lowest in range
}

TEST_F(Encoder, RegisterPairs) {
    // TFR has an opcode per direction; EXG has one per pair, whichever order; lower case is
    // accepted.
    const struct {
        const char* pair;
        int tfr, exg;
    } pairs[] = {{"A,CC", 0x18, 0x9F}, {"CC,A", 0x19, 0x9F}, {"X,Y", 0x1A, 0xAF},
                 {"Y,X", 0x1B, 0xAF},  {"X,SP", 0x1C, 0xBF}, {"SP,X", 0x1D, 0xBF},
                 {"Y,SP", 0x1E, 0xCF}, {"SP,Y", 0x1F, 0xCF}, {"sp,y", 0x1F, 0xCF}};
    for (const auto& p : pairs) {
        AsmResult r = assemble(std::string("        TFR ") + p.pair + "\n        EXG " + p.pair + "\n");
        EXPECT_EQ(r.status, 0) << p.pair;
        EXPECT_EQ(s19Bytes(), (std::vector<int>{p.tfr, p.exg})) << p.pair;
    }
    // A,X is not a pair either instruction takes; one register, a number, or a blank after the
    // comma is a bad pair.
    AsmResult r = assemble("        TFR A,X\n        EXG X\n        TFR 5,X\n        EXG A, CC\n");
    EXPECT_EQ(r.out, errorLine(1, "Illegal register combination") + errorLine(2, "Bad register pair") +
                         errorLine(3, "Bad register pair") + errorLine(4, "Bad register pair") + "-- 4 error(s).\n");
}

TEST_F(Encoder, OperandFieldRules) {
    struct Case {
        const char* line;
        std::vector<int> bytes;
        const char* error;  // nullptr: none
    };
    const Case cases[] = {
        {"        LDA #300", {0xF0, 0x2C}, "Value (0x12C) is truncated"},
        {"        LDA #-256", {0xF0, 0x00}, nullptr},
        {"        LDA #-257", {0xF0, 0xFF}, "Value (0xFFFFFEFF) is truncated"},
        {"        LDA #255", {0xF0, 0xFF}, nullptr},
        {"        NOP anything here", {0x00}, nullptr},
        {"        NOP;", {}, "Illegal mnemonic"},
        {"        LDA #5;", {}, "Syntax Error"},
        {"        LDA #5 ; comment", {0xF0, 0x05}, nullptr},
        {"        lDa $10,x", {0xF3, 0x10}, nullptr},
        {"        LDA ,X", {}, "Syntax Error"},
        {"        LDA 5,A", {}, "Syntax Error"},
        {"        LDA", {}, "Syntax Error"},
        {"        LDA #", {}, "Unterminated expression, Position[13]"},
        {"        STA #1", {}, "Illegal Addressing Mode"},
        {"        JMP 5,SP", {}, "Illegal Addressing Mode"},
        {"        LEAY 2,X", {}, "Illegal Addressing Mode"},
        {"        BRA #5", {}, "Illegal addressing mode"},
        {"        BRA ,X+", {}, "Illegal addressing mode"},
        {"        BRA 5;", {}, "Bad operand syntax"},
        {"        ZAP", {}, "Illegal mnemonic"},
        {"        FOO 1", {}, "Illegal mnemonic"},
    };
    for (const Case& c : cases) {
        AsmResult r = assemble(std::string(c.line) + "\n");
        std::string want = c.error ? errorLine(1, c.error) + "-- 1 error(s).\n" : "-- No errors.\n";
        EXPECT_EQ(r.out, want) << c.line;
        EXPECT_EQ(qmemBytes(), c.bytes) << c.line;
    }
}

TEST_F(Encoder, LabelForms) {
    // A colon is taken with the label; all three define LOOP and assemble NOP.
    AsmResult r = assemble("LOOP: NOP\n        BRA LOOP\n");
    // LOOP is at 0 and the BRA at 1, so the displacement from 3 is -3, FD.
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x00, 0x21, 0xFD}));
    r = assemble("LOOP NOP\n        BRA LOOP\n");
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x00, 0x21, 0xFD}));
    r = assemble("LOOP:NOP\n        BRA LOOP\n");
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x00, 0x21, 0xFD}));
    EXPECT_EQ(r.status, 0);
    // An instruction in column 1 is a label; a label of 130 characters is cut
    // after 128 and the rest is read as the mnemonic.
    r = assemble("NOP\n" + std::string(130, 'L') + "\n1BAD NOP\n");
    EXPECT_EQ(r.out, errorLine(2, "Illegal mnemonic") + errorLine(3, "Illegal label") + "-- 2 error(s).\n");
}

}  // namespace
