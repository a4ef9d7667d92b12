/*
 * Recognises and runs the assembler's directives org, equ, rmb, fcb, fcs and end. PseudoOp looks
 * up the word at g.Col_Ptr in a table, moves past it and its blanks, and calls the handler. The
 * handler reads its operands from there and updates the location counter, the symbol table and the
 * output through g. isPseudoEqu only checks for equ and moves past it without running it. The data
 * directives define the line's label at the current location and add their byte count to that
 * label's size.
 */
#include "assembler/directives.h"

#include <strings.h>

#include <cstring>

#include "assembler/asm_state.h"
#include "assembler/encoder.h"
#include "assembler/expr.h"
#include "hwqlib/hwqlib.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

namespace {

struct Directive {
    const char* name;
    DirectiveCode code;
    void (*handler)();
};

const Directive pseudo_tavro[] = {
    {"org", D_ORG, DoOrg},
    {"equ", D_EQU, DoEqu},
    {"rmb", D_RMB, do_reserve_memory},
    {"fcb", D_FCB, do_define_data},
    {"fcs", D_FCS, do_define_characters},
    {"end", D_END, DoEnd},
};

// The directive named by the word at p, or nullptr; end is set behind the word.
const Directive* findDirective(const char* p, const char*& end) {
    char word[65];
    // The word is read up to 64 characters; when it does not end at a blank or the line end it is
    // longer, and no directive matches it.
    end = extractsizedtoblanc(word, p, 64);
    if (!isblanc(*end) && *end != '\0') return nullptr;  // longer than 64
    // Most words are mnemonics: their first letter alone rules them out.
    const char first = static_cast<char>(word[0] | 0x20);
    for (const Directive& d : pseudo_tavro)
        if (first == d.name[0] && strcasecmp(word, d.name) == 0) return &d;
    return nullptr;
}

void skipSpaces() {
    while (*g.Col_Ptr == ' ' || *g.Col_Ptr == '\t') ++g.Col_Ptr;
}

// FCB, RMB and FCS define their label at the start of their data.
void defineDataLabel() {
    // Also makes this label the one whose size the following data grows, with the running size
    // starting at 0.
    if (!g.label) return;
    defsym(g.labelName.c_str(), static_cast<int32_t>(g.LC), 1);
    g.IsEqu = 1;
    g.last_seen_label = g.labelText;
    g.lastLabelSize = 0;
}

// Records the running size of the label that started the data.
void registerSize(int32_t bytes) {
    // Data lines add to the size of the label last_seen_label names, e.g. fcb 1,2,3 and then fcb 4
    // give 4; only pass 2 stores the size in the symbol.
    if (g.last_seen_label.empty()) return;
    g.lastLabelSize += bytes;
    if (g.Pass != 2) return;
    // A name longer than kMaxSymLen is never looked up and counts as not found.
    Symbol* s = g.last_seen_label.size() <= kMaxSymLen ? getsym(g.last_seen_label.c_str()) : nullptr;
    if (!s) {
        if (g.label) Error("RegisterSymSize failed");
        return;
    }
    s->size = g.lastLabelSize;
    s->elemSize = 1;
}

}  // namespace

int PseudoOp() {
    const char* end;
    const Directive* d = findDirective(g.Col_Ptr, end);
    if (!d) return 0;
    g.Col_Ptr = end;
    skipSpaces();
    d->handler();
    return d->code;
}

int isPseudoEqu() {
    const char* end;
    const Directive* d = findDirective(g.Col_Ptr, end);
    if (!d || d->code != D_EQU) return 0;
    g.Col_Ptr = end;
    skipSpaces();
    return 1;
}

void DoOrg() {
    g.last_seen_label.clear();
    g.IsEqu = 1;
    Operand op;
    // A failed operand leaves the location counter unchanged.
    if (ppexpr(op, 1)) return;
    // The new address must be known on this pass, so a forward reference is refused and LC stays
    // put.
    if (op.forwardRefs) {
        Error("Forward reference");
        return;
    }
    // putout is called while LC still holds the old address; outrecinit then starts at the new
    // one.
    putout();
    g.LC = static_cast<uint32_t>(op.value);
    g.listLC = g.LC;
    // Only the first org's address is kept as firstOrg; later ones leave it unchanged.
    if (!g.orgSeen) {
        g.orgSeen = 1;
        g.firstOrg = g.LC;
    }
    outrecinit(g.LC);
    if (g.label) defsym(g.labelName.c_str(), op.value, 1);
}

