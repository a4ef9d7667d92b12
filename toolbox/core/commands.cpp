#include "toolbox/core/commands.h"

#include <algorithm>

#include "toolbox/core/editing.h"

namespace switchnet {

int AddComp(SwitchNet& net, int kind) {
    const int n = NewComp(net, kind);
    if (n < 0) return -1;
    net.selected = n;
    ++net.count;
    net.editState = kNewFollows;
    return n;
}

bool LoadComp(SwitchNet& net, int n, int kind, int x, int y) {
    if (n < 0 || n >= kSlots || !FindKind(kind) || net.comps[n].used) return false;
    ClearComp(net, n);
    InstallComp(net, n, kind);
    comp& c = net.comps[n];
    c.X = c.placedX = x;
    c.Y = c.placedY = y;
    c.placement = kPlaced;
    ++net.count;
    return true;
}

int DropComp(SwitchNet& net, Point pointer) {
    const int n = net.selected;
    if ((net.editState != kNewFollows && net.editState != kMovedFollows) || n < 0) return -1;
    comp& c = net.comps[n];
    AnchorFromOrigin(c, pointer);
    c.X = c.placedX = std::max(0, c.X);
    c.Y = c.placedY = std::max(0, c.Y);
    c.placement = kPlaced;
    net.editState = kIdle;
    net.selected = -1;
    return n;
}

void ChooseMove(SwitchNet& net) { net.editState = kMoveChosen; }

bool DeleteComp(SwitchNet& net, int i) {
    if (i < 0 || i >= kSlots || !net.comps[i].used) return false;
    // Not drawn any more, while its boxes are still there and before a
    // parse message can cover the canvas.
    net.comps[i].placement = kDeleting;
    if (net.view) net.view->RedrawNow();
    RemComp(net, i);
    net.editState = kIdle;
    net.selected = -1;
    --net.count;
    if (net.sim) {
        if (net.count == 0 || ParseConnections(net) != 0)
            net.sim = 0;
        else
            AnalyzeSystem(net);
    }
    return true;
}

int Analyze(SwitchNet& net) {
    const int r = AnalyzeSystem(net);
    if (r == 1) net.sim = 1;
    return r;
}

void Design(SwitchNet& net) { net.sim = 0; }

void Clock(SwitchNet& net) {
    ClockSystem(net);
    AnalyzeSystem(net);
}

void Reset(SwitchNet& net) {
    ResetSystem(net);
    AnalyzeSystem(net);
}

}  // namespace switchnet
