// Fuzz target: any bytes as an exercise control file, read on each of the
// three datapath pages.  Must never crash; what it reads must write back
// and read again to the same rows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exercises/core/controlfile.h"
#include "exercises/core/hexparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (ControlKind kind : {ControlKind::Alu, ControlKind::Memory, ControlKind::Flags}) {
        ControlRows rows;
        rows.source.fill("00");
        readControlFile(text, controlColumns(kind), rows);
        for (const std::string& s : rows.source) {
            (void)parseHexField(s);
            (void)sourceValueForFile(s);
        }
        ControlRows again;
        readControlFile(writeControlFile(kind, rows), controlColumns(kind), again);
        for (int r = 0; r < kControlRows; ++r) {
            if (again.source[r] != hexText(static_cast<uint32_t>(sourceValueForFile(rows.source[r])))) std::abort();
            for (int c = 0; c < controlColumns(kind); ++c)
                if (again.lever[r][c] != rows.lever[r][c]) std::abort();
        }
    }
    (void)parseHexField(text);
    (void)sourceValueForFile(text);
    return 0;
}
