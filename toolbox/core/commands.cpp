/*
 * Carries out the toolbox commands on a SwitchNet by joining the slot, hit-test and analysis
 * routines with the net's bookkeeping. The edit state drives the pointer flow: AddComp or
 * ChooseMove, then FollowPointer on each move, then DropComp returns to idle. While a component
 * follows, FlipSwitchAt and RightClickAt do nothing. Deleting or flipping in simulation mode, and
 * every clock pulse or reset, run the analysis again.
 */
#include "toolbox/core/commands.h"

#include <algorithm>

#include "toolbox/core/editing.h"

namespace switchnet {

int AddComp(SwitchNet& net, int kind) {
    const int n = NewComp(net, kind);
    if (n < 0) return -1;
    net.selected = n;
    ++net.count;
    // kNewFollows rather than kMoveChosen, so the very first pointer move carries the new
    // component along; WriteDrawing leaves it out until it is dropped.
    net.editState = kNewFollows;
    return n;
}

bool LoadComp(SwitchNet& net, int n, int kind, int x, int y) {
    // All checks come before ClearComp, so a drawing file can neither index outside comps nor
    // overwrite a used slot.
    if (n < 0 || n >= kSlots || !FindKind(kind) || net.comps[n].used) return false;
    ClearComp(net, n);
    InstallComp(net, n, kind);
    comp& c = net.comps[n];
    // placedX/Y equal X/Y, so if this component is later picked up and saved mid-move, this spot
    // is written.
    c.X = c.placedX = x;
    c.Y = c.placedY = y;
    c.placement = kPlaced;
    ++net.count;
    return true;
}

int DropComp(SwitchNet& net, Point pointer) {
    const int n = net.selected;
    // kMoveChosen is not following, so a Move that never saw a pointer move cannot be dropped.
    if (!IsFollowing(net) || n < 0) return -1;
    comp& c = net.comps[n];
    // Example: a 98x52 symbol dropped at (120, 60) gets X 71, Y 34; a result below 0 near the
    // canvas edge is then pulled up to 0.
    AnchorFromOrigin(c, pointer);
    c.X = c.placedX = std::max(0, c.X);
    c.Y = c.placedY = std::max(0, c.Y);
    c.placement = kPlaced;
    net.editState = kIdle;
    net.selected = -1;
    return n;
}

void ChooseMove(SwitchNet& net) { net.editState = kMoveChosen; }

bool IsFollowing(const SwitchNet& net) { return net.editState == kNewFollows || net.editState == kMovedFollows; }

bool Follows(const SwitchNet& net, int i) { return i >= 0 && net.selected == i && IsFollowing(net); }

FollowStep FollowPointer(SwitchNet& net, Point at) {
    FollowStep step;
    const int n = net.selected;
    if (net.editState == kIdle || n < 0) return step;
    step.comp = n;
    comp& c = net.comps[n];
    // began is reported only once, on the first call after the component entered a following
    // state.
    if (c.placement != kFollowing) {
        c.placement = kFollowing;
        step.began = true;
    }
    // This test precedes the Move pick-up, so a Move stays kMoveChosen until the pointer reaches a
    // point other than X, Y.
    if (at.x == c.X && at.y == c.Y) return step;
    // After Move, the first real move only switches to kMovedFollows without shifting the
    // component; later moves take it to the pointer.
    if (net.editState == kMoveChosen) {
        net.editState = kMovedFollows;
        step.pickedUp = true;
        return step;
    }
    step.moved = true;
    step.from = {c.X, c.Y};
    c.X = at.x;
    c.Y = at.y;
    return step;
}

int FlipSwitchAt(SwitchNet& net, Point at) {
    if (IsFollowing(net)) return -1;
    const int hit = SelectedComp(net, at.x, at.y);
    // Only the first component hit in slot order counts; if it is no Switch, a Switch beneath it
    // is not flipped.
    if (hit < 0 || net.comps[hit].kind != kSwitch) return -1;
    net.comps[hit].switchState ^= 1;
    // The parse copies the switch states into the symbol table, so the
    // analysis (which parses first) is what lets the readers see the flip.
    if (net.sim) AnalyzeSystem(net);
    return hit;
}

PopUp RightClickAt(SwitchNet& net, Point at) {
    if (IsFollowing(net)) return PopUp::None;
    const int hit = SelectedComp(net, at.x, at.y);
    // On empty canvas the selection is left as it was.
    if (hit < 0) return PopUp::Catalogue;
    net.selected = hit;
    return PopUp::ComponentMenu;
}

void ConvertBox(SwitchNet& net, int i, int box) {
    if (i < 0 || i >= kSlots || box < 0 || box >= kMaxBoxes) return;
    comp& c = net.comps[i];
    if (!c.used || c.kind == kSwitch || !net.view) return;
    // The view's current box text is parsed straight into the input, so without a view nothing
    // happens.
    ParseOneConnection(net, net.view->BoxText(i, box), c.inputs[box]);
}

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
        // With no component left there is nothing to simulate, and a failed parse leaves
        // simulation mode instead of analysing a net that did not parse.
        if (net.count == 0 || ParseConnections(net) != 0)
            net.sim = 0;
        else
            AnalyzeSystem(net);
    }
    return true;
}

int Analyze(SwitchNet& net) {
    const int r = AnalyzeSystem(net);
    // Any result other than 1 leaves the mode as it was.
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
