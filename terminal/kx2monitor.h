// The board memory monitor: the target board's 256 bytes of memory as a
// 16 by 16 grid, read again on Update, zero-filled on Zerofill, and written
// byte by byte as cells are edited.  It talks to the board only through the
// Console page's connection (doTavroCommand) and keeps no copy of the
// memory: the cells are what was last read ("XX" where nothing could be).
#pragma once

#include <wx/font.h>
#include <wx/frame.h>

class ToolHost;
class wxButton;
class wxGrid;
class wxGridEvent;

enum { ID_KX2_UPDATE = 23486, ID_KX2_ZEROFILL = 23487 };

class kx2Monitor : public wxFrame {
public:
    // Created hidden and empty; Init builds the controls.
    kx2Monitor(ToolHost* host, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    // 1 when the Console page is connected (the controls are then built, once);
    // else tells the user and returns 0.
    int Init();
    // Reads the board's memory into the grid.
    void UpdateMemoryWindow();

    wxFont m_gridFont;
    wxGrid* m_grid = nullptr;
    wxButton* m_updateButton = nullptr;
    wxButton* m_zerofillButton = nullptr;

    void OnChangeMemoryWindow(wxGridEvent& event);
    void OnUpdateButton(wxCommandEvent& event);

private:
    void OnClose(wxCloseEvent& event);
    void buildControls();
    ToolHost* m_host;  // not owned
    wxDECLARE_EVENT_TABLE();
};
