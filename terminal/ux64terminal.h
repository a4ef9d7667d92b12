// The "Console" page of the messages area: a tool bar (Connect, Disconnect
// and the labelled port chooser) over the Console text.  On a page too
// narrow for the bar the port box narrows, and at the narrowest goes without
// its label.  It exists for the whole run, connected to a board or not, and
// closes the port when it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

#include "terminal/console.h"

class ToolHost;
class wxComboBox;
class wxCommandEvent;
class wxStaticText;
class wxToolBar;

class ux64Terminal : public wxWindow {
public:
    // `portCandidates` names the devices the port list probes; by default
    // the system's serial devices.  They are probed (opened) only when the
    // user drops the list down, never as the page is built or disconnects.
    ux64Terminal(wxWindow* parent, ToolHost* host, const wxPoint& pos, const wxSize& size,
                 std::function<std::vector<std::string>()> portCandidates = {});

    // Opens the port named in the combo box: 1 on success; 0 after telling
    // the user why not, in the disconnected state.
    int connect();
    // Stops polling, closes the port and shows the disconnected look.
    void disconnect();
    // The port failed under us: disconnects and tells the user.
    void connectionLost(const wxString& reason);
    // True while the Console holds an open port.
    bool IsConnected() const { return m_console && m_console->m_connected; }
    // The Console's connection, through which the board commands go.
    BoardLink* Link() { return m_console; }

    Console* m_console;
    wxToolBar* m_toolbar;
    wxString m_portName;
    wxComboBox* m_portCombo;
    wxStaticText* m_portLabel;  // "Serial port", before the box
    ToolHost* m_host;           // not owned
    // The devices the port list probes.
    std::function<std::vector<std::string>()> m_portCandidates;

    void OnComboDropdown(wxCommandEvent& event);
    void OnComboCloseup(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnTerminalConnect(wxCommandEvent& event);
    void OnTerminalDisconnect(wxCommandEvent& event);
    void OnTerminalLoad(wxCommandEvent& event);
    void OnTerminalReload(wxCommandEvent& event);

private:
    void OnSize(wxSizeEvent& event);
    // Narrows the port box, and drops its label, as far as a bar `width`
    // wide needs to show the box at all.
    void fitPortBox(int width);
    // Probes the ports and lists those that open.
    void fillPortList();
    // A press on the arrow or the list's key: probes before the toolkit
    // opens the list.
    void probeBeforeDropDown();
    bool m_probedForDropDown = false;  // until the press's drop-down is over
};
