// The listing (-L): one row per listed source line, its code bytes in six
// columns and continuation rows for the rest.
#include <algorithm>
#include <cstring>

#include "assembler/asm_state.h"
#include "assembler/outfiles.h"

namespace mornasm {

namespace {

// Prints one row's six code cells, starting at Code[from], three characters each; indexes at or
// past kept print blanks so the line number column stays aligned, e.g. kept 8 and from 6 print two
// bytes and four blank cells.
void codeColumns(FILE* f, int from, int kept) {
    for (int i = from; i < from + 6; ++i) {
        if (i < kept)
            std::fprintf(f, " %2.2X", g.Code[i]);
        else
            std::fputs("   ", f);
    }
}

}  // namespace

void writeListingHeader() {
    if (!g.of.lst) return;
    std::fprintf(g.of.lst, "%s - %s Absolute crossassembler, Version %s", "Mornasm", "TAVRO", "1.2");
    std::fputs("\n", g.of.lst);
    std::fprintf(g.of.lst, "\nFile: %s\n", g.of.List_name.c_str());
}

void as_write_listline() {
    FILE* f = g.of.lst;
    if (!f || !g.O_list) return;
    if (g.skipping && !g.forceList) return;  // inside a skipped conditional part
    // ebyte counts every emitted byte in code_i but stores only the first kCodeKept in Code, so
    // the listing shows at most that many.
    int kept = std::min(g.code_i, kCodeKept);
    // An EQU line shows the low byte of its value, and 18 blanks take the place of the six code
    // cells.
    if (g.IsEquDirective) {
        std::fprintf(f, "%2.2X%18s", static_cast<unsigned>(g.equValue) & 0xFF, "");
    } else {
        if (g.pending_listLC)
            std::fprintf(f, "%2.2X", g.listLC & 0xFF);
        else
            std::fputs("  ", f);
        codeColumns(f, 0, kept);
    }
    std::fprintf(f, " %4.1d.", g.Line_no);
    const char* text = g.Line.c_str();
    size_t n = std::strlen(text);
    std::fputc(' ', f);
    std::fwrite(text, 1, n, f);
    if (n == 0 || text[n - 1] != '\n') std::fputc('\n', f);
    // Bytes past the sixth go on continuation rows of six each, with no line number or source
    // text.
    for (int from = 6; from < kept; from += 6) {
        std::fputs("    ", f);
        codeColumns(f, from, kept);
        std::fputc('\n', f);
    }
    // The source file's name follows the first row written, only once per run.
    if (!g.of.fileLineWritten) {
        g.of.fileLineWritten = true;
        std::fprintf(f, "---- File: \"%s\"\n", g.src.name.c_str());
    }
}

}  // namespace mornasm
