#include "assembler/lines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assembler/asm_state.h"
#include "assembler/conditional.h"
#include "assembler/debugrec.h"
#include "assembler/directives.h"
#include "assembler/encoder.h"
#include "hwqlib/hwqlib.h"
#include "hwqlib/textlines.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

namespace {

void clearLineState() {
    g.LineError = 0;
    g.Line_Done = 0;
    g.label = 0;
    g.IsEqu = 0;
    g.IsEquDirective = 0;
    g.pending_listLC = 0;
    g.forceList = 0;
    g.code_i = 0;
    g.instrClass = CL_NONE;
    g.lineIsInstruction = false;
    g.labelName.clear();
    g.labelText.clear();
}

// Blanks and control characters, not bytes with the high bit set.
bool isSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= 32 && c != '\0'; }

}  // namespace

void startReading() { g.atSourceStart = true; }

void rewindSource() {
    std::rewind(g.src.fp);
    startReading();
}

namespace {

// The next line into g.Line, its line end (LF, CRLF or a lone CR) as one LF.
// A byte-order mark before the first line is no part of it.
bool readLine() {
    std::string& line = g.Line;
    bool ended = false;
    if (!ReadTextLine(g.src.fp, line, &ended)) return false;
    if (g.atSourceStart) {
        g.atSourceStart = false;
        if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
            if (line.empty() && !ended) return false;  // the mark was all there was
        }
    }
    if (ended) line += '\n';
    return true;
}

}  // namespace

int as_read_line() {
    clearLineState();
    if (g.endFlag || !g.src.fp) return 0;
    if (!readLine()) {
        // Taken for the end, a failed read would pass for a short, clean
        // source and leave a load file of whatever came before it.
        if (std::ferror(g.src.fp)) vpFatal("Cannot read source fil '%s'", g.src.opened.c_str());
        return 0;
    }
    g.Line_Ptr = g.Col_Ptr = g.Line.c_str();
    ++g.Line_no;
    ++g.realline;
    ++g.listline;
    if (g.Line.size() > 4093) Warning("Source line is to long");
    return 1;
}

void assaline(int pass) {
    g.instrClass = CL_NONE;
    g.pending_listLC = 1;
    g.lineStartLC = g.LC;
    g.listLC = g.LC;
    const char* line = g.Line_Ptr;

    if (g.stabContinue) {
        stabContinuation();
        return;
    }
    const char* p = line;
    while (isSpaceOrControl(*p)) ++p;
    if (g.O_directive_style_pure && *p == '#') {
        if (int code = is_conditional_macro_directive(p)) {
            g.pending_listLC = 0;
            DoCond(code, p);
            g.Line_Done = 1;
            return;
        }
    }
    if (!is_true_level()) {
        g.pending_listLC = 0;
        g.Line_Done = 1;
        return;
    }
    if (line[0] == '\n' || line[0] == '\0' || line[0] == ';') {
        g.pending_listLC = 0;
        return;
    }
    if (std::strncmp(line, ".stab", 5) == 0) {
        stabLine();
        return;
    }

    const char* col = line;
    if (!isSpaceOrControl(line[0])) {
        char name[kMaxSymLen + 1];
        if (!IsLabel(col, name)) {
            Error("Illegal label");
            return;
        }
        g.label = 1;
        g.labelName = name;
        char text[kMaxSymLen + 2];
        copyLabel(text, sizeof text, line);
        g.labelText = text;
    }
    while (isSpaceOrControl(*col)) ++col;
    bool comment = *col == ';' || *col == '\0';
    g.Col_Ptr = col;

    if (pass == 0) {
        if (!comment && isPseudoEqu()) DoEqu();
        return;
    }

    Mnemonic mn;
    bool found = false;
    if (!comment && !PseudoOp()) {
        if (TAVRO_getmnem(mn))
            found = true;
        else
            Error("Illegal mnemonic");
    }
    if (g.abortStatus >= 0) return;
    if (found && mn.cls != CL_INHERENT) g.last_seen_label.clear();
    if (g.label && !g.IsEqu) {
        defsym(g.labelName.c_str(), static_cast<int32_t>(g.lineStartLC), 1);
        g.last_seen_label = g.labelText;
        g.lastLabelSize = 0;
    }
    // The label's own errors do not keep its instruction out: pass 1 placed it.
    if (found) {
        while (*g.Col_Ptr == ' ' || *g.Col_Ptr == '\t') ++g.Col_Ptr;
        g.instrClass = mn.cls;
        g.lineIsInstruction = true;
        CodeLine(mn);
        if (pass == 2) debugInstructionLine();
    }
}

}  // namespace mornasm
