// Fuzz target: any bytes as a program file, loaded as S-records, as a
// memory-source file for the computer (memory lines only) and as one for the
// datapath window (every command).  Each load goes into a record of its own
// on the heap, so any access outside it is caught.  The checks: a load
// changes only what its kind may change, loading the same text again changes
// nothing more (every write sets a value, none adds to one), and the text
// loads alike with LF, CR LF or lone CR line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "sim/memory.h"
#include "sim/programloader.h"

namespace {

enum class Kind { SRecords, MemoryOnly, AllCommands };

LoadStatus load(Kind kind, const std::string& text, DATAPATH* dp) {
    std::istringstream in(text);
    switch (kind) {
        case Kind::SRecords: return loadSRecords(in, dp);
        case Kind::MemoryOnly: return loadMemorySource(in, dp, MemorySourceScope::MemoryOnly);
        case Kind::AllCommands: return loadMemorySource(in, dp, MemorySourceScope::AllCommands);
    }
    std::abort();
}

// A record whose every byte differs from its neighbours, so that a write
// of 0 or of a copied byte shows.
std::unique_ptr<DATAPATH> startRecord(uint8_t seed) {
    auto dp = std::make_unique<DATAPATH>();
    auto* b = reinterpret_cast<unsigned char*>(dp.get());
    for (size_t i = 0; i < sizeof(DATAPATH); ++i) b[i] = static_cast<unsigned char>(seed + 37 * i);
    return dp;
}

struct Outcome {
    LoadStatus status;
    std::unique_ptr<DATAPATH> dp;
    uint8_t fb, fc;  // the output-port latches afterwards
};

Outcome run(Kind kind, const std::string& text, uint8_t seed) {
    Outcome o{LoadStatus::Ok, startRecord(seed), 0, 0};
    outFB = outFC = static_cast<uint8_t>(~seed);
    o.status = load(kind, text, o.dp.get());
    o.fb = outFB;
    o.fc = outFC;
    return o;
}

bool same(const Outcome& a, const Outcome& b) {
    return a.status == b.status && a.fb == b.fb && a.fc == b.fc &&
           std::memcmp(a.dp.get(), b.dp.get(), sizeof(DATAPATH)) == 0;
}

// The bytes a load of this kind may change: memory (never at the ports,
// which only the latches see) and, for every command, the registers that
// the register commands name.
bool mayChange(Kind kind, size_t offset) {
    const size_t mem = offsetof(DATAPATH, mainmem) + offsetof(MEMHANDLE, cont);
    if (offset >= mem && offset < mem + 256) {
        const size_t a = offset - mem;
        return a != 0xFB && a != 0xFC;
    }
    if (kind != Kind::AllCommands) return false;
    for (size_t reg :
         {offsetof(DATAPATH, regA), offsetof(DATAPATH, regB), offsetof(DATAPATH, regX), offsetof(DATAPATH, regY),
          offsetof(DATAPATH, regPC), offsetof(DATAPATH, regSP), offsetof(DATAPATH, regCC)})
        if (offset == reg + offsetof(REGTYPE, cval)) return true;
    return false;
}

// The text's lines, split at LF, CR LF or a lone CR, joined with `end`; a
// last line without an end stays without one.
std::string withLineEnds(const std::string& text, const char* end) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += end;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const uint8_t seed = size ? data[0] : 0;
    for (Kind kind : {Kind::SRecords, Kind::MemoryOnly, Kind::AllCommands}) {
        const Outcome once = run(kind, text, seed);
        const std::unique_ptr<DATAPATH> start = startRecord(seed);
        const auto* before = reinterpret_cast<const unsigned char*>(start.get());
        const auto* after = reinterpret_cast<const unsigned char*>(once.dp.get());
        for (size_t i = 0; i < sizeof(DATAPATH); ++i)
            if (after[i] != before[i] && !mayChange(kind, i)) std::abort();
        // A written CC keeps only its five flag bits.
        const auto cc = static_cast<uint8_t>(once.dp->regCC.cval);
        if (once.dp->regCC.cval != start->regCC.cval && (cc & ~TAVRO_CC_WRITE_MASK) != 0) std::abort();

        // Again over what the first load left.
        Outcome twice{LoadStatus::Ok, std::make_unique<DATAPATH>(*once.dp), 0, 0};
        outFB = once.fb;
        outFC = once.fc;
        twice.status = load(kind, text, twice.dp.get());
        twice.fb = outFB;
        twice.fc = outFC;
        if (!same(once, twice)) std::abort();

        for (const char* end : {"\n", "\r\n", "\r"})
            if (!same(once, run(kind, withLineEnds(text, end), seed))) std::abort();
    }
    return 0;
}
