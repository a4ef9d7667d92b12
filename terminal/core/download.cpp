/*
 * Turns memory-source text into board monitor commands and sends them. downloadMemorySource opens
 * with "q" and a pause, splits each line into pieces and lets boardCommandsForLine translate each
 * piece through the shared token reader. It writes each piece's commands in one write and ends
 * with "id". Keywords match by any case-insensitive prefix in table order.
 */
#include "terminal/core/download.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <strings.h>

#include "hwqlib/hwqlib.h"
#include "hwqlib/memsourcereader.h"
#include "hwqlib/textlines.h"
#include "terminal/core/boardchannel.h"
#include "terminal/core/boardlink.h"
#include "terminal/core/serialport.h"

namespace {

// What the reader takes of a line at a time.
constexpr size_t kDownloadPiece = 511;

// The order of kWords follows these values, and keywordOf returns the first keyword the token is a
// prefix of.
enum Keyword { kClearMemory, kClearRegisters, kSetMemory, kSetRegister, kNone };
const char* const kWords[] = {"clearallmemory", "clearallregisters", "setmemory", "setregister"};

Keyword keywordOf(const char* token) {
    const size_t n = std::strlen(token);
    if (n == 0) return kNone;
    for (int k = 0; k < 4; ++k)
        if (n <= std::strlen(kWords[k]) && strncasecmp(token, kWords[k], n) == 0) return static_cast<Keyword>(k);
    return kNone;
}

// Only the low 8 bits of hexToBin's result are kept.
int hexOf(const char* token) { return hexToBin(reinterpret_cast<const unsigned char*>(token)) & 0xFF; }

char registerLetter(char c) {
    const char r = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The r test rejects the terminator that strchr finds in any string, so a NUL character gives
    // 0 rather than a register.
    return std::strchr("axypsc", r) && r ? r : 0;
}

std::string hex2(int v) {
    static const char digits[] = "0123456789ABCDEF";
    // Two upper-case digits of the low byte; for example, 0x3A gives "3A".
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

}  // namespace

std::vector<std::string> boardCommandsForLine(const char* line, size_t length) {
    std::string text(line, length);
    const size_t lf = text.rfind('\n');
    // Everything from the last line feed on is dropped before the reader sees the text.
    if (lf != std::string::npos) text.resize(lf);

    MemSourceReader r{text.data(), text.data() + text.size()};
    r.skipSeparators();
    // A line whose first character after the separators is not '#' gives no commands.
    if (r.atEnd() || *r.p != '#') return {};
    ++r.p;
    char word[kMemSourceMaxToken + 1];
    if (!r.token(word)) return {};

    std::vector<std::string> out;
    char a[kMemSourceMaxToken + 1], v[kMemSourceMaxToken + 1];
    switch (keywordOf(word)) {
        case kClearMemory:
            // Clearing memory becomes 256 writes of 00, one per address.
            for (int addr = 0; addr < 256; ++addr) out.push_back("wm" + hex2(addr) + "00");
            break;
        // The condition-code register is set to 10, not 00.
        case kClearRegisters: out = {"wra00", "wrx00", "wry00", "wrp00", "wrs00", "wrc10"}; break;
        case kSetMemory:
            if (r.token(a) && r.expectEquals() && r.token(v)) out.push_back("wm" + hex2(hexOf(a)) + hex2(hexOf(v)));
            break;
        case kSetRegister: {
            if (!r.token(a)) break;
            // CC, SP and PC are cut to their first letter so that they match the letters c, s and
            // p.
            if (!strcasecmp(a, "CC") || !strcasecmp(a, "SP") || !strcasecmp(a, "PC")) a[1] = 0;
            // Any other name longer than one character gives nothing.
            if (std::strlen(a) != 1 || !r.expectEquals() || !r.token(v)) break;
            const char reg = registerLetter(a[0]);
            if (reg) out.push_back(std::string("wr") + reg + hex2(hexOf(v)));
            break;
        }
        case kNone: break;
    }
    return out;
}

bool downloadMemorySource(const std::string& text, BoardLink& link) {
    SerialPort* port = link.OpenPort();
    if (!port) return false;
    if (port->Write("q", 1) < 0) return false;
    link.Wait(kBoardPauseMs);
    std::istringstream file(text);
    std::string line;
    while (ReadTextLine(file, line)) {
        // The reader takes a line in pieces of 511 characters; a NUL ends
        // a piece, as it ends the token reader's line.
        for (size_t at = 0; at == 0 || at < line.size(); at += kDownloadPiece) {
            const std::string piece = line.substr(at, kDownloadPiece);
            std::string bytes;
            // strlen stops at the first NUL, so the rest of the piece after one is ignored.
            for (const std::string& c : boardCommandsForLine(piece.c_str(), std::strlen(piece.c_str()))) bytes += c;
            // All of a piece's commands go out in one write with no pause between them.
            if (!bytes.empty() && port->Write(bytes.data(), bytes.size()) < 0) return false;
        }
    }
    return port->Write("id", 2) >= 0;
}
