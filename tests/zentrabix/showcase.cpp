// zx_showcase: shows the program without a desktop.
//   zx_showcase --startup       prints the time from process start to the
//                               first idle main window, then exits
//   zx_showcase --shots DIR     writes PNGs of the main window, every tool
//                               window and every page into DIR, and of two
//                               scenes: a source with an assembly error
//                               marked, and the computer running a program
//                               into a bar graph with its monitor open
// Run it on a virtual display (screenshots.sh does).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <wx/aui/auibook.h>
#include <wx/wx.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "computer/computerids.h"
#include "computer/tavrocanvas.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "iosim/iolinks.h"
#include "iosim/gui/panelcontrols.h"
#include "sim/breakpoints.h"
#include "sim/memory.h"
#include "sim/tavro.h"
#include "zentrabix/filetree.h"
#include "zentrabix/messagecontrol.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "iosim/devices/windows/iodialog.h"
#include "zentrabix/zentrabixapp.h"

#include "tests/support/scratchfolder.h"
#include "tests/support/screenshot.h"

namespace {

// Seconds since the process started, from the kernel's record of it.
double secondsSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string f;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && fields >> f; ++i)
        if (i == 22) start = std::stoull(f);
    std::ifstream up("/proc/uptime");
    double uptime = 0;
    up >> uptime;
    return uptime - double(start) / double(sysconf(_SC_CLK_TCK));
}

// A source with a typo, assembled with the real assembler; the error line
// of the Output page is followed to the source, which marks it.
void shootAssemblyError(ZentrabixFrame* frame, const wxString& dir) {
    // Without the assembler the main window says so in a box that nobody
    // here would close.
    if (!wxFileExists(ZX_MORNASM)) {
        std::fprintf(stderr, "no assembler at '%s': editor-error-marker.png left out\n", ZX_MORNASM);
        return;
    }
    // Goes, with what the assembler wrote, once the scene is shot.
    const ScratchFolder scratch("zx-showcase");
    const wxString work = scratch.dir.string();
    const wxString source = work + "/bad.stavro";
    wxFFile(source, "w")
        .Write(
            "; bars: counts on the output port\n"
            "PORT    EQU     $FB\n"
            "        ORG     $20\n"
            "START   LDSP    #$F0\n"
            "        LDA     #$00\n"
            "LOOP    INCA\n"
            "        STA     PORT\n"
            "        CMPA    #'5'\n"
            "        BNX     LOOP    ; a typo\n"
            "DONE    BRA     DONE\n"
            "        FCS     \"done\"\n"
            "        END     START\n");
    const wxString before = wxGetCwd();
    wxSetWorkingDirectory(work);
    StartDirectory = wxPathOnly(ZX_MORNASM);
    frame->m_fileTree->UpdateFileList();
    frame->m_fileTree->ExpandAll();
    frame->OpenNamedFile(source);
    frame->AssembleNamedFile(source);
    frame->m_messageControl->OnLeftDoubleClick(1);
    ShootWindow(frame, dir + "/editor-error-marker.png");
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE_ALL);
    frame->GetEventHandler()->ProcessEvent(close);
    wxSetWorkingDirectory(before);
}

void press(IosimTavroCanvas* canvas, wxToggleOnButton* key) {
    key->clicked = true;
    canvas->CheckControls();
}

// The counting program of the computer tests, run into a real bar graph,
// then stopped at a breakpoint with the monitor open; and the whole screen
// with the main window, the computer, its monitor and the device.
void shootRunningComputer(ZentrabixFrame* frame, const wxString& dir) {
    frame->ProcessMenuCommand(ID_TAVRO);
    tavroProcessor* computer = frame->ComputerWindow();
    IosimTavroCanvas* canvas = computer->m_canvas;
    const SimHandle bars = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, IOSIM_KIND_OUT);
    computer->LoadNamedFile(wxFileName(ZX_COMPUTER_DATA "/bars.s19"));
    press(canvas, canvas->m_reset);
    computer->Move(0, 0);
    ShootWindow(computer, dir + "/computer-stopped.png");
    canvas->m_runStop->on = false;  // the lever to run
    canvas->CheckControls();
    press(canvas, canvas->m_step);
    RunUntil([] { return getRegisterContents(TAVRO_REG_PC) == 0x2B && tavro.mainmem.cont[0x80] == 3; });
    ShootWindow(computer, dir + "/computer-running.png");
    canvas->m_runStop->on = true;
    canvas->CheckControls();
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);
    if (computer->m_monitor) {
        tavroMonitor* monitor = computer->m_monitor;
        monitor->Move(wxGetDisplaySize().x - monitor->GetSize().x, 0);
        InsertUserBreak(0x2D);
        monitor->UpdateAll();
        ShootWindow(monitor, dir + "/monitor.png");
    }
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "outFB") {
            w->Move(880, 800);
            w->Raise();
        }
    ShootScreen(dir + "/main-window-with-computer.png");
    // On a 600-pixel screen the monitor is cut to fit and its memory scrolls.
    if (tavroMonitor* monitor = computer->m_monitor) {
        monitor->FitToWorkArea(wxRect(0, 0, 800, 600));
        ShootWindow(monitor, dir + "/monitor-on-600-pixels.png");
    }
    if (bars) CloseSim(bars);
    computer->Close(true);
    RunUntil([computer] { return !wxTopLevelWindows.Member(computer); });
}

