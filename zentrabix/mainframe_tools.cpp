// Opening the tool windows and the exercise and toolbox pages, the command
// dispatcher of the navigator, and what closing a pane does.
#include <wx/filefn.h>
#include <wx/panel.h>

#include "zentrabix/messagecontrol.h"

#include "computer/computerids.h"
#include "computer/tavroprocessor.h"
#include "exercises/combinatoric.h"
#include "exercises/datapathexercises.h"
#include "exercises/transistor.h"
#include "iosim/iolinks.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "toolbox/tavrotoolbox.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "iosim/devices/windows/iodialog.h"
#include "zentrabix/toolsizes.h"

namespace {

const wxSize exerciseSize(530, 310);

SysMetrics currentMetrics() { return {sysBorderX, sysBorderY, sysCaptionY, sysMenuY}; }

wxSize outerSizeFor(int clientWidth, int clientHeight) {
    const PixelSize s = toolOuterSize({clientWidth, clientHeight}, currentMetrics());
    return wxSize(s.width, s.height);
}

// The fixed-picture tool windows are laid out in client pixels; the outer
// size from the metrics is only an estimate on GTK, so fix the client size.
template <class Window>
void showToolWindow(Window* w, int clientWidth, int clientHeight) {
    w->SetClientSize(clientWidth, clientHeight);
    w->Show();
}

}  // namespace

void ZentrabixFrame::OpenTavro() {
    if (!m_computerWindow) {
        m_computerWindow = new tavroProcessor(this, wxDefaultPosition, outerSizeFor(870, 600));
        showToolWindow(m_computerWindow, 870, 600);
    }
    m_computerWindow->Raise();
}

void ZentrabixFrame::OpenTavroDatapath() {
    if (!m_datapathWindow) {
        m_datapathWindow = new IosimTavroDatapath(this, wxDefaultPosition, outerSizeFor(870, 600));
        showToolWindow(m_datapathWindow, 870, 600);
    }
    m_datapathWindow->Raise();
}

