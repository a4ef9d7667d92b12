// tavroMonitor: the debugging window of the simulated computer.  Shows and
// edits tavro's memory (16 x 16 grid) and registers, disassembles twelve
// rows around the PC, sets breakpoints and a one-shot "Stop at" address from
// a row's popup menu, and offers "Clear memory" and "Interrupt request".
// Breakpoints live only while it is open: it clears them when it is built
// and when it closes.  At the fastest run speed it updates only the PC.
#pragma once

#include <wx/frame.h>
#include <wx/grid.h>

#include "computer/core/monitorpage.h"

class tavroProcessor;
class wxMenu;
class wxScrollBar;
class wxScrollEvent;

class tavroMonitor : public wxFrame {
public:
    tavroMonitor(tavroProcessor* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~tavroMonitor() override;

    void Init();
    // Keeps the window inside the screen's work area: what does not fit is
    // taken off the memory grid, which then scrolls.  Init calls it with the
    // work area of the window's display.
    void FitToWorkArea(const wxRect& area);
    void UpdateAll();
    void UpdateMemoryWindow();
    void UpdateRegisterWindow();
    void UpdateDecodeWindow(int how);

    // Prepares the popup of a program row: false for an empty row.
    bool PrepareRowMenu(int row, wxMenu& menu);

    void OnClose(wxCloseEvent& event);
    void OnChangeMemoryWindow(wxGridEvent& event);
    void OnRightClickGrid(wxGridEvent& event);
    void OnLeftClickGrid(wxGridEvent& event);
    void OnDecodeScroll(wxScrollEvent& event);
    void OnUpdateButton(wxCommandEvent& event);
    void OnMenuChoice(wxCommandEvent& event);

    tavroProcessor* m_computer;
    wxFont m_textFont;
    wxGrid* m_memoryGrid = nullptr;
    wxGrid* m_registerGrid = nullptr;
    wxGrid* m_programGrid = nullptr;
    wxScrollBar* m_scrollBar = nullptr;
    DecodePager m_pager;
    ProgramPage m_rows;
    int m_stopAddress = 0;
    int m_stopAt = 0;

private:
    bool FastRun() const;
    void ShowRows();

    wxDECLARE_EVENT_TABLE();
};
