// The height a list box needs to show a number of rows without scrolling.
#pragma once

#include <wx/listbox.h>

// Under GTK a row is the text cell's height plus the tree view's row gap,
// and the list's frame adds its border; both come from the theme, so they
// are measured.  Elsewhere the toolkit's own estimate per row is used.
int ListHeightForRows(wxListBox* list, int rows);