void ZentrabixFrame::OpenInstructionbuilder() {
    if (!m_instructionBuilder) {
        m_instructionBuilder = new TavroDatapathInstruction(this, wxDefaultPosition, outerSizeFor(970, 300));
        showToolWindow(m_instructionBuilder, 970, 300);
    }
    m_instructionBuilder->Raise();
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

wxString ZentrabixFrame::WorkingDirectory() const { return wxGetCwd(); }

void ZentrabixFrame::OnTavro(wxCommandEvent&) { OpenTavro(); }
void ZentrabixFrame::OnTavroDatapath(wxCommandEvent&) { OpenTavroDatapath(); }
void ZentrabixFrame::OnInstructionbuilder(wxCommandEvent&) { OpenInstructionbuilder(); }

// The monitor belongs to the computer window; without it there is none.
void ZentrabixFrame::OnComputerMonitor(wxCommandEvent& event) {
    if (m_computerWindow) m_computerWindow->OnMonitor(event);
}

void ZentrabixFrame::OnKx2Monitor(wxCommandEvent&) {
    if (!m_kx2Monitor) m_kx2Monitor = new kx2Monitor(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Init tells the user itself when the board is not connected.
    if (!m_kx2Monitor->Init()) return;
    m_kx2Monitor->UpdateMemoryWindow();
    m_kx2Monitor->Show();
}

void ZentrabixFrame::OnIosetup(wxCommandEvent&) {
    ioDialog dialog(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                    wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
    dialog.Init();
    dialog.ShowModal();
}

void ZentrabixFrame::AddToolPage(wxWindow* page, const wxString& title) {
    m_editorNotebook->AddPage(page, title, false);
    const int index = m_editorNotebook->GetPageIndex(page);
    if (index != wxNOT_FOUND) m_editorNotebook->SetSelection(index);
}

void ZentrabixFrame::OnTransistorNmos(wxCommandEvent&) {
    AddToolPage(new TransistorNmos(this), "nMOS gates");
}
void ZentrabixFrame::OnTransistorCmosGates(wxCommandEvent&) {
    AddToolPage(new TransistorCmosGates(this), "CMOS gates");
}
void ZentrabixFrame::OnTransistorCmosTransmission(wxCommandEvent&) {
    AddToolPage(new TransistorCmosTransmission(this), "CMOS transmission gate");
}
void ZentrabixFrame::OnCombinatoricElementary(wxCommandEvent&) {
    AddToolPage(new CombinatoricElementary(this, wxDefaultPosition, exerciseSize), "Elementary logic functions");
}
void ZentrabixFrame::OnCombinatoricXorGates(wxCommandEvent&) {
    AddToolPage(new CombinatoricXorGates(this, wxDefaultPosition, exerciseSize), "XOR-function");
}
void ZentrabixFrame::OnCombinatoricExcessconverter(wxCommandEvent&) {
    AddToolPage(new CombinatoricExcessconverter(this, wxDefaultPosition, exerciseSize),
                "EXCESS-3/GRAY to NBCD converter");
}
void ZentrabixFrame::OnCombinatoricFulladder(wxCommandEvent&) {
    AddToolPage(new CombinatoricFulladder(this, wxDefaultPosition, exerciseSize), "Full adder");
}
void ZentrabixFrame::OnCombinatoric8bitalu(wxCommandEvent&) {
    AddToolPage(new Combinatoric8bitalu(this, wxDefaultPosition, exerciseSize), "8-bits ALU");
}
void ZentrabixFrame::OnDatapathWithRegisters(wxCommandEvent&) {
    AddToolPage(new DatapathWithRegisters(this, wxDefaultPosition, exerciseSize), "Register transfer");
}
void ZentrabixFrame::OnDatapathWithALU(wxCommandEvent&) {
    AddToolPage(new DatapathWithALU(this, wxDefaultPosition, exerciseSize), "Datapath with ALU");
}
void ZentrabixFrame::OnDatapathWithALUandMemory(wxCommandEvent&) {
    AddToolPage(new DatapathWithALUandMemory(this, wxDefaultPosition, exerciseSize),
                "Datapath with ALU and memory");
}
void ZentrabixFrame::OnDatapathWithFlagsALUandMemory(wxCommandEvent&) {
    AddToolPage(new DatapathWithFlagsALUandMemory(this, wxDefaultPosition, exerciseSize),
                "Datapath with ALU, flags and memory");
}
void ZentrabixFrame::OnTavroToolbox(wxCommandEvent&) {
    AddToolPage(new TavroToolbox(this, this), "Switchbox");
}

void ZentrabixFrame::ProcessMenuCommand(int id) {
    using Handler = void (ZentrabixFrame::*)(wxCommandEvent&);
    struct Route {
        int id;
        Handler handler;
    };
    static const Route routes[] = {
        {ID_TRANSISTOR_NMOS, &ZentrabixFrame::OnTransistorNmos},
        {ID_TRANSISTOR_CMOS_GATES, &ZentrabixFrame::OnTransistorCmosGates},
        {ID_TRANSISTOR_CMOS_TRANSMISSION, &ZentrabixFrame::OnTransistorCmosTransmission},
        {ID_COMBINATORIC_ELEMENTARY, &ZentrabixFrame::OnCombinatoricElementary},
        {ID_COMBINATORIC_XOR_GATES, &ZentrabixFrame::OnCombinatoricXorGates},
        {ID_COMBINATORIC_EXCESSCONVERTER, &ZentrabixFrame::OnCombinatoricExcessconverter},
        {ID_COMBINATORIC_FULLADDER, &ZentrabixFrame::OnCombinatoricFulladder},
        {ID_COMBINATORIC_8BITALU, &ZentrabixFrame::OnCombinatoric8bitalu},
        {ID_DATAPATH_WITH_REGISTERS, &ZentrabixFrame::OnDatapathWithRegisters},
        {ID_DATAPATH_WITH_ALU, &ZentrabixFrame::OnDatapathWithALU},
        {ID_DATAPATH_WITH_ALU_AND_MEMORY, &ZentrabixFrame::OnDatapathWithALUandMemory},
        {ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY, &ZentrabixFrame::OnDatapathWithFlagsALUandMemory},
        {ID_TAVRO_TOOLBOX, &ZentrabixFrame::OnTavroToolbox},
        {ID_TAVRO_DATAPATH, &ZentrabixFrame::OnTavroDatapath},
        {ID_INSTRUCTIONBUILDER, &ZentrabixFrame::OnInstructionbuilder},
        {ID_TAVRO, &ZentrabixFrame::OnTavro},
        {ID_IOSETUP, &ZentrabixFrame::OnIosetup},
        {ID_KX2_MONITOR, &ZentrabixFrame::OnKx2Monitor},
        {ID_COMPUTER_MONITOR, &ZentrabixFrame::OnComputerMonitor},
    };
    for (const Route& r : routes) {
        if (r.id == id) {
            wxCommandEvent event;
            (this->*r.handler)(event);
            return;
        }
    }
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
    const bool devicePage = page != static_cast<wxWindow*>(m_messageControl) && page != static_cast<wxWindow*>(m_terminal) &&
                            wxDynamicCast(page, wxPanel) != nullptr;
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
