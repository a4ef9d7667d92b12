/*
 * Stores labels and other symbols in records allocated kSymBlock at a time. Each record is chained
 * into one of 256 buckets by the byte sum of its name, in creation order, and that order is what
 * symwrite prints. An open-addressing index over the same records answers getsym and putsym;
 * nothing is ever removed from either structure. Names are cut to kMaxSymLen symbol characters and
 * folded to upper case unless case sensitivity is on. In passes before 2, defsym only records
 * definitions and duplicates; in pass 2 it reports multiple definitions and value changes as phase
 * errors through Error.
 */
#include "assembler/symtab.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "assembler/asm_state.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"

namespace mornasm {

namespace {

char fold(char c) {
    if (!g.O_symbol_case_sensitive && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}

// The stored form of a name: its symbol characters, folded.
std::string keyOf(const char* name) {
    std::string k;
    // The key ends at the first non-symbol character, so "loop:" and "LOOP" share the key "LOOP"
    // when case is folded.
    for (const char* p = name; isSymChar(*p) && k.size() < kMaxSymLen; ++p) k += fold(*p);
    return k;
}

unsigned bucketOf(const std::string& key) {
    unsigned sum = 0;
    // For example, "AB" goes to bucket (65 + 66) & 0xFF = 131.
    for (char c : key) sum += static_cast<unsigned char>(c);
    return sum & 0xFF;
}

size_t hashOf(const std::string& key) {
    size_t h = 1469598103934665603ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

Symbol** slotFor(const std::string& key) {
    size_t mask = g.symtab.index.size() - 1;
    // Linear probing from the hash, masked because the index size is a power of two. It returns
    // either the slot holding the key or the first empty one. The loop ends because putsym keeps
    // the index at most half full.
    for (size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
        Symbol* s = g.symtab.index[i];
        if (s == nullptr || s->name == key) return &g.symtab.index[i];
    }
}

void growIndex() {
    // The first index has 1024 slots, and each growth doubles it; every record is re-placed
    // because slots depend on the mask.
    std::vector<Symbol*> old(g.symtab.index.size() ? g.symtab.index.size() * 2 : 1024, nullptr);
    old.swap(g.symtab.index);
    for (Symbol* s : old)
        if (s) *slotFor(s->name) = s;
}

Symbol* find(const std::string& key) {
    // Before the first putsym the index is empty, and an empty key is never stored, so both return
    // nullptr without probing.
    if (g.symtab.index.empty() || key.empty()) return nullptr;
    return *slotFor(key);
}

}  // namespace

bool isSymStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isSymChar(char c) { return isSymStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '.'; }

// A name must start with a letter or '_'. At most kMaxSymLen characters are taken, and any further
// symbol characters stay at p. The name buffer needs kMaxSymLen + 1 bytes. On failure, p is left
// unmoved.
int valid_sym(const char*& p, char* name) {
    if (!isSymStart(*p)) return 0;
    int n = 0;
    while (n < kMaxSymLen && isSymChar(p[n])) ++n;
    // A byte with the high bit set inside the name spoils it.
    if (n < kMaxSymLen && static_cast<signed char>(p[n]) < 0) return 0;
    std::memcpy(name, p, static_cast<size_t>(n));
    name[n] = '\0';
    p += n;
    return 1;
}

int IsLabel(const char*& p, char* name) {
    if (!valid_sym(p, name)) return 0;
    if (*p == ':') ++p;
    return 1;
}

Symbol* getsym(const char* name) { return find(keyOf(name)); }

// A duplicate key goes through Error, which prints only in pass 2. A new block is allocated only
// when the last one is full, and up to kSymBlocks blocks are allowed.
Symbol* putsym(const char* name, int32_t value, int line, uint32_t flags, int32_t size) {
    std::string key = keyOf(name);
    if (key.empty()) return nullptr;
    if (find(key)) {
        Error("(F1024)");
        return nullptr;
    }
    if (g.symtab.blocks.empty() || g.symtab.used == kSymBlock) {
        if (static_cast<int>(g.symtab.blocks.size()) == kSymBlocks) {
            std::fprintf(g.out, "(F1010) Symbol table overflow\nTerminated due to fatal error(s)\n");
            std::fflush(g.out);
            // Status 255 sets this table overflow apart from vpFatal's 1.
            g.abortStatus = 255;
            g.Line_Done = 1;
            return nullptr;
        }
        g.symtab.blocks.emplace_back(new Symbol[kSymBlock]);
        g.symtab.used = 0;
    }
    Symbol* s = &g.symtab.blocks.back()[g.symtab.used++];
    s->name = key;
    s->value = value;
    s->line = line;
    s->flags = flags;
    s->size = size;
    unsigned b = bucketOf(key);
    if (g.symtab.bucketTail[b])
        g.symtab.bucketTail[b]->next = s;
    else
        g.symtab.bucketHead[b] = s;
    g.symtab.bucketTail[b] = s;
    // The index grows before the insert whenever it would pass half full: with 1024 slots the
    // 512th symbol fits, and the 513th doubles the index to 2048.
    if ((g.symtab.count + 1) * 2 > g.symtab.index.size()) growIndex();
    *slotFor(key) = s;
    ++g.symtab.count;
    return s;
}

Symbol* lookup(const char*& p) {
    char name[kMaxSymLen + 1];
    if (!valid_sym(p, name)) return nullptr;
    Symbol* s = getsym(name);
    if (!s) s = putsym(name, 0, 0, S_UNDEFINED, 0);
    return s;
}

void defsym(const char* name, int32_t value, int checked) {
    Symbol* s = getsym(name);
    if (!s) s = putsym(name, 0, 0, S_UNDEFINED, 0);
    if (!s) return;
    // Before pass 2, only the first definition sets value and line. A second one replaces all
    // flags with S_MULTIPLE, and that mark then stays.
    if (g.Pass < 2) {
        if (s->flags & S_MULTIPLE) return;
        if (s->flags & S_UNDEFINED) {
            s->flags = (s->flags & ~S_UNDEFINED) | S_DEFINED;
            s->value = value;
            s->line = g.Line_no;
        } else if (s->flags & S_DEFINED) {
            s->flags = S_MULTIPLE;
        }
        return;
    }
    if (s->line == 0) s->line = g.Line_no;
    if (s->flags & S_MULTIPLE) {
        Error("Multiple definition");
        return;
    }
    // A label that a conditional named before its line was made undefined
    // again before this pass; its own line defines it, as in pass 1.
    if (s->flags & S_UNDEFINED) {
        s->flags = (s->flags & ~S_UNDEFINED) | S_DEFINED;
        s->line = g.Line_no;
    }
    // EQU values are left alone. For other symbols, a value that differs from the earlier pass is
    // reported only when checked is set, but it is stored either way.
    if (!(s->flags & S_EQU) && s->value != value) {
        if (checked) {
            g.phase_error = 1;
            Error("Phase error between passes");
        }
        s->value = value;
    }
}

Symbol* refsym(const char* name, bool& forward) {
    const char* p = name;
    Symbol* s = lookup(p);
    forward = false;
    if (!s) return nullptr;
    // S_FORWARD and fwdLine are set only when the flags are exactly S_UNDEFINED, so the first
    // forward reference's line is kept.
    if (g.Pass < 2) {
        if (s->flags == S_UNDEFINED) {
            s->flags |= S_FORWARD;
            s->fwdLine = g.Line_no;
        }
        forward = (s->flags & S_UNDEFINED) != 0;
    } else {
        // In pass 2, a use counts as forward also when the definition's line lies below the
        // current line.
        forward = (s->flags & S_UNDEFINED) != 0 || s->line > g.Line_no;
        // Only the first early use of an EQU records the value it saw.
        if ((s->flags & S_EQU) && s->line > g.Line_no && !s->usedEarly) {
            s->usedEarly = true;
            s->usedValue = s->value;
        }
    }
    return s;
}

int IsDefinedSymbol(const char* name) {
    Symbol* s = getsym(name);
    // An unknown name becomes a preprocessor record, undefined, with size -1.
    if (!s) s = putsym(name, 0, g.Line_no, S_PREPROC | S_UNDEFINED, -1);
    if (!s) {
        // "Bad preproc" is raised only while g.abortStatus is negative.
        if (g.abortStatus < 0) Error("Bad preproc");
        return 0;
    }
    return (s->flags & S_DEFINED) ? 1 : 0;
}

void prep_undefine() {
    // Unused slots of the last block have flags 0 and are unaffected. Preprocessor symbols lose
    // their definition but keep their value.
    for (auto& block : g.symtab.blocks)
        for (int i = 0; i < kSymBlock; ++i)
            if (block[i].flags & S_PREPROC) block[i].flags = S_PREPROC | S_UNDEFINED;
}

void symwrite() {
    if (!g.O_symtab || g.symtab.count == 0) return;
    // The symbol list goes to the listing when one is open, otherwise to g.out; the two headers
    // differ only in spacing.
    FILE* f = (g.O_list && g.of.lst) ? g.of.lst : g.out;
    if (f == g.of.lst)
        std::fputs("\n--\tSYMBOL TABLE:\n--\tVALUE\tSYMBOL \n", f);
    else
        std::fputs("\n--\tSYMBOL TABLE:\n--\tVALUE   \tSYMBOL \n", f);
    // Symbols come out in bucket order and, within a bucket, in creation order, so the list is not
    // alphabetical.
    for (int b = 0; b < 256; ++b)
        for (Symbol* s = g.symtab.bucketHead[b]; s; s = s->next)
            std::fprintf(f, "\t%4.4X\t%s\n", static_cast<unsigned>(s->value), s->name.c_str());
}

}  // namespace mornasm
