// Fuzz target: any bytes as memory-source lines for the board download, as
// what a board sends to the console, as a memory dump reply and as an edited
// memory cell.  Must never crash; the checks abort on a broken invariant.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hwqlib/utf8.h"
#include "terminal/core/boardchannel.h"
#include "terminal/core/download.h"
#include "terminal/core/receiver.h"

namespace {

struct Sink : ConsoleSink {
    std::string text;
    void Append(const std::string& utf8) override { text += utf8; }
    void RemoveLast() override { text += '\x7f'; }  // marked, so both runs compare
};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

void checkCommand(const std::string& c) {
    const bool memory =
        c.size() == 6 && c.compare(0, 2, "wm") == 0 && isHex(c[2]) && isHex(c[3]) && isHex(c[4]) && isHex(c[5]);
    const bool reg =
        c.size() == 5 && c.compare(0, 2, "wr") == 0 && std::strchr("axypsc", c[2]) && isHex(c[3]) && isHex(c[4]);
    if (!memory && !reg) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);

    // Lines as the download reads them (at most 511 bytes each).
    for (size_t start = 0; start < size;) {
        size_t end = start;
        while (end < size && end - start < 511 && text[end] != '\n') ++end;
        if (end < size && text[end] == '\n') ++end;
        for (const std::string& c : boardCommandsForLine(text + start, end - start)) checkCommand(c);
        start = end;
    }

    // The console text does not depend on how the bytes were cut into polls.
    Sink whole, pieces;
    ReceiveDecoder a, b;
    a.Feed(text, size, whole);
    const size_t step = size ? 1 + data[0] % 7 : 1;
    for (size_t i = 0; i < size; i += step) b.Feed(text + i, size - i < step ? size - i : step, pieces);
    if (whole.text != pieces.text || a.Pending() != b.Pending() || a.Pending() > 3) std::abort();
    std::string shown = whole.text;
    for (char& c : shown)
        if (c == '\x7f') c = ' ';
    if (!IsValidUtf8(shown)) std::abort();

    unsigned char memory[256];
    decodeMemoryDump(text, size, memory);
    (void)cellTextToByte(std::string(text, size));
    return 0;
}
