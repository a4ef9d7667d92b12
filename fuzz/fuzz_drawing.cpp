// libFuzzer target of the drawing-file reader: any bytes are read into an
// empty net, which must stay consistent, analyse, clock and write back.
// Emptying the net, as the Load command does first, leaves no component and
// no box behind; what was written then reads back to a drawing that writes
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/toolbox/stringview.h"
#include "toolbox/core/drawingfile.h"
#include "toolbox/core/editing.h"

using namespace switchnet;

namespace {

int readText(SwitchNet& net, const std::string& text) {
    std::istringstream in(text);
    return ReadDrawing(net, in);
}

std::string written(const SwitchNet& net) {
    std::ostringstream out;
    WriteDrawing(net, out);
    return out.str();
}

void empty(SwitchNet& net, const StringNetView& view) {
    CleanSurface(net);
    if (net.count != 0 || !view.boxes.empty()) std::abort();
    for (int i = 0; i < kSlots; ++i)
        if (net.comps[i].used) std::abort();
    for (int k = 0; k <= kMaxKind; ++k) {
        const KindInfo* info = FindKind(k);
        if (net.remaining[k] != (info ? info->limit : 0)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One net for both readings: a net of 170 slots costs more to make than
    // a short input to read.
    StringNetView view;
    SwitchNet net(&view);
    const int read = readText(net, std::string(reinterpret_cast<const char*>(data), size));

    int used = 0;
    for (int i = 0; i < kSlots; ++i) {
        const comp& c = net.comps[i];
        if (!c.used) continue;
        ++used;
        if (!FindKind(c.kind)) std::abort();
        for (int b = 0; b < BoxCount(c.kind); ++b) (void)BoxPlace(c, b);
    }
    if (used != read || net.count != read || static_cast<int>(view.boxes.size()) != read) std::abort();

    net.sim = AnalyzeSystem(net);
    ClockSystem(net);
    AnalyzeSystem(net);
    for (int i = 0; i < kSlots; ++i)
        for (const val& v : net.comps[i].inputs) (void)DetState(net, i, v);

    const std::string first = written(net);
    empty(net, view);
    if (readText(net, first) != read || written(net) != first) std::abort();
    return 0;
}
