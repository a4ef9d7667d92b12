/*
 * Maps each ControlKind to its lever count, header, file extension and dialog filter, and turns
 * ControlRows into file text and back. writeControlFile emits the header, eleven rows and the
 * closing marker. readControlFile skips the first line and fills rows by position through
 * readNumber. loadControlFile only adds reading the file within its size limit.
 */
#include "exercises/core/controlfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "exercises/core/hexparse.h"
#include "hwqlib/hwqlib.h"
#include "hwqlib/file/readfile.h"
#include "hwqlib/textlines.h"

// Flags, and any other value, fall to 25, which equals kMaxColumns.
int controlColumns(ControlKind kind) {
    switch (kind) {
        case ControlKind::Alu: return 13;
        case ControlKind::Memory: return 14;
        default: return 25;
    }
}

const char* controlHeader(ControlKind kind) {
    // The flags page writes the memory page's header.
    return kind == ControlKind::Alu ? "## Zentrabix - Datapath with ALU, Version 3"
                                    : "## Zentrabix - Datapath with memory, Version 3";
}

const char* controlExtension(ControlKind kind) {
    switch (kind) {
        case ControlKind::Alu: return "vq1";
        case ControlKind::Memory: return "vq2";
        default: return "vq3";
    }
}

const char* controlWildcard(ControlKind kind) {
    switch (kind) {
        case ControlKind::Alu: return "TAVRO datapath with ALU (*.vq1)|*.vq1";
        case ControlKind::Memory: return "TAVRO datapath with memory (*.vq2)|*.vq2";
        default: return "TAVRO datapath with flags (*.vq3)|*.vq3";
    }
}

std::string writeControlFile(ControlKind kind, const ControlRows& rows) {
    const int columns = controlColumns(kind);
    std::string out = controlHeader(kind);
    out += '\n';
    for (int r = 0; r < kControlRows; ++r) {
        out += std::to_string(sourceValueForFile(rows.source[r]));
        // Only the page's own columns are written, e.g. 13 levers for the ALU page, although each
        // row holds 25.
        for (int c = 0; c < columns; ++c) out += rows.lever[r][c] ? ",1" : ",0";
        out += '\n';
    }
    out += "##<\n";
    return out;
}

namespace {

// One decimal number as %d reads it, with blanks before it; false (and i
// unchanged) when there is none or it lies outside a 32-bit pattern.
bool readNumber(const std::string& line, size_t& i, int64_t& value) {
    size_t j = i;
    while (j < line.size() && isAsciiSpace(line[j])) ++j;
    bool negative = false;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) {
        negative = line[j] == '-';
        ++j;
    }
    const size_t start = j;
    int64_t v = 0;
    for (; j < line.size() && line[j] >= '0' && line[j] <= '9'; ++j) {
        v = v * 10 + (line[j] - '0');
        // Checked after each digit, so a long digit string stops before int64 can overflow.
        if (v > 0xFFFFFFFFll) return false;
    }
    if (j == start) return false;
    if (negative) v = -v;
    // The accepted range is -2147483648 to 4294967295: "-2147483649" fails, "4294967295" passes.
    if (v < -2147483648ll) return false;
    value = v;
    i = j;
    return true;
}

}  // namespace

void readControlFile(const std::string& text, int columns, ControlRows& rows) {
    // Clamped so c never indexes past a row's 25 lever slots.
    if (columns > kMaxColumns) columns = kMaxColumns;
    std::istringstream in(text);
    std::string line;
    if (!ReadTextLine(in, line)) return;  // the header, whatever it says
    for (int r = 0; r < kControlRows && ReadTextLine(in, line); ++r) {
        size_t i = 0;
        int64_t n = 0;
        if (!readNumber(line, i, n)) continue;  // no number: the row stays as it was
        // Negative numbers wrap in the cast: "-1" becomes 0xFFFFFFFF, and "10" becomes 0x0A.
        rows.source[r] = hexText(static_cast<uint32_t>(n));
        for (int c = 0; c < columns; ++c) {
            // The comma must follow the previous number directly; blanks are allowed only after
            // it. Columns the line does not reach keep their earlier state.
            if (i >= line.size() || line[i] != ',') break;
            size_t j = i + 1;
            int64_t v = 0;
            if (!readNumber(line, j, v)) break;
            rows.lever[r][c] = v != 0 ? 1 : 0;
            i = j;
        }
    }
}

bool loadControlFile(const std::string& path, int columns, ControlRows& rows) {
    std::string text;
    // A failed read returns before rows is touched.
    if (ReadRegularFile(path, kControlFileLimit, &text) != ReadStatus::Ok) return false;
    readControlFile(text, columns, rows);
    return true;
}
