/*
 * Holds the TAVRO mnemonic table: each entry pairs a lower-case mnemonic with its base opcode, the
 * addressing forms it accepts as a mask of Form bits, and the class that decides how base and form
 * combine. Aliases share one base and class, such as bcs and blo, bcc and bhs, asl and lsl, pshc
 * and pshcc. The same base can appear under different classes, as adca, clra and clr all use 0x05,
 * because the class supplies the rest of the opcode. optabSize is computed from the array itself.
 */
#include "assembler/optab.h"

#include "assembler/operand.h"

namespace mornasm {

namespace {

// Immediate, absolute and the n,SP, n,X and n,Y forms; cmpx, cmpy and cmpsp take subsets of it.
constexpr uint32_t ALU = F_IMM | F_ABS | F_NSP | F_NX | F_NY;        // CL_ALU, every form
// Every memory form except immediate, including the accumulator-indexed A,X and A,Y.
constexpr uint32_t MEM = F_ABS | F_NSP | F_NX | F_AX | F_NY | F_AY;  // CL_MEMORY, every form
// The memory forms without n,SP.
constexpr uint32_t JMPF = F_ABS | F_NX | F_AX | F_NY | F_AY;
// The accumulator-indexed and the increment or decrement index forms, added to the masks of lda
// and sta only.
constexpr uint32_t IDX = F_AX | F_XINC | F_XDEC | F_INCX | F_DECX | F_AY | F_YINC | F_YDEC | F_INCY | F_DECY;

}  // namespace

// tfr and exg carry an empty mask, as their operand is a register pair and not an addressing form;
// for CL_MEMORY the form's high nibble is ORed with the base, so inc with base 0x07 spans 0x37 to
// 0x87.
const OpEntry optab[] = {
    {"adca", 0x05, ALU, CL_ALU},
    {"adda", 0x06, ALU, CL_ALU},
    {"anda", 0x09, ALU, CL_ALU},
    {"andcc", 0x01, F_IMM, CL_LOW_NIBBLE},
    {"asla", 0x0B, F_INH, CL_INHERENT},
    {"asra", 0x0F, F_INH, CL_INHERENT},
    {"asl", 0x0B, MEM, CL_MEMORY},
    {"asr", 0x0F, MEM, CL_MEMORY},
    {"bsr", 0x20, F_ABS, CL_BRANCH},
    {"bra", 0x21, F_ABS, CL_BRANCH},
    {"bmi", 0x22, F_ABS, CL_BRANCH},
    {"bpl", 0x23, F_ABS, CL_BRANCH},
    {"beq", 0x24, F_ABS, CL_BRANCH},
    {"bne", 0x25, F_ABS, CL_BRANCH},
    {"bvs", 0x26, F_ABS, CL_BRANCH},
    {"bvc", 0x27, F_ABS, CL_BRANCH},
    {"bcs", 0x28, F_ABS, CL_BRANCH},
    {"blo", 0x28, F_ABS, CL_BRANCH},
    {"bcc", 0x29, F_ABS, CL_BRANCH},
    {"bhs", 0x29, F_ABS, CL_BRANCH},
    {"bhi", 0x2A, F_ABS, CL_BRANCH},
    {"bls", 0x2B, F_ABS, CL_BRANCH},
    {"bgt", 0x2C, F_ABS, CL_BRANCH},
    {"bge", 0x2D, F_ABS, CL_BRANCH},
    {"ble", 0x2E, F_ABS, CL_BRANCH},
    {"blt", 0x2F, F_ABS, CL_BRANCH},
    {"bita", 0x08, ALU, CL_ALU},
    {"clra", 0x05, F_INH, CL_INHERENT},
    {"clr", 0x05, MEM, CL_MEMORY},
    {"cmpa", 0x07, ALU, CL_ALU},
    {"coma", 0x0A, F_INH, CL_INHERENT},
    {"com", 0x0A, MEM, CL_MEMORY},
    {"cmpx", 0x0C, F_IMM | F_ABS | F_NSP, CL_ALU},
    {"cmpy", 0x0D, F_IMM | F_ABS | F_NSP, CL_ALU},
    {"cmpsp", 0x0E, F_IMM | F_ABS, CL_ALU},
    {"deca", 0x08, F_INH, CL_INHERENT},
    {"dec", 0x08, MEM, CL_MEMORY},
    {"daa", 0xE0, F_INH, CL_INHERENT},
    {"eora", 0x0B, ALU, CL_ALU},
    {"exg", 0x00, 0, CL_EXG},
    {"inca", 0x07, F_INH, CL_INHERENT},
    {"inc", 0x07, MEM, CL_MEMORY},
    {"jmp", 0x03, JMPF, CL_MEMORY},
    {"jsr", 0x04, JMPF, CL_MEMORY},
    {"lsla", 0x0B, F_INH, CL_INHERENT},
    {"lsra", 0x0C, F_INH, CL_INHERENT},
    {"lsl", 0x0B, MEM, CL_MEMORY},
    {"lsr", 0x0C, MEM, CL_MEMORY},
    {"lda", 0xF0, F_IMM | F_ABS | F_NSP | F_NX | F_NY | IDX, CL_LOW_NIBBLE},
    {"ldx", 0x00, ALU, CL_ALU},
    {"ldy", 0x01, ALU, CL_ALU},
    {"ldsp", 0x02, ALU, CL_ALU},
    {"leax", 0x0C, F_NSP | F_NX, CL_LEA},
    {"leay", 0x0D, F_NSP | F_NY, CL_LEA},
    {"leasp", 0x0E, F_NSP | F_NX | F_NY, CL_ALU},
    {"nega", 0x06, F_INH, CL_INHERENT},
    {"neg", 0x06, MEM, CL_MEMORY},
    {"nop", 0x00, F_INH, CL_INHERENT},
    {"ora", 0x0A, ALU, CL_ALU},
    {"orcc", 0x02, F_IMM, CL_LOW_NIBBLE},
    {"psha", 0x10, F_INH, CL_INHERENT},
    {"pshx", 0x11, F_INH, CL_INHERENT},
    {"pshy", 0x12, F_INH, CL_INHERENT},
    {"pshc", 0x13, F_INH, CL_INHERENT},
    {"pshcc", 0x13, F_INH, CL_INHERENT},
    {"pula", 0x14, F_INH, CL_INHERENT},
    {"pulx", 0x15, F_INH, CL_INHERENT},
    {"puly", 0x16, F_INH, CL_INHERENT},
    {"pulc", 0x17, F_INH, CL_INHERENT},
    {"pulcc", 0x17, F_INH, CL_INHERENT},
    {"rola", 0x0D, F_INH, CL_INHERENT},
    {"rora", 0x0E, F_INH, CL_INHERENT},
    {"rol", 0x0D, MEM, CL_MEMORY},
    {"ror", 0x0E, MEM, CL_MEMORY},
    {"rts", 0x43, F_INH, CL_INHERENT},
    {"rti", 0x44, F_INH, CL_INHERENT},
    {"sbca", 0x03, ALU, CL_ALU},
    {"suba", 0x04, ALU, CL_ALU},
    {"sta", 0xE0, F_ABS | F_NSP | F_NX | F_NY | IDX, CL_LOW_NIBBLE},
    {"stx", 0x00, MEM, CL_MEMORY},
    {"sty", 0x01, MEM, CL_MEMORY},
    {"stsp", 0x02, MEM, CL_MEMORY},
    {"tfr", 0x00, 0, CL_TFR},
    {"tsta", 0x09, F_INH, CL_INHERENT},
    {"tst", 0x09, MEM, CL_MEMORY},
};

// The count can only be taken here, where the array's length is known; the header declares optab
// without a bound, so other files read optabSize.
const int optabSize = static_cast<int>(sizeof optab / sizeof optab[0]);

}  // namespace mornasm