void shootAll(ZentrabixFrame* frame, const wxString& dir) {
    ShootWindow(frame, dir + "/main-window.png");

    struct Page {
        int id;
        const char* file;
    } const pages[] = {
        {ID_TRANSISTOR_NMOS, "page-nmos"},
        {ID_TRANSISTOR_CMOS_GATES, "page-cmos-gates"},
        {ID_TRANSISTOR_CMOS_TRANSMISSION, "page-cmos-transmission"},
        {ID_COMBINATORIC_ELEMENTARY, "page-elementary"},
        {ID_COMBINATORIC_XOR_GATES, "page-xor"},
        {ID_COMBINATORIC_EXCESSCONVERTER, "page-excess3"},
        {ID_COMBINATORIC_FULLADDER, "page-fulladder"},
        {ID_COMBINATORIC_8BITALU, "page-8bitalu"},
        {ID_DATAPATH_WITH_REGISTERS, "page-register-transfer"},
        {ID_DATAPATH_WITH_ALU, "page-datapath-alu"},
        {ID_DATAPATH_WITH_ALU_AND_MEMORY, "page-datapath-memory"},
        {ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY, "page-datapath-flags"},
        {ID_TAVRO_TOOLBOX, "page-switchbox"},
    };
    for (const Page& p : pages) {
        frame->ProcessMenuCommand(p.id);
        ShootWindow(frame, dir + "/" + p.file + ".png");
    }

    frame->m_outputNotebook->SetSelection(1);
    ShootWindow(frame, dir + "/messages-console.png");
    frame->m_outputNotebook->SetSelection(0);

    shootAssemblyError(frame, dir);
    shootRunningComputer(frame, dir);
    frame->OpenTavroDatapath();
    ShootWindow(frame->DatapathWindow(), dir + "/tool-datapath.png");
    frame->DatapathWindow()->Close(true);
    frame->OpenInstructionbuilder();
    ShootWindow(frame->InstructionBuilder(), dir + "/tool-instruction-builder.png");
    frame->InstructionBuilder()->Close(true);

    frame->m_terminal->m_console->m_connected = 1;
    frame->ProcessMenuCommand(ID_KX2_MONITOR);
    frame->m_terminal->m_console->m_connected = 0;
    if (frame->m_kx2Monitor) {
        frame->m_kx2Monitor->SetClientSize(520, 360);
        ShootWindow(frame->m_kx2Monitor, dir + "/tool-kx2-monitor.png");
        frame->m_kx2Monitor->Close(true);
    }

    // Shown without its modal loop, so the picture can be taken.
    auto* io =
        new ioDialog(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    io->Init();
    io->Show();
    ShootWindow(io, dir + "/dialog-io-setup.png");
    DestroyAndWait(io);
}

class ShowcaseApp : public wxApp {
public:
    bool OnInit() override {
        m_atInit = secondsSinceExec();
        wxArrayString none;
        none.push_back("zentrabix");
        m_frame = StartZentrabix(1, none);
        m_built = secondsSinceExec();
        m_frame->Move(0, 0);
        Bind(wxEVT_IDLE, &ShowcaseApp::OnFirstIdle, this);
        return true;
    }

    void OnFirstIdle(wxIdleEvent&) {
        Unbind(wxEVT_IDLE, &ShowcaseApp::OnFirstIdle, this);
        const double startup = secondsSinceExec();
        const wxString mode = argc > 1 ? argv[1] : wxString("--startup");
        if (mode == "--shots" && argc > 2) {
            // Not from inside the idle handler: the toolkit does not paint
            // while it runs.
            m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                shootAll(m_frame, argv[2]);
                m_frame->Close(true);
            });
            m_timer.StartOnce(100);
            return;
        }
        std::printf("start-up to idle main window: %.3f s (toolkit ready %.3f s, window built %.3f s)\n", startup,
                    m_atInit, m_built);
        m_frame->Close(true);
    }

private:
    ZentrabixFrame* m_frame = nullptr;
    wxTimer m_timer;
    double m_atInit = 0, m_built = 0;
};

}  // namespace

int main(int argc, char** argv) {
    PrepareToolkitEnvironment();
    wxApp::SetInstance(new ShowcaseApp);
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
