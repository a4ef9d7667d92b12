/*
 * Builds the opcode table once, from the text of kMap. Each entry is split at its first blank into
 * a mnemonic and an operand. The operand is matched exactly against kForms to find its form, and
 * the form sets the instruction length. A "-" entry becomes "FCB" with FORM_NONE. tavroOpcode
 * serves entries from a function-local static Table, and the mnemonic and operand pointers in each
 * TavroOpcode point into that Table's own arrays, so they stay valid for the life of the program.
 */
#include "sim/opcodes.h"

#include <cstring>

namespace {

// The opcode map, row by row: "MNEMONIC operand"; "-" has no microcode.
const char* const kMap[256] = {
    "NOP",       "ANDCC #n",  "ORCC #n",   "-",         "-",         "CLRA",      "NEGA",       "INCA",
    "DECA",      "TSTA",      "COMA",      "LSLA",      "LSRA",      "ROLA",      "RORA",       "ASRA",
    "PSHA",      "PSHX",      "PSHY",      "PSHC",      "PULA",      "PULX",      "PULY",       "PULC",
    "TFR A,CC",  "TFR CC,A",  "TFR X,Y",   "TFR Y,X",   "TFR X,SP",  "TFR SP,X",  "TFR Y,SP",   "TFR SP,Y",
    "BSR r",     "BRA r",     "BMI r",     "BPL r",     "BEQ r",     "BNE r",     "BVS r",      "BVC r",
    "BCS r",     "BCC r",     "BHI r",     "BLS r",     "BGT r",     "BGE r",     "BLE r",      "BLT r",
    "STX n",     "STY n",     "STSP n",    "JMP n",     "JSR n",     "CLR n",     "NEG n",      "INC n",
    "DEC n",     "TST n",     "COM n",     "LSL n",     "LSR n",     "ROL n",     "ROR n",      "ASR n",
    "STX n,SP",  "STY n,SP",  "STSP n,SP", "RTS",       "RTI",       "CLR n,SP",  "NEG n,SP",   "INC n,SP",
    "DEC n,SP",  "TST n,SP",  "COM n,SP",  "LSL n,SP",  "LSR n,SP",  "ROL n,SP",  "ROR n,SP",   "ASR n,SP",
    "STX n,X",   "STY n,X",   "STSP n,X",  "JMP n,X",   "JSR n,X",   "CLR n,X",   "NEG n,X",    "INC n,X",
    "DEC n,X",   "TST n,X",   "COM n,X",   "LSL n,X",   "LSR n,X",   "ROL n,X",   "ROR n,X",    "ASR n,X",
    "STX A,X",   "STY A,X",   "STSP A,X",  "JMP A,X",   "JSR A,X",   "CLR A,X",   "NEG A,X",    "INC A,X",
    "DEC A,X",   "TST A,X",   "COM A,X",   "LSL A,X",   "LSR A,X",   "ROL A,X",   "ROR A,X",    "ASR A,X",
    "STX n,Y",   "STY n,Y",   "STSP n,Y",  "JMP n,Y",   "JSR n,Y",   "CLR n,Y",   "NEG n,Y",    "INC n,Y",
    "DEC n,Y",   "TST n,Y",   "COM n,Y",   "LSL n,Y",   "LSR n,Y",   "ROL n,Y",   "ROR n,Y",    "ASR n,Y",
    "STX A,Y",   "STY A,Y",   "STSP A,Y",  "JMP A,Y",   "JSR A,Y",   "CLR A,Y",   "NEG A,Y",    "INC A,Y",
    "DEC A,Y",   "TST A,Y",   "COM A,Y",   "LSL A,Y",   "LSR A,Y",   "ROL A,Y",   "ROR A,Y",    "ASR A,Y",
    "LDX #n",    "LDY #n",    "LDSP #n",   "SBCA #n",   "SUBA #n",   "ADCA #n",   "ADDA #n",    "CMPA #n",
    "BITA #n",   "ANDA #n",   "ORA #n",    "EORA #n",   "CMPX #n",   "CMPY #n",   "CMPSP #n",   "EXG A,CC",
    "LDX n",     "LDY n",     "LDSP n",    "SBCA n",    "SUBA n",    "ADCA n",    "ADDA n",     "CMPA n",
    "BITA n",    "ANDA n",    "ORA n",     "EORA n",    "CMPX n",    "CMPY n",    "CMPSP n",    "EXG X,Y",
    "LDX n,SP",  "LDY n,SP",  "LDSP n,SP", "SBCA n,SP", "SUBA n,SP", "ADCA n,SP", "ADDA n,SP",  "CMPA n,SP",
    "BITA n,SP", "ANDA n,SP", "ORA n,SP",  "EORA n,SP", "CMPX n,SP", "CMPY n,SP", "LEASP n,SP", "EXG X,SP",
    "LDX n,X",   "LDY n,X",   "LDSP n,X",  "SBCA n,X",  "SUBA n,X",  "ADCA n,X",  "ADDA n,X",   "CMPA n,X",
    "BITA n,X",  "ANDA n,X",  "ORA n,X",   "EORA n,X",  "LEAX n,X",  "LEAY n,Y",  "LEASP n,X",  "EXG Y,SP",
    "LDX n,Y",   "LDY n,Y",   "LDSP n,Y",  "SBCA n,Y",  "SUBA n,Y",  "ADCA n,Y",  "ADDA n,Y",   "CMPA n,Y",
    "BITA n,Y",  "ANDA n,Y",  "ORA n,Y",   "EORA n,Y",  "LEAX n,SP", "LEAY n,SP", "LEASP n,Y",  "-",
    "-",         "STA n",     "STA n,SP",  "STA n,X",   "STA A,X",   "STA ,X+",   "STA ,X-",    "STA ,+X",
    "STA ,-X",   "STA n,Y",   "STA A,Y",   "STA ,Y+",   "STA ,Y-",   "STA ,+Y",   "STA ,-Y",    "-",
    "LDA #n",    "LDA n",     "LDA n,SP",  "LDA n,X",   "LDA A,X",   "LDA ,X+",   "LDA ,X-",    "LDA ,+X",
    "LDA ,-X",   "LDA n,Y",   "LDA A,Y",   "LDA ,Y+",   "LDA ,Y-",   "LDA ,+Y",   "LDA ,-Y",    "-",
};

// Pairs an operand text from the map with its form. Any operand text not listed in kForms, such as
// "A,CC" or "X,Y", keeps the default FORM_PAIR.
struct FormText {
    const char* text;
    TavroForm form;
};
const FormText kForms[] = {
    {"#n", FORM_IMM},       {"n", FORM_ABS},        {"n,SP", FORM_SPN},     {"n,X", FORM_XN},
    {"A,X", FORM_AX},       {",X+", FORM_XPOSTINC}, {",X-", FORM_XPOSTDEC}, {",+X", FORM_XPREINC},
    {",-X", FORM_XPREDEC},  {"n,Y", FORM_YN},       {"A,Y", FORM_AY},       {",Y+", FORM_YPOSTINC},
    {",Y-", FORM_YPOSTDEC}, {",+Y", FORM_YPREINC},  {",-Y", FORM_YPREDEC},  {"r", FORM_REL},
};

// Mnemonic and operand text live in fixed storage built once.
struct Table {
    // Eight bytes leave room for the longest text plus its terminator: "LEASP" needs 6 bytes and
    // "n,SP" needs 5.
    char mnemonic[256][8];
    char operand[256][8];
    TavroOpcode op[256];

