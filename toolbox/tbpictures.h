// The 66 component pictures of the switch-net toolbox: for every symbol the
// picture of a placed component and its grey twin drawn while the component
// follows the mouse.  Shared by all toolbox pages; every page construction
// decodes them again (LoadToolboxPictures).
#pragma once

#include <string>

#include <wx/bitmap.h>

void LoadToolboxPictures();

// The picture of a symbol by name ("and2", "tb_switch_up"), blurred or not;
// the null bitmap for an unknown name.
const wxBitmap& ToolboxPicture(const std::string& name, bool blur);
