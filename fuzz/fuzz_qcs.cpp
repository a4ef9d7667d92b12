// Fuzz target: any bytes as a control-store source, merged into an empty
// store.  Must never crash or read outside the store or a line; the store's
// own text, written back and read again, must give the same store.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "microarch/controlstore.h"
#include "microarch/qcsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clearControl();
    mergeQcsText(std::string(reinterpret_cast<const char*>(data), size));
    for (auto& row : cop)
        for (auto& e : row)
            if (e.cond > 15 || std::memchr(e.comment, 0, sizeof e.comment) == nullptr) std::abort();
    // Once written by the writer, the text reads back to itself.
    const std::string first = qcsText();
    clearControl();
    mergeQcsText(first);
    if (qcsText() != first) std::abort();
    return 0;
}
