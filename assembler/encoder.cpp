/*
 * Turns the mnemonic and operand field of one TAVRO source line into bytes. TAVRO_getmnem finds
 * the optab entry at g.Col_Ptr and moves past it. Parse_Operand sorts the operand into one
 * addressing form. CodeLine then picks the opcode from the entry's class and that form's nibble in
 * formCodes, or from pairCodes for TFR and EXG, and emits it and any operand byte through
 * do_reloc_cmd. All steps share the cursor g.Col_Ptr, so CodeLine expects it to sit just behind
 * the mnemonic.
 */
#include "assembler/encoder.h"

#include "assembler/asm_state.h"
#include "assembler/expr.h"
#include "hwqlib/hwqlib.h"
#include "assembler/optab.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"

namespace mornasm {

namespace {

// One row per addressing form: the nibble each instruction class combines with its base, and
// whether one operand byte follows the opcode.
struct FormCode {
    uint32_t form;
    uint8_t class1;  // low nibble, class 1
    uint8_t class3;  // high nibble, class 3 (0: not allowed)
    uint8_t class4;  // high nibble, class 4
    uint8_t class7;  // high nibble, class 7
    bool operandByte;
};

const FormCode formCodes[] = {
    {F_IMM, 0x0, 0x00, 0x90, 0x00, true}, {F_ABS, 0x1, 0x30, 0xA0, 0x00, true}, {F_NSP, 0x2, 0x40, 0xB0, 0xD0, true},
    {F_NX, 0x3, 0x50, 0xC0, 0xC0, true},  {F_AX, 0x4, 0x60, 0x00, 0x00, false}, {F_XINC, 0x5, 0, 0, 0, false},
    {F_XDEC, 0x6, 0, 0, 0, false},        {F_INCX, 0x7, 0, 0, 0, false},        {F_DECX, 0x8, 0, 0, 0, false},
    {F_NY, 0x9, 0x70, 0xD0, 0xC0, true},  {F_AY, 0xA, 0x80, 0x00, 0x00, false}, {F_YINC, 0xB, 0, 0, 0, false},
    {F_YDEC, 0xC, 0, 0, 0, false},        {F_INCY, 0xD, 0, 0, 0, false},        {F_DECY, 0xE, 0, 0, 0, false},
};

const FormCode* formCode(uint32_t form) {
    for (const FormCode& f : formCodes)
        if (f.form == form) return &f;
    return nullptr;
}

struct PairCode {
    int first, second;
    uint8_t tfr, exg;
};

// For TFR the pair is ordered; both orders of a pair share one EXG code, e.g. X,Y and Y,X both
// give 0xAF.
const PairCode pairCodes[] = {
    {T_REG_A, T_REG_CC, 0x18, 0x9F}, {T_REG_CC, T_REG_A, 0x19, 0x9F}, {T_REG_X, T_REG_Y, 0x1A, 0xAF},
    {T_REG_Y, T_REG_X, 0x1B, 0xAF},  {T_REG_X, T_REG_SP, 0x1C, 0xBF}, {T_REG_SP, T_REG_X, 0x1D, 0xBF},
    {T_REG_Y, T_REG_SP, 0x1E, 0xCF}, {T_REG_SP, T_REG_Y, 0x1F, 0xCF},
};

// First list entry of each initial letter a..z; -1 for none.
struct LetterIndex {
    int first[26];
    LetterIndex() {
        for (int& f : first) f = -1;
        // Walking backwards leaves the lowest index of each initial in first[]. The lookup stops
        // at the first entry with another initial, so same-initial entries are found only if they
        // follow that index without a gap.
        for (int i = optabSize - 1; i >= 0; --i) first[optab[i].name[0] - 'a'] = i;
    }
};

const LetterIndex letterIndex;

bool endsField(char c) { return c == '\0' || isblanc(c); }

bool isRegister(int tk) { return tk >= T_REG_A && tk <= T_REG_SP; }

// "X" or "Y" by gettoken(1) at g.Col_Ptr: 'X', 'Y' or 0.
char indexRegister() {
    // Col_Ptr goes back unless X or Y was read, so the caller can report or try another reading.
    const char* save = g.Col_Ptr;
    int tk = gettoken(1);
    if (tk == T_REG_X) return 'X';
    if (tk == T_REG_Y) return 'Y';
    g.Col_Ptr = save;
    return 0;
}

}  // namespace

int TAVRO_getmnem(Mnemonic& m) {
    const char* p = g.Col_Ptr;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return 0;
    int i = letterIndex.first[c - 'a'];
    if (i < 0) return 0;
    for (; i < optabSize && optab[i].name[0] == c; ++i) {
        const char* name = optab[i].name + 1;
        const char* q = p + 1;
        // Only the source character is folded, so an optab name stored in lowercase matches any
        // mix of cases.
        while (*name && (*q == *name || *q == *name - 'a' + 'A')) {
            ++name;
            ++q;
        }
        // The name must also end the field, so a longer word is never taken as a shorter mnemonic
        // that is its prefix.
        if (*name == '\0' && endsField(*q)) {
            g.Col_Ptr = q;
            m.base = optab[i].base;
            m.mask = optab[i].mask;
            m.cls = optab[i].cls;
            return 1;
        }
    }
    return 0;
}

int Parse_Operand(Operand& op) {
    while (*g.Col_Ptr == ' ' || *g.Col_Ptr == '\t') ++g.Col_Ptr;
    op = Operand();
    // '#' selects the immediate form; with report 1, ppexpr reports syntax errors itself.
    if (*g.Col_Ptr == '#') {
        ++g.Col_Ptr;
        if (ppexpr(op, 1)) return 1;
        op.form = F_IMM;
    } else {
        const char* start = g.Col_Ptr;
        // Tried quietly first: 'A,X' fails the check as a reserved word and is re-read from start
        // below.
        if (ppexpr(op, 0) == 0) {
            op.form = F_ABS;
            // ppexpr leaves Col_Ptr on the comma that ended the expression, so ',X', ',Y' or ',SP'
            // selects an offset-indexed form.
            if (*g.Col_Ptr == ',') {
                ++g.Col_Ptr;
                int tk = gettoken(1);
                if (tk == T_REG_Y)
                    op.form = F_NY;
                else if (tk == T_REG_SP)
                    op.form = F_NSP;
                else if (tk == T_REG_X)
                    op.form = F_NX;
                else
                    return 1;
            }
        } else if (*start != ',') {
            g.Col_Ptr = start;
            if (gettoken(1) != T_REG_A || *g.Col_Ptr != ',') return 1;
            ++g.Col_Ptr;
            char r = indexRegister();
            if (!r) return 1;
            op.form = r == 'X' ? F_AX : F_AY;
        } else {
            // With no offset, ',-X' and ',+Y' are the pre forms and ',X+' and ',Y-' the post
            // forms.
            g.Col_Ptr = start + 1;
            char sign = *g.Col_Ptr;
            if (sign == '-' || sign == '+') {
                ++g.Col_Ptr;
                char r = indexRegister();
                if (!r) return 1;
                op.form = sign == '-' ? (r == 'X' ? F_DECX : F_DECY) : (r == 'X' ? F_INCX : F_INCY);
            } else {
                char r = indexRegister();
                if (!r) return 1;
                char post = *g.Col_Ptr;
                if (post != '-' && post != '+') return 1;
                ++g.Col_Ptr;
                op.form = post == '-' ? (r == 'X' ? F_XDEC : F_YDEC) : (r == 'X' ? F_XINC : F_YINC);
            }
        }
    }
    // Leftovers before the blank or end make a syntax error, e.g. ',X++'.
    return endsField(*g.Col_Ptr) ? 0 : 1;
}

int ParseReglist(int& first, int& second) {
    first = gettoken(1);
    if (!isRegister(first) || *g.Col_Ptr != ',') return 0;
    ++g.Col_Ptr;
    second = gettoken(1);
    return isRegister(second) ? 1 : 0;
}

void do_reloc_cmd(const Operand& op, RelocKind kind) {
    if (kind == R_DISPLACEMENT) {
        // Labels may still be unknown before pass 2, so a zero byte only keeps the length.
        if (g.Pass != 2) {
            ebyte(0);
            return;
        }
        // Measured from g.LC + 1. Example: target 0x110 with g.LC 0x101 gives 0x0E. Target 0x80
        // gives -130, which is reported and emitted as 0x7E.
        int32_t d = static_cast<int32_t>(static_cast<uint32_t>(op.value) - (g.LC + 1));
        if (d < -128 || d > 127) vpError("Displacement (0x%X) is out of range", static_cast<unsigned>(d));
        ebyte(static_cast<unsigned char>(d & 0xFF));
        return;
    }
    // -256..255 covers both signed and unsigned bytes. Example: -1 gives 0xFF; 300 is reported and
    // gives 0x2C.
    if (op.value < -256 || op.value > 255) vpError("Value (0x%X) is truncated", static_cast<unsigned>(op.value));
    ebyte(static_cast<unsigned char>(op.value & 0xFF));
}

int CodeLine(const Mnemonic& m) {
    Operand op;
    switch (m.cls) {
        case CL_INHERENT: ebyte(m.base); return 1;
        case CL_BRANCH:
            if (Parse_Operand(op)) {
                Error("Bad operand syntax");
                return -1;
            }
            // Branches accept only a plain address; immediate and indexed forms are refused.
            if (op.form != F_ABS) {
                Error("Illegal addressing mode");
                return -1;
            }
            ebyte(m.base);
            do_reloc_cmd(op, R_DISPLACEMENT);
            return 1;
        case CL_TFR:
        case CL_EXG: {
            int a, b;
            if (!ParseReglist(a, b)) {
                Error("Bad register pair");
                return -1;
            }
            for (const PairCode& pc : pairCodes)
                if (pc.first == a && pc.second == b) {
                    ebyte(m.cls == CL_TFR ? pc.tfr : pc.exg);
                    return 1;
                }
            Error("Illegal register combination");
            return -1;
        }
        default: break;
    }
    if (Parse_Operand(op)) {
        Error("Syntax Error");
        return -1;
    }
    const FormCode* fc = formCode(op.form);
    // The form needs a row in formCodes and its bit in the mnemonic's mask.
    if (!fc || !(op.form & m.mask)) {
        Error("Illegal Addressing Mode");
        return -1;
    }
    uint8_t opcode;
    switch (m.cls) {
        // Class 1 puts the form in the low nibble and the other classes in the high nibble.
        // Example: CL_ALU with F_NX gives 0xC0 | base.
        case CL_LOW_NIBBLE: opcode = m.base | fc->class1; break;
        case CL_MEMORY: opcode = fc->class3 | m.base; break;
        case CL_ALU: opcode = fc->class4 | m.base; break;
        default: opcode = fc->class7 | m.base; break;  // CL_LEA
    }
    ebyte(opcode);
    // Only immediate, absolute and the offset-indexed forms add a byte; the other forms are the
    // opcode alone.
    if (fc->operandByte) do_reloc_cmd(op, R_BYTE);
    return 1;
}

}  // namespace mornasm
