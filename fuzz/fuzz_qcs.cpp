// Fuzz target: any bytes as a control-store source, merged into an empty
// store.  Must never crash or read outside the store or a line.  Merging the
// same text once more changes nothing (merging only sets bits and replaces
// comments), and the store's own text, written back and read again into an
// empty store, gives the same text.
//
// The store is 4096 entries of half a kilobyte and an input fills a handful:
// the target clears and compares only the entries in use, instead of the
// whole store each time.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "microarch/core/controlstore.h"
#include "microarch/core/qcsfile.h"

// The target's own bookkeeping is no coverage for the fuzzer to chase, and
// its walks over the store need no checks of their own.
#define BOOKKEEPING __attribute__((no_sanitize("coverage", "address")))

namespace {

constexpr int kEntries = kOpcodes * kStates;

BOOKKEEPING ibsig& entry(int i) { return cop[i / kStates][i % kStates]; }

// What the readers and the writer see of an entry: its fields and its
// comment up to the end mark.
struct Seen {
    int index;
    uint32_t sig[2], cc[2];
    uint8_t cond;
    std::string comment;
    bool operator==(const Seen& o) const {
        return index == o.index && std::memcmp(sig, o.sig, sizeof sig) == 0 && std::memcmp(cc, o.cc, sizeof cc) == 0 &&
               cond == o.cond && comment == o.comment;
    }
};

BOOKKEEPING bool inUse(const ibsig& e) {
    return (e.sig[0] | e.sig[1] | e.cc[0] | e.cc[1] | e.cond | e.commentPending | e.comment[0]) != 0;
}

// The entries in use; aborts on an entry no reader may leave behind.
BOOKKEEPING std::vector<Seen> used() {
    std::vector<Seen> out;
    for (int i = 0; i < kEntries; ++i) {
        const ibsig& e = entry(i);
        if (!inUse(e)) continue;
        const void* end = std::memchr(e.comment, 0, sizeof e.comment);
        if (e.cond > 15 || e.commentPending || !end) std::abort();
        if (i / kStates != 0xFF && i % kStates < 4) std::abort();
        out.push_back({i,
                       {e.sig[0], e.sig[1]},
                       {e.cc[0], e.cc[1]},
                       e.cond,
                       std::string(e.comment, static_cast<const char*>(end))});
    }
    return out;
}

// Empties what `used` listed.  Bytes after a comment's end mark may stay:
// neither the readers nor the writer look past it.
BOOKKEEPING void clear(const std::vector<Seen>& list) {
    for (const Seen& s : list) std::memset(&entry(s.index), 0, sizeof(ibsig));
}

// Empties every entry in use, wherever it is.
BOOKKEEPING void clearAll() {
    for (int i = 0; i < kEntries; ++i)
        if (inUse(entry(i))) std::memset(&entry(i), 0, sizeof(ibsig));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    clearAll();
    mergeQcsText(text);
    const std::vector<Seen> once = used();
    mergeQcsText(text);
    if (used() != once) std::abort();

    // Once written by the writer, the text reads back to itself.
    const std::string first = qcsText();
    clear(once);
    mergeQcsText(first);
    if (qcsText() != first) std::abort();
    return 0;
}
