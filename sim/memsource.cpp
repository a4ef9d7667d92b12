/*
 * Rewrites a memory-source line that starts with '#' into a short command in place.
 * convertTavroCommand drops the last newline, reads tokens with MemSourceReader, matches the
 * keyword as a case-insensitive prefix of four words taken in order, and writes "wm" with address
 * and value, "w" with a register letter and value, "car" or "cam" over the line. It returns 1 when
 * the line is handled, including some register forms left unchanged, and 0 otherwise.
 */
#include "sim/memsource.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "hwqlib/hwqlib.h"
#include "hwqlib/memsourcereader.h"

namespace {

constexpr size_t kMaxToken = kMemSourceMaxToken;
using Reader = MemSourceReader;

// The token is lowercased and compared with the lowercase word; a token longer than the word never
// matches.
bool isPrefixOf(const char* token, const char* word) {
    const size_t n = std::strlen(token);
    if (n > std::strlen(word)) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(token[i])) != word[i]) return false;
    return true;
}

enum Keyword { kSetMemory, kSetRegister, kClearRegisters, kClearMemory, kNone };
const char* const kWords[] = {"setmemory", "setregister", "clearallregisters", "clearallmemory"};

int hexOf(const char* token) { return hexToBin(reinterpret_cast<const unsigned char*>(token)); }

// Writes `text` over the line when it fits the capacity.
bool replace(char* line, size_t capacity, const char* text) {
    const size_t n = std::strlen(text);
    // The text needs room for its terminator; a text too long leaves the line untouched.
    if (n + 1 > capacity) return false;
    std::memcpy(line, text, n + 1);
    return true;
}

void removeLastNewline(char* line, size_t capacity) {
    const size_t len = strnlen(line, capacity);
    // Scans from the end so only the last newline goes, e.g. "ab\ncd" becomes "abcd", the tail
    // moving left one byte.
    for (size_t i = len; i-- > 0;) {
        if (line[i] == '\n') {
            std::memmove(line + i, line + i + 1, len - i - 1);
            line[len - 1] = 0;
            return;
        }
    }
}

}  // namespace

int convertTavroCommand(char* line, int* length, size_t capacity) {
    if (!line || capacity == 0) return 0;
    removeLastNewline(line, capacity);
    Reader r{line, line + capacity};
    r.skipSeparators();
    // Leading separators are skipped first; a line not starting with '#' after them is no command.
    if (r.atEnd() || *r.p != '#') return 0;
    ++r.p;

    char word[kMaxToken + 1];
    // An empty keyword ("#=") would match every word; it names nothing.
    if (!r.token(word) || !word[0]) return 0;
    Keyword kw = kNone;
    // The first match wins, so "#set" means setmemory and "#clear" means clearallregisters.
    for (int i = 0; i < 4 && kw == kNone; ++i)
        if (isPrefixOf(word, kWords[i])) kw = static_cast<Keyword>(i);

    char out[16];
    char a[kMaxToken + 1], v[kMaxToken + 1];
    switch (kw) {
        case kSetMemory:
            if (!r.token(a) || !r.expectEquals() || !r.token(v)) return 0;
            // E.g. "#setm 10 = 3F" becomes "wm103F", six characters.
            std::snprintf(out, sizeof out, "wm%2.2X%2.2X", hexOf(a), hexOf(v));
            if (!replace(line, capacity, out)) return 0;
            if (length) *length = 6;
            return 1;
        case kSetRegister: {
            // No register at all leaves the line as it is; an overlong one is no
            // command.
            r.skipSeparators();
            if (r.atEnd()) return 1;
            if (!r.token(a)) return 0;
            // The two-letter names keep their first letter: "#setreg pc = 20" becomes "wp20"; any
            // other name longer than one letter fails below.
            if (!strcasecmp(a, "CC") || !strcasecmp(a, "SP") || !strcasecmp(a, "PC")) a[1] = 0;
            if (std::strlen(a) != 1) return 0;
            if (!r.expectEquals() || !r.token(v)) return 0;
            if (length) *length = 4;
            const char reg = static_cast<char>(std::tolower(static_cast<unsigned char>(a[0])));
            // A letter outside a, c, p, s, x, y returns 1 with the line unchanged, though length
            // is already set.
            if (!std::strchr("acpsxy", reg)) return 1;
            std::snprintf(out, sizeof out, "w%c%2.2X", reg, hexOf(v));
            if (!replace(line, capacity, out)) return 0;
            return 1;
        }
        // Whatever follows the keyword is ignored.
        case kClearRegisters: return replace(line, capacity, "car") ? 1 : 0;
        case kClearMemory: return replace(line, capacity, "cam") ? 1 : 0;
        case kNone: break;
    }
    return 0;
}

// The caller's buffer must hold TAVRO_COMMAND_LINE bytes, since that is taken as its capacity.
int convertTavroCommand(char* line, int* length) { return convertTavroCommand(line, length, TAVRO_COMMAND_LINE); }
