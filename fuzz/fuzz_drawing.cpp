// libFuzzer target of the drawing-file reader: any bytes are read into an
// empty net, which must stay consistent, analyse, clock and write back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "toolbox/core/drawingfile.h"
#include "toolbox/core/editing.h"
#include "toolbox/core/stringview.h"

using namespace switchnet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringNetView view;
    SwitchNet net(&view);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int read = ReadDrawing(net, in);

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

    std::ostringstream out;
    WriteDrawing(net, out);
    // What was written reads back to the same drawing.
    StringNetView view2;
    SwitchNet again(&view2);
    std::istringstream back(out.str());
    if (ReadDrawing(again, back) != read) std::abort();
    CleanSurface(net);
    return 0;
}
