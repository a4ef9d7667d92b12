/*
 * Runs the assembler's #-conditionals on state shared through g. ifdepth counts open #if levels,
 * and skipping holds the depth whose untaken branch is being skipped (0 while assembling).
 * ifsatisfied records, per depth, whether a branch was taken (1) or #else was seen (2).
 * is_conditional_macro_directive recognises the word after '#', and DoCond splits the operands
 * into two words and dispatches. condReset runs at the start of each pass and condCheckBalanced at
 * the end.
 */
#include "assembler/conditional.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "assembler/asm_state.h"
#include "assembler/expr.h"
#include "hwqlib/hwqlib.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

namespace {

struct CondWord {
    const char* word;
    int code;
};

// Words are matched in order by prefix and need a blank or the line end after them, so "ifdef" is
// never taken as "if" followed by "def".
const CondWord macro_pure[] = {
    {"if", C_IF},         {"else", C_ELSE},   {"endif", C_ENDIF}, {"elif", C_ELIF},
    {"define", C_DEFINE}, {"error", C_ERROR}, {"ifdef", C_IFDEF}, {"ifndef", C_IFNDEF},
};

// A word of the rest of the line with its column in the source line.
struct Word {
    std::string text;
    int column = 0;
    bool present() const { return !text.empty(); }
};

// Splits the rest of the line (at most 512 characters) into two words.
void splitWords(const char* rest, Word& w1, Word& w2) {
    // The words are taken from a bounded copy, while their columns are still counted against the
    // source line through rest's position.
    std::string copy(rest, strnlen(rest, 512));
    const char* base = copy.c_str();
    const char* p = skipblanc(base);
    const char* e = skipnonblanc(p);
    w1.text.assign(p, static_cast<size_t>(e - p));
    w1.column = column(rest) + static_cast<int>(p - base);
    p = skipblanc(e);
    e = skipnonblanc(p);
    w2.text.assign(p, static_cast<size_t>(e - p));
    w2.column = column(rest) + static_cast<int>(p - base);
}

// Depths beyond the nesting limit have no state (callers have ruled out 0).
bool hasState(int d) { return d < kMaxCondDepth; }

void condIf(int code, const Word& w1) {
    // The depth rises even past the limit and inside a skipped block, so that the matching #endif
    // still balances; only depths below the limit write ifsatisfied.
    int d = ++g.ifdepth;
    if (d >= kMaxCondDepth) {
        Error(code == C_IFNDEF ? "#ifndef too deeply nested" : "#if too deeply nested");
        return;
    }
    // Inside a skipped block a nested condition is not evaluated, and skipping stays at the outer
    // depth.
    if (g.skipping) return;
    g.ifsatisfied[d] = 0;
    bool cond;
    if (code == C_IF)
        cond = evalexp(w1.text.c_str(), 1, w1.column) != 0;
    else {
        cond = IsDefinedSymbol(w1.text.c_str()) != 0;
        if (code == C_IFNDEF) cond = !cond;
    }
    if (cond) {
        g.ifsatisfied[d] = 1;
    } else {
        g.forceList = 1;
        // Skipping takes this depth; e.g. a false #if at depth 2 sets skipping = 2, and only an
        // #elif, #else or #endif at depth 2 can end it.
        g.skipping = d;
    }
}

void condElif(const Word& w1) {
    int d = g.ifdepth;
    // When an outer level is being skipped (skipping below this depth), this directive is passed
    // over entirely.
    if (g.skipping && g.skipping < d) return;
    if (d == 0) {
        Error("#elif with no #if");
        return;
    }
    if (!hasState(d)) return;  // beyond the nesting limit: no state to change
    if (g.ifsatisfied[d] == 2) Error("#elif after #else");
    if (!IsDefinedSymbol(w1.text.c_str())) {
        if (!g.skipping) g.forceList = 1;
        g.skipping = d;
    } else if (g.ifsatisfied[d] != 0) {
        g.skipping = d;
    } else {
        g.skipping = 0;
        g.ifsatisfied[d] = 1;
    }
}

void condElse() {
    int d = g.ifdepth;
    if (g.skipping && g.skipping < d) return;
    if (d == 0) {
        Error("#else with no #if");
        return;
    }
    if (!hasState(d)) return;
    if (g.ifsatisfied[d] == 2) Error("#else after #else");
    // The #else branch runs only when no earlier branch of this depth was taken; marking the depth
    // 2 lets a second #else or a later #elif be reported.
    g.skipping = g.ifsatisfied[d] != 0 ? d : 0;
    g.ifsatisfied[d] = 2;
}

void condEndif() {
    // While skipping, an #endif only closes a level; leaving the depth that started the skip ends
    // it, e.g. skipping 2 with depth 2 going to 1 resumes assembly.
    if (g.skipping) {
        --g.ifdepth;
        if (g.ifdepth < g.skipping) g.skipping = 0;
        return;
    }
    if (g.ifdepth == 0) {
        Error("#endif with no #if");
        return;
    }
    --g.ifdepth;
}

void condDefine(const Word& w1, const Word& w2) {
    if (g.skipping) return;
    // A name with parentheses would be a macro with parameters; it is declined with a warning and
    // nothing is defined.
    if (w1.text.find_first_of("()") != std::string::npos) {
        Warning("Macro Expansions is NOT supported, 'define' igored");
        return;
    }
    const char* name = w1.text.c_str();
    bool defined = IsDefinedSymbol(name) != 0;
    Symbol* s = getsym(name);
    if (!s) return;  // "Bad preproc" was reported
    // A second word that starts with ';' is a comment, not a value.
    bool hasValue = w2.present() && w2.text[0] != ';';
    if (defined) {
        s->flags |= S_MULTIPLE;
    } else {
        s->flags = (s->flags & ~S_UNDEFINED) | S_PREPROC | S_DEFINED;
        s->line = g.Line_no;
        s->segment = "abs";
        if (hasValue) s->value = evalexp(w2.text.c_str(), 1, w2.column);
    }
    if ((s->flags & S_MULTIPLE) && s->line != g.Line_no)
        vpWarning("symbol '%s' previously defined at line %d", s->name.c_str(), s->line);
    // Redefining with a different value is an error; the same value only leaves the symbol marked
    // multiple.
    if (hasValue && defined) {
        int32_t v = evalexp(w2.text.c_str(), 1, w2.column);
        if (v != s->value) Errorf("symbol '%s' redefined at line %d", s->name.c_str(), g.Line_no);
    }
}

}  // namespace

