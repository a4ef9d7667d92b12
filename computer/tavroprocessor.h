// tavroProcessor: the window of the simulated TAVRO computer.  A frame whose
// parent is the main window; it holds the front panel, owns the monitor
// window and the run and poll timers, and offers File > Load, Reload,
// Monitor, IO setup and Exit.  What the computer does lives in TavroComputer
// (tavrocomputer.h); this class gives it timers, repaints and the monitor.
//
// Closing stops both timers first, closes the monitor, tells the main window
// (OnTavroClose) and destroys the window; it cannot be refused.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "computer/core/tavrocomputer.h"
#include "sim/programloader.h"

class ToolHost;
class IosimTavroCanvas;
class tavroMonitor;

class tavroProcessor : public wxFrame, public ComputerHost {
public:
    tavroProcessor(ToolHost* host, const wxPoint& pos, const wxSize& size);
    ~tavroProcessor() override;

    // Loads a ".s19" or ".qmem" file into tavro's memory and remembers it for
    // Reload; tells the user when it cannot.
    void LoadNamedFile(wxFileName file);
    // Opens the monitor window, or brings the open one up to date, and
    // shows it (File > Monitor, and the main window's monitor command).
    void OpenMonitor();

    // Menu commands.
    void OnLoad(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnMonitor(wxCommandEvent& event);
    void OnIosetup(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnTimerPoll(wxTimerEvent& event);
    void OnTimerRun(wxTimerEvent& event);

    // Repaints the whole front panel (which then refreshes the monitor).
    void RefreshPanel();
    bool IsClosing() const { return m_closing; }
    int RunMode() const { return m_computer.m_runMode; }
    bool RunTimerRunning() const { return m_runTimer && m_runTimer->IsRunning(); }

    // ComputerHost
    void StartRunTimer(int periodMs) override;
    void StopRunTimer() override;
    void Invalidate(const PanelRect& area) override;
    void SetRunLeverStopped() override;
    bool MonitorOpen() const override;
    bool MonitorStopsAt(uint8_t pc) const override;
    void MonitorDisarmStopAt() override;
    void MonitorUpdateAll() override;
    void MonitorUpdateRegisters() override;

    ToolHost* m_host;  // not owned; told when this window closes
    TavroComputer m_computer;
    IosimTavroCanvas* m_canvas;
    tavroMonitor* m_monitor = nullptr;
    wxTimer* m_pollTimer = nullptr;
    wxTimer* m_runTimer = nullptr;
    wxFileName m_loadedFile;

private:
    void OnClose(wxCloseEvent& event);
    void StopTimers();

    bool m_closing = false;

    wxDECLARE_EVENT_TABLE();
};
