// The tool windows carry the application's icons, which the main window
// (the host's window) already has.
#pragma once

#include <wx/toplevel.h>

#include "toolhost/toolhost.h"

inline void UseHostIcons(wxTopLevelWindow* window, ToolHost* host) {
    if (!host) return;
    if (auto* main = dynamic_cast<wxTopLevelWindow*>(host->HostWindow())) window->SetIcons(main->GetIcons());
}
