// The switch-net toolbox page (stand-in), created with the main window as
// parent and owned by the editor area as the page "Switchbox".  A forced
// close asks nothing and leaves the page in place.
#pragma once

#include <wx/frame.h>

#include "appface/standinview.h"

class ToolHost;

class TavroToolbox : public StandinView {
public:
    TavroToolbox(wxFrame* parent, ToolHost* host);

    ToolHost* m_host;  // not owned
};
