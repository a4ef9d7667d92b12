// The lamp palette shared by the panel drawing helpers and their callers.
#pragma once

#include <wx/colour.h>

inline wxColour LampRed() { return wxColour(255, 30, 30); }      // lit lamp, lit segment, active line
inline wxColour LampGrey() { return wxColour(220, 220, 220); }   // unlit lamp, segment or line
inline wxColour LampGreen() { return wxColour(0, 215, 110); }    // colourDiode colour 0
inline wxColour LampOrange() { return wxColour(230, 140, 15); }  // colourDiode colour 1

// Width of the palette pens (segments and thick lines).
constexpr int kLampPenWidth = 3;
