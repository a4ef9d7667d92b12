// The application icon, decoded from embedded PNGs in several sizes.
#pragma once

#include <wx/iconbndl.h>

wxIconBundle ApplicationIcons();
wxIcon ApplicationIcon();  // the 32 x 32 one
