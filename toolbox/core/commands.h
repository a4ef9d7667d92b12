// The commands of a toolbox page as operations on its net.  Each one keeps
// all of the net's bookkeeping that the command changes (the component
// count, the remaining counts, the selection, the edit state and the
// mode) and runs the analysis the command runs, so that the page, the
// drawing-file reader and the tests do nothing but call it.  The questions,
// file dialogs and buttons of the commands stay with the page.
//
//   AddComp     a new component follows the pointer until DropComp
//   LoadComp    a component of a drawing file, placed at once
//   DropComp    the following component lands under the pointer
//   ChooseMove  the selected component follows the pointer once it moves
//   FollowPointer  the pointer moved: the selected component follows it
//   FlipSwitchAt   a left click flips the Switch under it (and analyses)
//   RightClickAt   the pop-up a right click offers, selecting what it hit
//   DeleteComp  gone; in simulation mode the net is parsed and analysed again
//   Analyze / Design      into simulation mode on success / back to design
//   Clock / Reset         one pulse / flip-flops back to Q = 1, then the
//                         analysis; the mode stays
#pragma once

#include "toolbox/core/switchnet.h"

namespace switchnet {

// The lowest free slot becomes a component of the kind, selected, counted
// and following the pointer (edit state kNewFollows).  -1, with nothing
// changed, when every slot is used.
int AddComp(SwitchNet& net, int kind);

// Slot n becomes a component of the kind at X, Y (also where it was last
// placed), placed and counted.  False, with nothing changed, when n is no
// slot, the kind is none or the slot is used.
bool LoadComp(SwitchNet& net, int n, int kind, int x, int y);

// Drops the component that follows the pointer (a new or a moved one): its
// symbol is centred on the point, kept off the negative side of the canvas,
// and placed there; then the edit state is idle and nothing is selected.
// Returns the component, or -1 (nothing changed) when none follows.
int DropComp(SwitchNet& net, Point pointer);

// The selected component follows the pointer at its next move (edit state
// kMoveChosen).
void ChooseMove(SwitchNet& net);

// A new or a moved component follows the pointer (edit state kNewFollows
// or kMovedFollows): no click but the drop acts then.
bool IsFollowing(const SwitchNet& net);
// Component i is the one that follows the pointer: its X, Y are the
// pointer, on which its symbol is centred.
bool Follows(const SwitchNet& net, int i);

// What one pointer move did to the selected component.
struct FollowStep {
    int comp = -1;          // the component that follows, -1 when none does
    bool began = false;     // it has just begun to follow: drawn blurred, boxes hidden
    bool pickedUp = false;  // the first move after Move: it now follows, where it is
    bool moved = false;     // it moved from `from` to its X, Y
    Point from{0, 0};
};

// The pointer moved to `at` (canvas pixels, on the grid).  Unless the edit
// state is idle or nothing is selected, the selected component is drawn as
// following; the first move after Move only picks it up, every later move
// (and every move of a new component) takes it to `at`.  A move onto its
// own X, Y changes nothing else.
FollowStep FollowPointer(SwitchNet& net, Point at);

// A left click at `at` (canvas pixels, on the grid) while nothing follows
// the pointer: the Switch under it flips its lever, and in simulation mode
// the net is analysed again (the mode stays whatever the analysis gives).
// Returns the Switch, or -1 (nothing changed) when the first component hit
// is no Switch, none is hit or a component follows the pointer.
int FlipSwitchAt(SwitchNet& net, Point at);

// What a right click offers.
enum class PopUp { None, ComponentMenu, Catalogue };
// A right click at `at` (canvas pixels): nothing while a component follows
// the pointer; on a component, that one becomes the selected one and its
// Move/Delete menu is offered; elsewhere the catalogue (which the page
// refuses in simulation mode).
PopUp RightClickAt(SwitchNet& net, Point at);

// Box b's text taken up into input b of component i, silently: no message,
// no focus.  Nothing for a Switch's name box, which the parse reads, nor
// for a free slot.
void ConvertBox(SwitchNet& net, int i, int box);

// Removes component i: the view draws the net without it, then its boxes
// go and its kind's count is raised; the edit state is idle, nothing is
// selected, the component count lowered.  In simulation mode the net is
// parsed again: no component left or a failed parse (its message shown)
// returns to design mode, otherwise the analysis runs and the mode stays.
// False, with nothing changed, when slot i holds no component.
bool DeleteComp(SwitchNet& net, int i);

// The analysis; simulation mode when it returns 1, else the mode stays.
int Analyze(SwitchNet& net);
// Design mode.
void Design(SwitchNet& net);
// One clock pulse, or the flip-flops back to Q = 1, and the analysis after
// it; the mode stays whatever the analysis returns.
void Clock(SwitchNet& net);
void Reset(SwitchNet& net);

}  // namespace switchnet
