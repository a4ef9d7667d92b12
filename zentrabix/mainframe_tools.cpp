// Opening the tool windows and the exercise and toolbox pages, the command
// dispatcher of the navigator, and what closing a pane does.
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/panel.h>

#include "zentrabix/messagecontrol.h"

#include "appface/workarea.h"
#include "computer/tavroprocessor.h"
#include "iosim/iolinks.h"
#include "exercises/combinatoric.h"
#include "exercises/datapathexercises.h"
#include "exercises/transistor.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "toolbox/tavrotoolbox.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "iosim/devices/windows/iodialog.h"
#include "zentrabix/toolsizes.h"
#include "zentrabix/tooltable.h"

namespace {

// The exercise pages other than the transistor ones.
const wxSize kExercise(530, 310);

SysMetrics currentMetrics() { return {sysBorderX, sysBorderY, sysCaptionY, sysMenuY}; }

wxSize outerSizeFor(int clientWidth, int clientHeight) {
    const PixelSize s = toolOuterSize({clientWidth, clientHeight}, currentMetrics());
    return wxSize(s.width, s.height);
}

// The fixed-picture tool windows are laid out in client pixels; the outer
// size from the metrics is only an estimate on GTK, so fix the client size.
// They open inside the work area of the main window's screen.
template <class Window>
void showToolWindow(Window* w, int clientWidth, int clientHeight, const wxWindow* main) {
    w->SetClientSize(clientWidth, clientHeight);
    ShowInArea(w, WorkAreaOf(main));
}

}  // namespace

void ZentrabixFrame::OpenTavro() {
    if (!m_computerWindow) {
        m_computerWindow = new tavroProcessor(this, wxDefaultPosition, outerSizeFor(870, 600));
        showToolWindow(m_computerWindow, 870, 600, this);
    }
    m_computerWindow->Raise();
}

void ZentrabixFrame::OpenTavroDatapath() {
    if (!m_datapathWindow) {
        m_datapathWindow = new IosimTavroDatapath(this, wxDefaultPosition, outerSizeFor(870, 600));
        showToolWindow(m_datapathWindow, 870, 600, this);
    }
    m_datapathWindow->Raise();
}

void ZentrabixFrame::OpenInstructionbuilder() {
    if (!m_instructionBuilder) {
        m_instructionBuilder = new TavroDatapathInstruction(this, wxDefaultPosition, outerSizeFor(970, 300));
        showToolWindow(m_instructionBuilder, 970, 300, this);
    }
    m_instructionBuilder->Raise();
}

bool ZentrabixFrame::IsToolOpen(ToolWindow tool) const {
    switch (tool) {
        case ToolWindow::Computer: return m_computerWindow != nullptr;
        case ToolWindow::Datapath: return m_datapathWindow != nullptr;
        case ToolWindow::InstructionBuilder: return m_instructionBuilder != nullptr;
        case ToolWindow::BoardMonitor: return m_kx2Monitor != nullptr;
    }
    return false;
}

namespace {

// Loads into a window whose pointer the load may clear (the window can close
// on a file it cannot take), and raises it only if it is still there.
template <class Window>
void loadInto(Window* const& window, const wxString& path, bool raise) {
    if (!window) return;
    window->LoadNamedFile(wxFileName(path));
    if (raise && window) window->Raise();
}

}  // namespace

void ZentrabixFrame::OpenFileInTool(ToolWindow tool, const wxString& path, ToolLoad how) {
    const bool open = how == ToolLoad::OpenFirst;
    const bool raise = how != ToolLoad::IfOpen;
    switch (tool) {
        case ToolWindow::Computer:
            if (open) OpenTavro();
            loadInto(m_computerWindow, path, raise);
            break;
        case ToolWindow::Datapath:
            if (open) OpenTavroDatapath();
            loadInto(m_datapathWindow, path, raise);
            break;
        case ToolWindow::InstructionBuilder:
            if (open) OpenInstructionbuilder();
            loadInto(m_instructionBuilder, path, raise);
            break;
        case ToolWindow::BoardMonitor: break;  // takes no files
    }
}

void ZentrabixFrame::OpenComputerMonitor() {
    if (m_computerWindow) m_computerWindow->OpenMonitor();
}

void ZentrabixFrame::OnTavroClose() { m_computerWindow = nullptr; }

void ZentrabixFrame::ToolClosed(ToolWindow which) {
    switch (which) {
        case ToolWindow::Computer: OnTavroClose(); break;
        case ToolWindow::Datapath: m_datapathWindow = nullptr; break;
        case ToolWindow::InstructionBuilder: m_instructionBuilder = nullptr; break;
        case ToolWindow::BoardMonitor: m_kx2Monitor = nullptr; break;
    }
}

wxWindow* ZentrabixFrame::DatapathWindow() { return m_datapathWindow; }

BoardLink* ZentrabixFrame::BoardConnection() { return m_terminal ? m_terminal->Link() : nullptr; }

wxString ZentrabixFrame::WorkingDirectory() const { return wxGetCwd(); }

void ZentrabixFrame::OnTavro(wxCommandEvent&) { OpenTavro(); }
void ZentrabixFrame::OnComputerMonitor(wxCommandEvent&) { OpenComputerMonitor(); }
void ZentrabixFrame::OnTavroDatapath(wxCommandEvent&) { OpenTavroDatapath(); }
void ZentrabixFrame::OnInstructionbuilder(wxCommandEvent&) { OpenInstructionbuilder(); }

