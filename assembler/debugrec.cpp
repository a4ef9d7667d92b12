/*
 * Turns ".stab" lines into source-level debug records in g.of.dbg, written only in pass 2 with
 * symbolic debugging on and a debug file open. stabLine reads the kind word after ".stab" and its
 * argument, and writes one record for each kind. Through continueRun it notes whether the line
 * continues and whether the continuation lines are copied. stabContinuation handles those lines,
 * and stabCheckEnd reports a run still open when the file ends.
 */
#include "assembler/debugrec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assembler/asm_state.h"
#include "assembler/expr.h"
#include "hwqlib/hwqlib.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

namespace {

// The module and segment names are never set in this dialect.
const char* const kModule = "";
const char* const kSegment = "";

bool writing() { return g.Pass == 2 && g.O_symdebug && g.of.dbg; }

// The line without its line end.
std::string chomp(const char* s) {
    std::string t(s);
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
}

// Splits at ':' into exactly maxFields fields: the last keeps any further colons and missing ones
// are empty; e.g. "a:b" with 4 gives a, b, "", "" and "a:b:c:d:e" gives a, b, c, "d:e".
std::vector<std::string> splitFields(const std::string& s, size_t maxFields) {
    std::vector<std::string> f;
    size_t i = 0;
    while (f.size() + 1 < maxFields) {
        size_t j = s.find(':', i);
        if (j == std::string::npos) break;
        f.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    f.push_back(s.substr(i));
    while (f.size() < maxFields) f.emplace_back();
    return f;
}

// Requires an optional leading minus followed by at least one digit, so "-" alone and the empty
// string are refused.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// An unknown symbol or an empty name gives 0 with found false; the value is taken as 32 bits
// unsigned, so it prints in eight hex digits.
unsigned long long symbolValue(const std::string& name, bool& found) {
    Symbol* s = getsym(name.c_str());
    found = s != nullptr && !name.empty();
    return found ? static_cast<uint32_t>(s->value) : 0;
}

void continueRun(bool copy) {
    // stabContinue marks that the next line continues this one; stabCopy stays on only when
    // copying was asked for and the line does continue.
    g.stabContinue = line_divided(g.Line_Ptr);
    g.stabCopy = copy && g.stabContinue;
}

// Fields 0 to 3 print as a name and three decimal numbers, and fields 4 to 6 name symbols whose
// values are printed. The last value is printed less one, masked to 32 bits: e.g. 0x1200 prints as
// 000011FF, and a missing symbol gives 0, which prints as FFFFFFFF after its warning.
void stabFunc(const std::string& rest) {
    std::vector<std::string> f = splitFields(rest, 7);
    bool f1, f2, f3;
    unsigned long long v1 = symbolValue(f[4], f1), v2 = symbolValue(f[5], f2), v3 = symbolValue(f[6], f3);
    if (!f1 || !f2 || !f3) {
        const std::string& missing = !f1 ? f[4] : !f2 ? f[5] : f[6];
        vpWarning("Debug label '%s' is missing", missing.c_str());
    }
    if (writing())
        std::fprintf(g.of.dbg, "SY:C:f:%s:%s:%s:%d:%d:%d:%8.8llX:%8.8llX:%8.8llX\n", kModule, kSegment, f[0].c_str(),
                     std::atoi(f[1].c_str()), std::atoi(f[2].c_str()), std::atoi(f[3].c_str()), v1, v2,
                     (v3 - 1) & 0xFFFFFFFFull);
}

void stabSym(const std::string& arg) {
    if (arg.empty()) return;
    char kind = arg[0];
    // The argument is a kind letter and one separator, and rest starts after both; e.g. "V:x:..."
    // gives "x:...".
    std::string rest = arg.size() > 2 ? arg.substr(2) : std::string();  // letter, separator
    if (kind == 'L') {
        std::vector<std::string> f = splitFields(rest, 5);
        if (writing())
            std::fprintf(g.of.dbg, "SY:C:S:L:%s:%s:%s:%s:%s:%d:%s\n", kModule, kSegment, f[0].c_str(), f[1].c_str(),
                         f[2].c_str(), std::atoi(f[3].c_str()), f[4].c_str());
    } else if (kind == 'V') {
        std::vector<std::string> f = splitFields(rest, 4);
        if (!isNumber(f[2])) Warning("Warning: Bad line number in symdebug info");
        if (writing())
            std::fprintf(g.of.dbg, "SY:C:S:%c:%s:%s:%s:%s:%d:%s\n", kind, kModule, kSegment, f[0].c_str(), f[1].c_str(),
                         std::atoi(f[2].c_str()), f[3].c_str());
    } else if (kind == 'v') {
        std::vector<std::string> f = splitFields(rest, 4);
        bool found;
        unsigned long long v = symbolValue(f[1], found);
        if (!found) vpWarning("Symbol '%s:%s' is missing", f[0].c_str(), f[1].c_str());
        if (writing())
            std::fprintf(g.of.dbg, "SY:C:S:%c:%s:%s:%s:%s:%8.8llX:%d:%s\n", kind, kModule, kSegment, f[0].c_str(),
                         f[1].c_str(), v, std::atoi(f[2].c_str()), f[3].c_str());
    }
}

}  // namespace

void stabLine() {
    // Only pass 2 with -g reads the line; otherwise it and its continuations
    // are skipped without a message.
    if (!writing()) {
        continueRun(false);
        return;
    }
    const char* line = g.Line_Ptr;
    // Skips the five characters of ".stab" and then one separator, unless the line ends there.
    const char* p = line + 5;
    if (*p != '\0') ++p;  // the separator
    const char* k = p;
    while ((*k >= 'a' && *k <= 'z') || (*k >= 'A' && *k <= 'Z')) ++k;
    std::string kind(p, static_cast<size_t>(k - p));
    const char* argp = k;
    while (*argp == ' ' || *argp == '\t') ++argp;
    std::string arg = chomp(argp);
    bool copy = false;

    if (kind == "init") {
        // An init entry forgets the file name from an earlier "file" entry.
        g.stabFile.clear();
    } else if (kind == "dir" || kind == "file") {
        char buf[512];
        // The dir and file entries take a quoted value into a 512-byte buffer and only store it;
        // they write no record.
        copyquotedopt(buf, sizeof buf, argp);
        (kind == "dir" ? g.stabDir : g.stabFile) = buf;
    } else if (kind == "stmt" || kind == "expr" || kind == "exec") {
        int number = std::atoi(arg.c_str());
        const char* comma = std::strchr(argp, ',');
        // Statement records carry the number, the value of an expression after a comma (0 without
        // one) and the location counter in hex.
        int32_t v = comma ? evalexp(comma + 1, 0, column(comma + 1)) : 0;
        if (writing())
            std::fprintf(g.of.dbg, "SY:C:X:%s:%d:%d:%s:%X\n", kModule, number, v, kSegment,
                         static_cast<unsigned>(g.LC));
    } else if (kind == "func") {
        stabFunc(arg);
    } else if (kind == "type") {
        std::string t = std::string(kModule) + ":" + argp;
        if (t.empty() || t.back() != '\n') t += '\n';
        bool divided = line_divided(t.c_str());
        if (writing()) std::fprintf(g.of.dbg, divided ? "ST:%s" : "ST:%s\n", t.c_str());
        // Type and sym entries have their continuation lines copied to the debug file as they
        // stand.
        copy = true;
    } else if (kind == "sym") {
        stabSym(arg);
        copy = true;
    } else {
        Warning("Unrecognized '.stab'-entry");
    }
    continueRun(copy);
}

void stabContinuation() {
    // A continuation line is copied as it is, with a newline added when it has none, and the run
    // goes on while lines keep continuing.
    if (g.stabCopy && writing()) {
        std::fputs(g.Line_Ptr, g.of.dbg);
        size_t n = std::strlen(g.Line_Ptr);
        if (n == 0 || g.Line_Ptr[n - 1] != '\n') std::fputc('\n', g.of.dbg);
    }
    continueRun(g.stabCopy != 0);
}

// A run still open when the file ends is reported once and then cleared.
void stabCheckEnd() {
    if (!g.stabContinue) return;
    g.stabContinue = 0;
    g.LineError = 0;
    Error("Read Error: Possibly last line continuation");
}

}  // namespace mornasm
