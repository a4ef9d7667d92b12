// The "Console" page of the messages area (stand-in): the serial terminal to
// the target board.  It starts not connected.
#pragma once

#include <wx/panel.h>

class ToolHost;

class ux64Terminal : public wxPanel {
public:
    ux64Terminal(wxWindow* parent, ToolHost* host, const wxPoint& pos, const wxSize& size);

    // True while a serial port is open.
    bool IsConnected() const { return m_connected; }

    ToolHost* m_host;  // not owned
    bool m_connected = false;
};
