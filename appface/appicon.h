// The application icon, decoded from embedded PNGs in several sizes.  Every
// window of the program that has a title bar of its own carries it: the
// main window and each tool window, through SetIcons(ApplicationIcons()).
#pragma once

#include <wx/iconbndl.h>

wxIconBundle ApplicationIcons();
