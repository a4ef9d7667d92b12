// The arithmetic of mouse editing on the canvas: the 6-pixel grid, anchoring
// a dropped component, the hit test and where each input box sits.
#pragma once

#include <string>

#include "toolbox/core/switchnet.h"

namespace switchnet {

constexpr int kGrid = 6;
constexpr int kBoxW = 38, kBoxH = 20;

// Rounds down to the grid, truncating toward zero as the division does.
inline int SnapToGrid(int v) { return v / kGrid * kGrid; }

// X, Y := the point minus half the kind's symbol size.
void AnchorFromOrigin(comp& c, Point p);

// The first used component in slot order whose hit box holds the point, -1
// for none.
int SelectedComp(const SwitchNet& net, int x, int y);

// Canvas position of the top-left corner of box b of component c.
Point BoxPlace(const comp& c, int box);

// The label beside output p: the name alone on a kind with one labelled
// output ("u7"), else the name, a colon and p ("u7:0").
std::string OutputLabel(const comp& c, int p);

}  // namespace switchnet
