// The TAVRO mnemonic table.
#pragma once

#include <cstdint>

namespace mornasm {

// How an instruction is encoded (the classes of the opcode table).
enum InsnClass : int {
    CL_NONE = -1,       // no instruction on the line
    CL_INHERENT = 0,    // the base alone; no operand field
    CL_LOW_NIBBLE = 1,  // base | the form's low nibble (LDA, STA, ANDCC, ORCC)
    CL_BRANCH = 2,      // base, then an 8-bit displacement
    CL_MEMORY = 3,      // the form's high nibble (0x30..0x80) | base
    CL_ALU = 4,         // the form's high nibble (0x90..0xD0) | base
    CL_TFR = 5,         // a register pair
    CL_EXG = 6,         // a register pair
    CL_LEA = 7,         // LEAX, LEAY: 0xC0 or 0xD0 | base
};

struct OpEntry {
    const char* name;  // lower case
    uint8_t base;
    uint32_t mask;  // allowed addressing forms
    InsnClass cls;
};

// Entries of the table, in table order; count in optabSize.
extern const OpEntry optab[];
extern const int optabSize;

}  // namespace mornasm
