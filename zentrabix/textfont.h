// The fixed-pitch text font of every source and output view.
#pragma once

#include <wx/font.h>

// 10 point, face "COURIER" (through the translation lookup).  When that face
// does not resolve to a fixed-width font, the toolkit's fixed-pitch family
// is taken instead.
wxFont MakeTextFont();
