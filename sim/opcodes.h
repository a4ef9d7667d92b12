// opcodes: the TAVRO opcode map as data.  Each of the 256 opcodes has a
// mnemonic and an operand form; the six opcodes without microcode have none.
// The disassembler prints from this table and the built-in control unit's
// microcode is generated from it.
#pragma once

#include <cstdint>

// Operand forms.  The values of the memory forms are the disassembler's
// operand modes.
enum TavroForm : uint8_t {
    FORM_INH = 0,       // no operand field
    FORM_IMM = 1,       // #n
    FORM_ABS = 2,       // n
    FORM_SPN = 3,       // n,SP
    FORM_XN = 4,        // n,X
    FORM_AX = 5,        // A,X
    FORM_XPOSTINC = 6,  // ,X+
    FORM_XPOSTDEC = 7,  // ,X-
    FORM_XPREINC = 8,   // ,+X
    FORM_XPREDEC = 9,   // ,-X
    FORM_YN = 10,       // n,Y
    FORM_AY = 11,       // A,Y
    FORM_YPOSTINC = 12,
    FORM_YPOSTDEC = 13,
    FORM_YPREINC = 14,
    FORM_YPREDEC = 15,
    FORM_REL = 16,   // branch offset
    FORM_PAIR = 17,  // register pair of TFR and EXG
    FORM_NONE = 18,  // no microcode
};

struct TavroOpcode {
    const char* mnemonic;  // "LDA"; "FCB" for the opcodes without microcode
    const char* operand;   // text of the form as in the map: "#n", "A,CC", ""
    TavroForm form;
    uint8_t length;  // 1 or 2 bytes
};

// The entry of an opcode.
const TavroOpcode& tavroOpcode(uint8_t opcode);

// True for the four opcodes that enter the trap through 0xFE.
inline bool isTrapOpcode(uint8_t op) { return op == 0x03 || op == 0x04 || op == 0xDF || op == 0xEF; }