void condReset() {
    g.ifdepth = 0;
    g.skipping = 0;
    std::memset(g.ifsatisfied, 0, sizeof g.ifsatisfied);
}

int is_conditional_macro_directive(const char*& p) {
    const char* q = p + 1;
    while (*q == ' ' || *q == '\t') ++q;
    for (const CondWord& w : macro_pure) {
        size_t n = std::strlen(w.word);
        if (strncasecmp(q, w.word, n) == 0 && (q[n] == '\0' || isblanc(q[n]))) {
            p = q + n;
            return w.code;
        }
    }
    return 0;
}

int DoCond(int code, const char* rest) {
    Word w1, w2;
    splitWords(rest, w1, w2);
    switch (code) {
        case C_IF:
        case C_IFDEF:
        case C_IFNDEF: condIf(code, w1); break;
        case C_ELIF: condElif(w1); break;
        case C_ELSE: condElse(); break;
        case C_ENDIF: condEndif(); break;
        case C_DEFINE: condDefine(w1, w2); break;
        case C_ERROR:
            if (!g.skipping) Error("Message Directive");
            break;
        default: break;
    }
    return 1;
}

int is_true_level() { return g.skipping == 0; }

void condCheckBalanced() {
    if (g.ifdepth == 0) return;
    g.LineError = 0;
    Error("#if with no #endif");
}

}  // namespace mornasm