void DoEqu() {
    g.IsEqu = 1;
    g.IsEquDirective = 1;
    g.equValue = 0;
    if (!g.label) {
        Error("No label for \"equ\"");
        return;
    }
    char name[kMaxSymLen + 1];
    // The label is read again from the start of the line, cut to kMaxSymLen characters.
    extractsizedname(name, g.Line_Ptr, kMaxSymLen);
    const char* operand = g.Col_Ptr;
    int col = column(operand);
    Symbol* s = getsym(name);
    // Pass 0, and pass 1 for a name not yet defined, evaluate and define the symbol; in pass 1 a
    // name already defined is marked multiple and keeps its first value.
    if (g.Pass == 0 || (g.Pass == 1 && (!s || (s->flags & S_UNDEFINED)))) {
        int32_t v = evalexp(operand, 0, col);
        if (g.abortStatus >= 0) return;
        if (!s) s = getsym(name);  // the operand may have created it
        if (!s) {
            putsym(name, v, g.Line_no, S_EQU | S_DEFINED, 0);
        } else if (s->flags & S_UNDEFINED) {
            s->flags = (s->flags & ~S_UNDEFINED) | S_EQU | S_DEFINED;
            s->value = v;
            s->line = g.Line_no;
        } else {
            s->flags |= S_MULTIPLE;
        }
        g.equValue = v;
        return;
    }
    if (g.Pass == 1) {
        s->flags |= S_MULTIPLE;
        g.equValue = s->value;
        return;
    }
    // Pass 2.
    int32_t v = evalexp(operand, 0, col);
    if (g.abortStatus >= 0) return;
    if (!s) s = getsym(name);
    if (!s) s = putsym(name, v, g.Line_no, S_EQU | S_DEFINED, 0);
    if (!s) return;
    if (s->flags & S_UNDEFINED) {
        s->flags = (s->flags & ~S_UNDEFINED) | S_EQU | S_DEFINED;
        s->line = g.Line_no;
    }
    // A phase error arises when the symbol was used before this, its defining line, with a value
    // other than the one it gets now; e.g. used as 0x10 but now equal to 0x12.
    bool stale = s->usedEarly && s->usedValue != v && s->line == g.Line_no;
    s->value = v;
    g.equValue = v;
    // A symbol also defined on another line is reported as defined before, and then no phase error
    // is raised.
    if ((s->flags & S_MULTIPLE) && s->line != g.Line_no) {
        Errorf("symbol '%s' previously defined at line %d", s->name.c_str(), s->line);
    } else if (stale) {
        g.phase_error = 1;
        Error("Phase error between passes");
    }
    if (s->flags & S_FORWARD) vpWarning("symbol '%s' is forward referenced from line %d", s->name.c_str(), s->fwdLine);
}

void DoEnd() {
    // The end directive takes a start symbol only in pass 2, when the first operand character is
    // above a blank; the first end that names a defined symbol fixes the entry address.
    if (g.Pass == 2 && static_cast<signed char>(*g.Col_Ptr) > 32) {
        char name[kMaxSymLen + 1];
        extractsizedname(name, g.Col_Ptr, kMaxSymLen);
        Symbol* s = getsym(name);
        if (!s || (s->flags & S_UNDEFINED) || !(s->flags & (S_DEFINED | S_MULTIPLE))) {
            vpWarning("start symbol '%s' is defined", name);
        } else if (!g.entrySet) {
            g.entrySet = 1;
            g.entryAddr = static_cast<uint32_t>(s->value);
        }
    }
    // endFlag is set on every pass, whether a symbol was named or not.
    g.endFlag = 1;
}

void do_define_data() {
    defineDataLabel();
    int32_t bytes = 0;
    // Each comma-separated operand becomes one byte through a relocation command, e.g. fcb 1,2,x
    // gives 3 bytes; a failed operand ends the list.
    for (;;) {
        Operand op;
        if (ppexpr(op, 1)) break;
        do_reloc_cmd(op, R_BYTE);
        ++bytes;
        char c = *g.Col_Ptr;
        if (c == ',') {
            ++g.Col_Ptr;
            continue;
        }
        // After the last operand only a blank or the line end may follow.
        if (c != '\0' && !isblanc(c)) Error("Bad delimiter");
        break;
    }
    registerSize(bytes);
}

void do_reserve_memory() {
    defineDataLabel();
    Operand op;
    if (ppexpr(op, 1)) return;
    if (static_cast<signed char>(*g.Col_Ptr) > 32) {
        Error("Bad constant delimiter");
        return;
    }
    // A zero or negative count is refused; otherwise the bytes are emitted as zeros, e.g. rmb 4
    // emits four zero bytes and adds 4 to the label's size.
    if (op.value <= 0) {
        Error("Undetermined size for reservation of storage");
        return;
    }
    emitZeros(static_cast<uint32_t>(op.value));
    registerSize(op.value);
}

void do_define_characters() {
    defineDataLabel();
    const char* p = g.Col_Ptr;
    if (*p != '"') {
        Error("Bad operand syntax");
        return;
    }
    ++p;
    int32_t bytes = 0;
    bool first = true;
    for (;; first = false) {
        char c = *p;
        if (c == '\0') {
            Error("Bad operand syntax");
            break;
        }
        if (c == '"' && !first) break;
        ++p;
        unsigned char b;
        // The escapes b, n, r and t give control bytes, a digit gives its own value 0 to 9, and
        // any other character stands for itself, e.g. \" gives a quote byte.
        if (c == '\\') {
            char e = *p;
            if (e == '\0') {
                Error("Bad operand syntax");
                break;
            }
            ++p;
            switch (e) {
                case 'b': b = 0x08; break;
                case 'n': b = 0x0A; break;
                case 'r': b = 0x0D; break;
                case 't': b = 0x09; break;
                default:
                    b = (e >= '0' && e <= '9') ? static_cast<unsigned char>(e - '0') : static_cast<unsigned char>(e);
            }
        } else {
            b = static_cast<unsigned char>(c);
            // A byte with the top bit set is still emitted, after the warning.
            if (b & 0x80) Warning("Illegal ASCII character");
        }
        ebyte(b);
        ++bytes;
    }
    // Col_Ptr is left at the closing quote, or at the line end or the bad escape after an error.
    g.Col_Ptr = p;
    registerSize(bytes);
}

}  // namespace mornasm