    Table() {
        for (int i = 0; i < 256; ++i) {
            const char* src = kMap[i];
            TavroOpcode& o = op[i];
            // An entry without microcode is one byte long. Its FORM_NONE makes build return an
            // empty sequence, so microLength gives 0 for it.
            if (std::strcmp(src, "-") == 0) {
                std::strcpy(mnemonic[i], "FCB");
                operand[i][0] = 0;
                o = {mnemonic[i], operand[i], FORM_NONE, 1};
                continue;
            }
            // Only the first blank splits. An entry with no blank, such as "RTS", gets an empty
            // operand and FORM_INH.
            const char* blank = std::strchr(src, ' ');
            size_t n = blank ? static_cast<size_t>(blank - src) : std::strlen(src);
            std::memcpy(mnemonic[i], src, n);
            mnemonic[i][n] = 0;
            std::strcpy(operand[i], blank ? blank + 1 : "");
            // The default is set before the loop, so an operand with no exact match in kForms is
            // treated as a register pair.
            TavroForm form = blank ? FORM_PAIR : FORM_INH;
            for (const FormText& f : kForms)
                if (blank && std::strcmp(operand[i], f.text) == 0) form = f.form;
            // Only the forms that carry an operand byte, n or a branch offset r, take two bytes.
            // For example, "LDA n,X" is 2 bytes, while "STA ,X+", "JMP A,Y" and "TFR X,Y" are 1.
            const bool two = form == FORM_IMM || form == FORM_ABS || form == FORM_SPN || form == FORM_XN ||
                             form == FORM_YN || form == FORM_REL;
            o = {mnemonic[i], operand[i], form, static_cast<uint8_t>(two ? 2 : 1)};
        }
    }
};

// Built on first call, so every caller of tavroOpcode shares one Table.
const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

const TavroOpcode& tavroOpcode(uint8_t opcode) { return table().op[opcode]; }
