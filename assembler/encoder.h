// The TAVRO instruction encoder.
#pragma once

#include <cstdint>

#include "assembler/operand.h"
#include "assembler/optab.h"

namespace mornasm {

struct Mnemonic {
    uint8_t base = 0;
    uint32_t mask = 0;
    InsnClass cls = CL_NONE;
};

// Operand fields that do_reloc_cmd emits.
enum RelocKind {
    R_BYTE = 5,           // the low 8 bits, with a range check
    R_DISPLACEMENT = 12,  // an 8-bit displacement from the next byte
};

// Looks up the mnemonic at g.Col_Ptr; 1 and moves behind it, or 0.
int TAVRO_getmnem(Mnemonic& m);
// Parses the operand field at g.Col_Ptr; 0 on success.
int Parse_Operand(Operand& op);
// A register pair "r,r"; 1 on success with the two register tokens.
int ParseReglist(int& first, int& second);
// Encodes the current instruction; 1, or -1 after an error.
int CodeLine(const Mnemonic& m);
// Emits an operand field of the given kind.
void do_reloc_cmd(const Operand& op, RelocKind kind);

}  // namespace mornasm
