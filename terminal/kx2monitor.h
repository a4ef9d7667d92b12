// The board memory monitor window (stand-in).  Created hidden; Init builds
// it only while the Console page is connected to the board.
#pragma once

#include <wx/frame.h>

class ToolHost;

class kx2Monitor : public wxFrame {
public:
    kx2Monitor(ToolHost* host, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    // 1 when the terminal is connected (the controls are then built), else
    // tells the user and returns 0.
    int Init();
    // Re-reads the board's 256 bytes; nothing to read in the stand-in.
    void UpdateMemoryWindow();

private:
    void OnClose(wxCloseEvent& event);
    ToolHost* m_host;  // not owned
    bool m_built = false;
    wxDECLARE_EVENT_TABLE();
};
