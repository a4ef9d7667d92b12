/*
 * Wraps the simulated computer in a frame. The constructor builds the File menu and the
 * front-panel canvas, creates both timers, powers the computer on and starts polling every 100 ms.
 * Timer events go to m_computer unless the window is closing. The computer calls back through the
 * ComputerHost overrides to drive the run timer, repaint parts of the panel and reach the monitor.
 * OpenMonitor creates the monitor on first use, and the code touches it only after checking
 * m_monitor for null. Loading goes through LoadNamedFile, which remembers the file for Reload.
 */
#include "computer/tavroprocessor.h"

#include <initializer_list>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "computer/computerids.h"
#include "computer/tavrocanvas.h"
#include "computer/tavromonitor.h"
#include "appface/appicon.h"
#include "appface/nativepath.h"
#include "toolhost/toolhost.h"
#include "iosim/devices/windows/iodialog.h"

wxBEGIN_EVENT_TABLE(tavroProcessor, wxFrame)
    EVT_MENU(ID_COMPUTER_LOAD, tavroProcessor::OnLoad)
    EVT_MENU(ID_COMPUTER_RELOAD, tavroProcessor::OnReload)
    EVT_MENU(ID_COMPUTER_IOSETUP, tavroProcessor::OnIosetup)
    EVT_MENU(ID_COMPUTER_MONITOR, tavroProcessor::OnMonitor)
    EVT_MENU(ID_COMPUTER_EXIT, tavroProcessor::OnQuit)
    EVT_CLOSE(tavroProcessor::OnClose)
    EVT_TIMER(ID_TIMER_POLL, tavroProcessor::OnTimerPoll)
    EVT_TIMER(ID_TIMER_RUN, tavroProcessor::OnTimerRun)
wxEND_EVENT_TABLE()

namespace {

// Above the main window, but never above a dialog: on GTK a stay-on-top
// window would hide every dialog the main window opens.
constexpr long kFrameStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN;

// GTK takes each pattern as written, so no blank before it.
const char* const kLoadWildcard =
    "Any loadfile (*.s19;*.qmem)|*.s19;*.qmem|S-records (*.s19)|*.s19|TAVRO control design (*.qcs)|*.qcs";

}  // namespace

// Without a host, the frame has no parent window.
tavroProcessor::tavroProcessor(ToolHost* host, const wxPoint& pos, const wxSize& size)
    : wxFrame(host ? host->HostWindow() : nullptr, wxID_ANY, "TAVRO Computer", pos, size, kFrameStyle, "frame"),
      m_host(host),
      m_computer(*this) {
    SetIcons(ApplicationIcons());

    auto* file = new wxMenu;
    file->Append(ID_COMPUTER_LOAD, _("Load"), _("Load a control description"));
    file->Append(ID_COMPUTER_RELOAD, _("Reload"), _("Load a control description"));
    file->AppendSeparator();
    file->Append(ID_COMPUTER_MONITOR, _("Monitor"), _("Monitor TAVRO computer"));
    file->Append(ID_COMPUTER_IOSETUP, _("IO setup"), _("Setup simulated devices"));
    file->AppendSeparator();
    file->Append(ID_COMPUTER_EXIT, _("Exit"), _("Quit TAVRO computer"));
    auto* bar = new wxMenuBar;
    bar->Append(file, _("File"));
    SetMenuBar(bar);

    // The canvas and both timers exist before PowerOn, so any host callback it makes finds them;
    // Invalidate and SetRunLeverStopped use m_canvas without a null check.
    m_canvas = new IosimTavroCanvas(this, m_computer);

    m_runTimer = new wxTimer(this, ID_TIMER_RUN);
    m_pollTimer = new wxTimer(this, ID_TIMER_POLL);
    m_computer.PowerOn();
    // Only the poll timer starts here; the run timer runs only when the computer asks for it
    // through StartRunTimer.
    m_pollTimer->Start(100);
}

tavroProcessor::~tavroProcessor() {
    // Deleted without a close event (the toolkit's own teardown).
    StopTimers();
}

void tavroProcessor::StopTimers() {
    // Each timer is stopped, deleted and nulled through its member's address. A second call
    // (OnClose, then the destructor) therefore does nothing, and the null checks in StartRunTimer,
    // StopRunTimer and RunTimerRunning keep later calls off a deleted timer.
    for (wxTimer** t : {&m_runTimer, &m_pollTimer}) {
        if (!*t) continue;
        (*t)->Stop();
        delete *t;
        *t = nullptr;
    }
}

