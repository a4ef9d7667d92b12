/*
 * Computes the geometry of mouse editing from the kind table: centring a symbol on a point, the
 * slot-order hit test, where each input box sits and the text beside an output.
 */
#include "toolbox/core/editing.h"

namespace switchnet {

void AnchorFromOrigin(comp& c, Point p) {
    const KindInfo* k = FindKind(c.kind);
    if (!k) return;
    c.X = p.x - k->symW / 2;
    c.Y = p.y - k->symH / 2;
}

int SelectedComp(const SwitchNet& net, int x, int y) {
    for (int i = 0; i < kSlots; ++i) {
        const comp& c = net.comps[i];
        const KindInfo* k = c.used ? FindKind(c.kind) : nullptr;
        if (!k) continue;
        // Hit boxes are relative to X, Y and inclusive; example: NOT with hit x 25..77 placed at X
        // 60 is hit for x 85 through 137.
        const int dx = x - c.X, dy = y - c.Y;
        if (dx >= k->hitX0 && dx <= k->hitX1 && dy >= k->hitY0 && dy <= k->hitY1) return i;
    }
    return -1;
}

Point BoxPlace(const comp& c, int box) {
    // A Switch's one name box sits just under its symbol instead of left of it.
    if (c.kind == kSwitch) return {c.X + 1, c.Y + 31};
    const KindInfo* k = FindKind(c.kind);
    const int top = k && box >= 0 && box < static_cast<int>(k->boxTops.size()) ? k->boxTops[box] : 0;
    // Boxes sit 40 pixels left of the symbol, so a kBoxW-wide box ends 2 pixels short of it.
    return {c.X - 40, c.Y + top};
}

std::string OutputLabel(const comp& c, int p) {
    const KindInfo* k = FindKind(c.kind);
    if (k && k->labels.size() == 1) return c.name;
    return c.name + ":" + std::to_string(p);
}

}  // namespace switchnet