void ZentrabixFrame::OnKx2Monitor(wxCommandEvent&) {
    if (!m_kx2Monitor) m_kx2Monitor = new kx2Monitor(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Init tells the user itself when the board is not connected.
    if (!m_kx2Monitor->Init()) return;
    m_kx2Monitor->UpdateMemoryWindow();
    if (m_kx2Monitor->IsShown()) return;
    ShowInArea(m_kx2Monitor, WorkAreaOf(this));
}

void ZentrabixFrame::OnIosetup(wxCommandEvent&) {
    // A modal dialog stays above its parent anyway; on GTK stay-on-top would
    // also put it over the device windows it opens.
    ioDialog dialog(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog.Init();
    dialog.ShowModal();
}

void ZentrabixFrame::AddToolPage(wxWindow* page, int commandId) {
    const ToolRow* row = findToolRow(commandId);
    m_editorNotebook->AddPage(page, row ? row->TabTitle() : "", false);
    const int index = m_editorNotebook->GetPageIndex(page);
    if (index != wxNOT_FOUND) m_editorNotebook->SetSelection(index);
}

// The page openers: a new page on every request, under its command's tab
// title.
void ZentrabixFrame::OnTransistorNmos(wxCommandEvent&) { AddToolPage(new TransistorNmos(this), ID_TRANSISTOR_NMOS); }
void ZentrabixFrame::OnTransistorCmosGates(wxCommandEvent&) {
    AddToolPage(new TransistorCmosGates(this), ID_TRANSISTOR_CMOS_GATES);
}
void ZentrabixFrame::OnTransistorCmosTransmission(wxCommandEvent&) {
    AddToolPage(new TransistorCmosTransmission(this), ID_TRANSISTOR_CMOS_TRANSMISSION);
}
void ZentrabixFrame::OnCombinatoricElementary(wxCommandEvent&) {
    AddToolPage(new CombinatoricElementary(this, wxDefaultPosition, kExercise), ID_COMBINATORIC_ELEMENTARY);
}
void ZentrabixFrame::OnCombinatoricXorGates(wxCommandEvent&) {
    AddToolPage(new CombinatoricXorGates(this, wxDefaultPosition, kExercise), ID_COMBINATORIC_XOR_GATES);
}
void ZentrabixFrame::OnCombinatoricExcessconverter(wxCommandEvent&) {
    AddToolPage(new CombinatoricExcessconverter(this, wxDefaultPosition, kExercise), ID_COMBINATORIC_EXCESSCONVERTER);
}
void ZentrabixFrame::OnCombinatoricFulladder(wxCommandEvent&) {
    AddToolPage(new CombinatoricFulladder(this, wxDefaultPosition, kExercise), ID_COMBINATORIC_FULLADDER);
}
void ZentrabixFrame::OnCombinatoric8bitalu(wxCommandEvent&) {
    AddToolPage(new Combinatoric8bitalu(this, wxDefaultPosition, kExercise), ID_COMBINATORIC_8BITALU);
}
void ZentrabixFrame::OnDatapathWithRegisters(wxCommandEvent&) {
    AddToolPage(new DatapathWithRegisters(this, wxDefaultPosition, kExercise), ID_DATAPATH_WITH_REGISTERS);
}
void ZentrabixFrame::OnDatapathWithALU(wxCommandEvent&) {
    AddToolPage(new DatapathWithALU(this, wxDefaultPosition, kExercise), ID_DATAPATH_WITH_ALU);
}
void ZentrabixFrame::OnDatapathWithALUandMemory(wxCommandEvent&) {
    AddToolPage(new DatapathWithALUandMemory(this, wxDefaultPosition, kExercise), ID_DATAPATH_WITH_ALU_AND_MEMORY);
}
void ZentrabixFrame::OnDatapathWithFlagsALUandMemory(wxCommandEvent&) {
    AddToolPage(new DatapathWithFlagsALUandMemory(this, wxDefaultPosition, kExercise),
                ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY);
}
void ZentrabixFrame::OnTavroToolbox(wxCommandEvent&) { AddToolPage(new TavroToolbox(this, this), ID_TAVRO_TOOLBOX); }

void ZentrabixFrame::BindToolCommands() {
    for (std::size_t i = 0; i < toolRowCount(); ++i)
        Bind(wxEVT_MENU, toolRows()[i].handler, this, toolRows()[i].commandId);
}

void ZentrabixFrame::ProcessMenuCommand(int id) {
    const ToolRow* row = findToolRow(id);
    if (!row) return;
    // What the menu item runs, with a default command event.
    wxCommandEvent event;
    (this->*row->handler)(event);
}

void ZentrabixFrame::OnPaneClose(wxAuiManagerEvent& event) {
    wxAuiPaneInfo* pane = event.GetPane();
    if (!pane) return;
    if (pane->name == "Navigator") {
        pane->Hide();
        return;
    }
    if (pane->name != "Messages") return;

    const int sel = m_outputNotebook->GetSelection();
    if (sel == wxNOT_FOUND) return;
    wxWindow* page = m_outputNotebook->GetPage(sel);
    // A simulated terminal device page is a panel; the Output and Console
    // pages are never treated as one, whatever their classes derive from.
    const bool devicePage = page != static_cast<wxWindow*>(m_messageControl) &&
                            page != static_cast<wxWindow*>(m_terminal) && dynamic_cast<wxPanel*>(page) != nullptr;
    if (!devicePage) {
        pane->Hide();
        return;
    }
    event.Veto();
    if (auto* device = dynamic_cast<IosimDevice*>(page)) {
        const SimHandle h = GetSimHandle(device);
        if (h != 0) CloseSim(h);
    }
    // A page whose connection already ended (dialog Cancel) goes too;
    // otherwise it could never be removed.
    m_outputNotebook->DeletePage(sel);
}
