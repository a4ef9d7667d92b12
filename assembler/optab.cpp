#include "optab.h"

#include "operand.h"

namespace mornasm {

namespace {

constexpr uint32_t ALU = F_IMM | F_ABS | F_NSP | F_NX | F_NY;  // class 4, full
constexpr uint32_t MEM = F_ABS | F_NSP | F_NX | F_AX | F_NY | F_AY;  // class 3, full
constexpr uint32_t JMPF = F_ABS | F_NX | F_AX | F_NY | F_AY;
constexpr uint32_t IDX = F_AX | F_XINC | F_XDEC | F_INCX | F_DECX | F_AY | F_YINC | F_YDEC |
                         F_INCY | F_DECY;

}  // namespace

const OpEntry optab[] = {
    {"adca", 0x05, ALU, 4},   {"adda", 0x06, ALU, 4},   {"anda", 0x09, ALU, 4},
    {"andcc", 0x01, F_IMM, 1}, {"asla", 0x0B, F_INH, 0}, {"asra", 0x0F, F_INH, 0},
    {"asl", 0x0B, MEM, 3},    {"asr", 0x0F, MEM, 3},
    {"bsr", 0x20, F_ABS, 2},  {"bra", 0x21, F_ABS, 2},  {"bmi", 0x22, F_ABS, 2},
    {"bpl", 0x23, F_ABS, 2},  {"beq", 0x24, F_ABS, 2},  {"bne", 0x25, F_ABS, 2},
    {"bvs", 0x26, F_ABS, 2},  {"bvc", 0x27, F_ABS, 2},  {"bcs", 0x28, F_ABS, 2},
    {"blo", 0x28, F_ABS, 2},  {"bcc", 0x29, F_ABS, 2},  {"bhs", 0x29, F_ABS, 2},
    {"bhi", 0x2A, F_ABS, 2},  {"bls", 0x2B, F_ABS, 2},  {"bgt", 0x2C, F_ABS, 2},
    {"bge", 0x2D, F_ABS, 2},  {"ble", 0x2E, F_ABS, 2},  {"blt", 0x2F, F_ABS, 2},
    {"bita", 0x08, ALU, 4},
    {"clra", 0x05, F_INH, 0}, {"clr", 0x05, MEM, 3},    {"cmpa", 0x07, ALU, 4},
    {"coma", 0x0A, F_INH, 0}, {"com", 0x0A, MEM, 3},
    {"cmpx", 0x0C, F_IMM | F_ABS | F_NSP, 4}, {"cmpy", 0x0D, F_IMM | F_ABS | F_NSP, 4},
    {"cmpsp", 0x0E, F_IMM | F_ABS, 4},
    {"deca", 0x08, F_INH, 0}, {"dec", 0x08, MEM, 3},    {"daa", 0xE0, F_INH, 0},
    {"eora", 0x0B, ALU, 4},   {"exg", 0x00, 0, 6},
    {"inca", 0x07, F_INH, 0}, {"inc", 0x07, MEM, 3},
    {"jmp", 0x03, JMPF, 3},   {"jsr", 0x04, JMPF, 3},
    {"lsla", 0x0B, F_INH, 0}, {"lsra", 0x0C, F_INH, 0}, {"lsl", 0x0B, MEM, 3},
    {"lsr", 0x0C, MEM, 3},
    {"lda", 0xF0, F_IMM | F_ABS | F_NSP | F_NX | F_NY | IDX, 1},
    {"ldx", 0x00, ALU, 4},    {"ldy", 0x01, ALU, 4},    {"ldsp", 0x02, ALU, 4},
    {"leax", 0x0C, F_NSP | F_NX, 7}, {"leay", 0x0D, F_NSP | F_NY, 7},
    {"leasp", 0x0E, F_NSP | F_NX | F_NY, 4},
    {"nega", 0x06, F_INH, 0}, {"neg", 0x06, MEM, 3},    {"nop", 0x00, F_INH, 0},
    {"ora", 0x0A, ALU, 4},    {"orcc", 0x02, F_IMM, 1},
    {"psha", 0x10, F_INH, 0}, {"pshx", 0x11, F_INH, 0}, {"pshy", 0x12, F_INH, 0},
    {"pshc", 0x13, F_INH, 0}, {"pshcc", 0x13, F_INH, 0},
    {"pula", 0x14, F_INH, 0}, {"pulx", 0x15, F_INH, 0}, {"puly", 0x16, F_INH, 0},
    {"pulc", 0x17, F_INH, 0}, {"pulcc", 0x17, F_INH, 0},
    {"rola", 0x0D, F_INH, 0}, {"rora", 0x0E, F_INH, 0}, {"rol", 0x0D, MEM, 3},
    {"ror", 0x0E, MEM, 3},    {"rts", 0x43, F_INH, 0},  {"rti", 0x44, F_INH, 0},
    {"sbca", 0x03, ALU, 4},   {"suba", 0x04, ALU, 4},
    {"sta", 0xE0, F_ABS | F_NSP | F_NX | F_NY | IDX, 1},
    {"stx", 0x00, MEM, 3},    {"sty", 0x01, MEM, 3},    {"stsp", 0x02, MEM, 3},
    {"tfr", 0x00, 0, 5},      {"tsta", 0x09, F_INH, 0}, {"tst", 0x09, MEM, 3},
};

const int optabSize = static_cast<int>(sizeof optab / sizeof optab[0]);

}  // namespace mornasm