void tavroProcessor::OnClose(wxCloseEvent&) {
    // Set first, so OnTimerPoll and OnTimerRun drop any timer event already queued; the event is
    // never vetoed, so closing always ends in Destroy.
    m_closing = true;
    StopTimers();
    m_computer.m_runMode = RUN_STOPPED;
    if (m_monitor) m_monitor->Close(false);
    if (m_host) m_host->ToolClosed(ToolWindow::Computer);
    Destroy();
}

void tavroProcessor::OnQuit(wxCommandEvent&) { Close(true); }

void tavroProcessor::OnIosetup(wxCommandEvent&) {
    ioDialog dialog(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.Init();
    dialog.ShowModal();
}

void tavroProcessor::OnMonitor(wxCommandEvent&) { OpenMonitor(); }

void tavroProcessor::OpenMonitor() {
    if (!m_monitor) {
        m_monitor = new tavroMonitor(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        m_monitor->Init();
    }
    m_monitor->UpdateAll();
    m_monitor->Show();
}

void tavroProcessor::OnLoad(wxCommandEvent&) {
    // wxFD_CHANGE_DIR and the explicit wxSetWorkingDirectory leave the working directory at the
    // chosen file's absolute folder, so the next dialog opens there through wxGetCwd.
    wxFileDialog dialog(this, _("Load memory from file"), wxGetCwd(), wxEmptyString, kLoadWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK) {
        wxFileName name(dialog.GetPath());
        name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        wxSetWorkingDirectory(name.GetPath());
        LoadNamedFile(name);
    }
    if (m_monitor) m_monitor->UpdateAll();
}

void tavroProcessor::OnReload(wxCommandEvent&) { LoadNamedFile(wxFileName(m_loadedFile)); }

void tavroProcessor::LoadNamedFile(wxFileName file) {
    const LoadStatus status = loadProgramFile(NativePathBytes(file.GetFullPath()), &tavro);
    if (const char* text = loadMessage(status)) {
        wxMessageDialog box(this, text, kLoadCaption, wxOK | wxCENTRE);
        box.ShowModal();
    }
    // Only an unknown extension keeps the previous m_loadedFile; any other status, whether the
    // load failed or not, becomes what Reload loads.
    if (status == LoadStatus::UnknownExtension) return;
    m_loadedFile = file;
    if (m_monitor) m_monitor->UpdateAll();
    RefreshPanel();
}

void tavroProcessor::RefreshPanel() {
    if (m_canvas) m_canvas->Refresh(false);
}

void tavroProcessor::OnTimerPoll(wxTimerEvent&) {
    if (!m_closing) m_computer.OnTimerPoll();
}

void tavroProcessor::OnTimerRun(wxTimerEvent&) {
    if (!m_closing) m_computer.OnTimerRun();
}

void tavroProcessor::StartRunTimer(int periodMs) {
    if (m_runTimer) m_runTimer->Start(periodMs);
}

void tavroProcessor::StopRunTimer() {
    if (m_runTimer) m_runTimer->Stop();
}

void tavroProcessor::Invalidate(const PanelRect& a) {
    m_canvas->RefreshRect(wxRect(a.x, a.y, a.width, a.height), false);
}

void tavroProcessor::SetRunLeverStopped() { m_canvas->SetRunLeverStopped(); }

bool tavroProcessor::MonitorOpen() const { return m_monitor != nullptr; }

// The one-shot stop holds only while a monitor exists with m_stopAt non-zero and m_stopAddress
// equal to pc, e.g. 0x20 against pc 0x20; MonitorDisarmStopAt zeroes m_stopAt.
bool tavroProcessor::MonitorStopsAt(uint8_t pc) const {
    return m_monitor && m_monitor->m_stopAt && m_monitor->m_stopAddress == pc;
}

void tavroProcessor::MonitorDisarmStopAt() {
    if (m_monitor) m_monitor->m_stopAt = 0;
}

void tavroProcessor::MonitorUpdateAll() {
    if (m_monitor) m_monitor->UpdateAll();
}

void tavroProcessor::MonitorUpdateRegisters() {
    if (m_monitor) m_monitor->UpdateRegisterWindow();
}
