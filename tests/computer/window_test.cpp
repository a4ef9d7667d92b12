// The computer window and its monitor as a student uses them, on a stand-in
// main window with a fake host, each test on its own virtual display.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "computer/computerids.h"
#include "computer/tavrocanvas.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "iosim/iolinks.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/gui/panelcontrols.h"
#include "sim/breakpoints.h"
#include "sim/tavro.h"
#include "tests/support/menucommands.h"
#include "tests/support/patience.h"
#include "tests/support/runin.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/uitest.h"
#include "tests/support/wxtest.h"
#include "tests/toolhost/faketoolhost.h"

// The panel controls take their shared pictures from here, as in the program.
static const bool setupInstalled = (zxTestSetup = InitIosimButtons, true);

namespace {

const char* const kBars = ZX_COMPUTER_DATA "/bars.s19";
// Addresses in bars.stavro.
constexpr int kLoop = 0x24, kBne = 0x2B, kDone = 0x2D, kCount = 0x80;

uint8_t pc() { return getRegisterContents(TAVRO_REG_PC); }

// An output device on port 0xFB that remembers what the program wrote.
struct BarGraph : IosimDevice {
    std::vector<unsigned char> shown;
    void PortWrite(unsigned char value, int) override { shown.push_back(value); }
    unsigned char PortRead(int) override { return 0; }
    void RequestClose() override { destroySHWindowHandle(this); }
};
BarGraph* g_bar = nullptr;
IosimDevice* makeBar(int, const char*, int, int) { return g_bar; }

class ComputerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitIosimulator();
        main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(400, 300));
        main->Show();
        host.window = main;
        computer = OpenComputer();
        canvas = computer->m_canvas;
        ASSERT_TRUE(zxtest::WaitShown(computer, kPatienceMs));
    }
    void TearDown() override {
        // As the shell closes it at shutdown.
        if (zxtest::IsTopLevelAlive(computer)) computer->Close(true);
        CloseAllTopLevels();
        DestroyIosimulator();
        SetIosimFactory(nullptr);
        delete g_bar;
        g_bar = nullptr;
    }
    // What the shell's opener does.
    tavroProcessor* OpenComputer() {
        auto* w = new tavroProcessor(&host, wxDefaultPosition, wxDefaultSize);
        w->SetClientSize(870, 600);
        w->Show();
        return w;
    }
    void Press(wxToggleOnButton* key) {
        key->clicked = true;
        canvas->CheckControls();
    }
    void RunLever(bool run) {
        canvas->m_runStop->on = !run;
        canvas->CheckControls();
    }
    void RunFast() {
        RunLever(true);
        Press(canvas->m_step);
        Press(canvas->m_step);
        ASSERT_EQ(computer->RunMode(), RUN_FAST);
    }
    void OpenMonitor() {
        computer->OpenMonitor();
        ASSERT_NE(computer->m_monitor, nullptr);
    }
    wxFrame* main = nullptr;
    FakeToolHost host;
    tavroProcessor* computer = nullptr;
    IosimTavroCanvas* canvas = nullptr;
};

TEST_F(ComputerWindowTest, FloatsOnTheHostWindowAndTellsTheHostWhenItCloses) {
    EXPECT_EQ(computer->GetTitle(), "TAVRO Computer");
    EXPECT_EQ(computer->GetParent(), main);
    wxMenuBar* bar = computer->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    for (int id : {ID_COMPUTER_LOAD, ID_COMPUTER_RELOAD, ID_COMPUTER_MONITOR, ID_COMPUTER_IOSETUP, ID_COMPUTER_EXIT})
        EXPECT_NE(bar->FindItem(id), nullptr) << id;
    // File > Monitor.
    wxCommandEvent monitor(wxEVT_MENU, ID_COMPUTER_MONITOR);
    computer->GetEventHandler()->ProcessEvent(monitor);
    ASSERT_NE(computer->m_monitor, nullptr);
    EXPECT_TRUE(host.closed.empty());
    computer->Close(true);
    EXPECT_EQ(host.closed, (std::vector<ToolWindow>{ToolWindow::Computer}));
    EXPECT_TRUE(::RunUntil([&] { return !zxtest::IsTopLevelAlive(computer); }, kPatienceMs));
}

TEST_F(ComputerWindowTest, LoadResetAndStep) {
    computer->LoadNamedFile(wxFileName(kBars));
    EXPECT_EQ(pc(), 0x00);  // loading does not reset
    Press(canvas->m_reset);
    EXPECT_EQ(pc(), 0x20);
    Press(canvas->m_step);
    Press(canvas->m_step);
    EXPECT_EQ(pc(), kLoop);
    EXPECT_EQ(getRegisterContents(TAVRO_REG_SP), 0xF0);
    EXPECT_EQ(getRegisterContents(TAVRO_REG_A), 0x00);
    Press(canvas->m_step);
    EXPECT_EQ(getRegisterContents(TAVRO_REG_A), 0x01);
}

TEST_F(ComputerWindowTest, FastRunDrivesMemoryAndAConnectedBarGraph) {
    g_bar = new BarGraph;
    SetIosimFactory(makeBar);
    ASSERT_NE(IosimConnect(IOSIM_BAR8, 0, "bars", 0xFB, IOSIM_KIND_OUT), 0);
    computer->LoadNamedFile(wxFileName(kBars));
    Press(canvas->m_reset);
    RunFast();
    EXPECT_TRUE(::RunUntil([] { return pc() == kDone; }, kPatienceMs));
    EXPECT_EQ(tavro.mainmem.cont[kCount], 5);
    EXPECT_EQ(g_bar->shown, (std::vector<unsigned char>{0, 1, 2, 3, 4, 5}));  // 0 from the reset
    EXPECT_EQ(getOutportValue(0xFB), 5);
    RunLever(false);
    EXPECT_EQ(computer->RunMode(), RUN_STOPPED);
    EXPECT_FALSE(computer->RunTimerRunning());
}

TEST_F(ComputerWindowTest, BreakpointSetInTheMonitorStopsTheRunAndRefreshesIt) {
    computer->LoadNamedFile(wxFileName(kBars));
    Press(canvas->m_reset);
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    // The page starts at the PC (0x20); BNE is the seventh row.
    ASSERT_EQ(monitor->m_programGrid->GetRowLabelValue(6), "2B");
    wxMenu menu;
    ASSERT_TRUE(monitor->PrepareRowMenu(6, menu));
    EXPECT_NE(menu.FindItem(ID_MONITOR_SET_BREAKPOINT), nullptr);
    wxCommandEvent choice(wxEVT_MENU, ID_MONITOR_SET_BREAKPOINT);
    monitor->OnMenuChoice(choice);
    EXPECT_NE(GetUserBreak(kBne), nullptr);
    EXPECT_EQ(monitor->m_programGrid->GetCellBackgroundColour(6, 1), *wxRED);

    RunFast();
    ASSERT_TRUE(::RunUntil([&] { return computer->RunMode() == RUN_STOPPED; }, kPatienceMs));
    EXPECT_EQ(pc(), kBne);
    EXPECT_TRUE(canvas->m_runStop->on);  // lever back at stop
    EXPECT_FALSE(computer->RunTimerRunning());
    // Refreshed in full although the run was at the fastest speed.
    EXPECT_EQ(monitor->m_memoryGrid->GetCellValue(8, 0), "01");
    EXPECT_EQ(monitor->m_registerGrid->GetCellValue(4, 0), "01");
    EXPECT_EQ(monitor->m_programGrid->GetCellBackgroundColour(6, 1), *wxBLACK);
    EXPECT_EQ(monitor->m_programGrid->GetCellTextColour(6, 1), *wxYELLOW);

    // Step past it and run again: stops at the next round.
    Press(canvas->m_step);
    RunLever(true);
    ASSERT_TRUE(::RunUntil([&] { return computer->RunMode() == RUN_STOPPED; }, kPatienceMs));
    EXPECT_EQ(pc(), kBne);
    EXPECT_EQ(tavro.mainmem.cont[kCount], 2);

    monitor->Close();
    EXPECT_TRUE(::RunUntil([&] { return computer->m_monitor == nullptr; }, kPatienceMs));
    EXPECT_EQ(userbreak, nullptr);
}

TEST_F(ComputerWindowTest, MonitorEditsMemoryAndRegisters) {
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    auto edit = [&](wxGrid* grid, int r, int c, const char* text) {
        grid->SetCellValue(r, c, text);
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, r, c);
        grid->GetEventHandler()->ProcessEvent(e);
    };
    edit(monitor->m_memoryGrid, 2, 0, "1FF");
    EXPECT_EQ(tavro.mainmem.cont[0x20], 0xFF);
    edit(monitor->m_memoryGrid, 2, 1, "zz");
    EXPECT_EQ(tavro.mainmem.cont[0x21], 0x00);
    edit(monitor->m_registerGrid, 5, 0, "FF");
    EXPECT_EQ(getRegisterContents(TAVRO_REG_CC), 0x1F);
    edit(monitor->m_registerGrid, 0, 0, "40");
    EXPECT_EQ(pc(), 0x40);
    EXPECT_EQ(monitor->m_programGrid->GetRowLabelValue(0), "40");
    // The panel's repaint brings the monitor up to date.
    EXPECT_TRUE(::RunUntil([&] { return monitor->m_memoryGrid->GetCellValue(2, 0) == "FF"; }, kPatienceMs));

    // Clear memory zeroes the bytes under the ports but leaves the latches.
    setMemory(0xFB, 0x5A, &tavro);
    tavro.mainmem.cont[0xFB] = 0x33;
    wxCommandEvent clear(wxEVT_BUTTON, ID_MONITOR_CLEAR_MEMORY);
    monitor->OnUpdateButton(clear);
    EXPECT_EQ(tavro.mainmem.cont[0xFB], 0);
    EXPECT_EQ(tavro.mainmem.cont[0x20], 0);
    EXPECT_EQ(getOutportValue(0xFB), 0x5A);

    wxCommandEvent irq(wxEVT_BUTTON, ID_MONITOR_INTERRUPT_REQUEST);
    monitor->OnUpdateButton(irq);
    EXPECT_EQ(isTavroIrq(), 1);
}

TEST_F(ComputerWindowTest, RefreshesLeaveTheCellBeingTypedIntoAlone) {
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    ASSERT_TRUE(zxtest::WaitShown(monitor, kPatienceMs));
    // A run refreshes the registers at every tick, the memory at every repaint.
    const struct {
        wxGrid* grid;
        int row, col;
    } cells[] = {{monitor->m_registerGrid, 4, 0}, {monitor->m_memoryGrid, 2, 0}};
    for (const auto& c : cells) {
        c.grid->SetFocus();
        c.grid->SetGridCursor(c.row, c.col);
        c.grid->EnableCellEditControl();
        ASSERT_TRUE(c.grid->IsCellEditControlShown());
        wxGridCellEditor* editor = c.grid->GetCellEditor(c.row, c.col);
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        ASSERT_NE(text, nullptr);
        text->ChangeValue("3");
        setRegisterContents(TAVRO_REG_A, 0x55);
        tavro.mainmem.cont[0x20] = 0x66;
        monitor->UpdateRegisterWindow();
        monitor->UpdateMemoryWindow();
        EXPECT_EQ(text->GetValue(), "3") << c.row;
        editor->DecRef();
        c.grid->DisableCellEditControl();
    }
}

TEST_F(ComputerWindowTest, StopAtFollowsTheLastPopupRowAndIsOneShot) {
    computer->LoadNamedFile(wxFileName(kBars));
    Press(canvas->m_reset);
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    wxMenu first;
    ASSERT_TRUE(monitor->PrepareRowMenu(1, first));  // 0x22
    wxCommandEvent stopAt(wxEVT_MENU, ID_MONITOR_STOP_AT);
    monitor->OnMenuChoice(stopAt);
    wxMenu second;
    ASSERT_TRUE(monitor->PrepareRowMenu(3, second));  // 0x25, no choice made
    EXPECT_EQ(monitor->m_stopAddress, 0x25);
    EXPECT_FALSE(monitor->PrepareRowMenu(-1, second));

    RunLever(true);
    ASSERT_TRUE(::RunUntil([&] { return computer->RunMode() == RUN_STOPPED; }, kPatienceMs));
    EXPECT_EQ(pc(), 0x25);
    EXPECT_EQ(monitor->m_stopAt, 0);
}

// A row's pop-up, with its breakpoint set and without, offers exactly the
// commands the monitor binds: another would go on to the computer window.
TEST_F(ComputerWindowTest, MonitorRowPopupOffersExactlyWhatTheMonitorBinds) {
    computer->LoadNamedFile(wxFileName(kBars));
    Press(canvas->m_reset);
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    std::set<int> offered;
    auto popUp = [&] {
        wxMenu menu;
        ASSERT_TRUE(monitor->PrepareRowMenu(1, menu));
        for (int id : zxtest::CommandsOffered(menu)) offered.insert(id);
    };
    popUp();
    InsertUserBreak(uint64_t(monitor->m_stopAddress));
    popUp();
    const std::vector<int> taken = zxtest::MenuCommandsTakenBy(*monitor);
    EXPECT_EQ(offered, std::set<int>(taken.begin(), taken.end()));
}

TEST_F(ComputerWindowTest, DepositWithThePanelLevers) {
    // A click counts once the panel has carried it out (at its next paint).
    auto click = [&](PanelPoint p, int dy, const std::function<bool()>& done) {
        zxtest::ClickAt(canvas, wxPoint(p.x, p.y + dy));
        return ::RunUntil(done, kPatienceMs);
    };
    const TavroComputer& model = computer->m_computer;
    ASSERT_TRUE(click(panel::kDisplayModify, 0, [&] { return !canvas->m_displayModify->on; }));  // to modify
    ASSERT_TRUE(click(panel::kAddressSource, 0, [&] { return !canvas->m_addressSource->on; }));  // to manual
    for (int a : {0x01, 0x02, 0x03})  // A3..A0 up three times
        ASSERT_TRUE(click(panel::kAddressLow, -8, [&] { return model.m_panel.address == a; })) << a;
    ASSERT_TRUE(click(panel::kAddressHigh, -8, [&] { return model.m_panel.address == 0x13; }));  // A7..A4 up once
    ASSERT_TRUE(click(panel::kDataHigh, -8, [&] { return model.m_panel.data == 0x10; }));
    ASSERT_TRUE(click(panel::kDataLow, -8, [&] { return model.m_panel.data == 0x11; }));
    ASSERT_TRUE(click(panel::kDataLow, -8, [&] { return model.m_panel.data == 0x12; }));
    ASSERT_TRUE(click(panel::kDataLow, 8, [&] { return model.m_panel.data == 0x11; }));  // and one down
    EXPECT_EQ(model.m_panel.address, 0x13);
    EXPECT_TRUE(click(panel::kDeposit, 0, [] { return tavro.mainmem.cont[0x13] == 0x11; }));
}

#ifdef ZX_MORNASM  // the real assembler, when the build has it
TEST_F(ComputerWindowTest, ReloadAfterReassembling) {
    const ScratchFolder scratch("zxcomputer");
    const wxString dir = scratch.dir.string();
    const std::string src = (dir + "/prog.stavro").ToStdString();
    auto assemble = [&](int value) {
        std::ofstream(src) << "        ORG $30\n        LDA #$" << std::hex << value << "\n        ORG $FF\n"
                           << "        FCB $30\n        END\n";
        return RunIn(dir.ToStdString(), {ZX_MORNASM, "-L", "prog.stavro"});
    };
    ASSERT_EQ(assemble(0x11), 0);
    zxtest::MessageSeen seen;
    wxCommandEvent none;
    wxTEST_DIALOG(computer->OnReload(none), zxtest::ExpectMessage(wxOK, &seen));  // nothing loaded yet
    EXPECT_EQ(seen.message, "Don't recognize this extension");
    EXPECT_EQ(seen.caption, "Cannot load");

    computer->LoadNamedFile(wxFileName(dir + "/prog.s19"));
    EXPECT_EQ(tavro.mainmem.cont[0x31], 0x11);
    ASSERT_EQ(assemble(0x22), 0);
    computer->OnReload(none);
    EXPECT_EQ(tavro.mainmem.cont[0x31], 0x22);
}
#endif

TEST_F(ComputerWindowTest, LoadFailuresAreReported) {
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(computer->LoadNamedFile(wxFileName("/tmp/control.qcs")), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.message, "Don't recognize this extension");
    EXPECT_FALSE(computer->m_loadedFile.IsOk());

    zxtest::MessageSeen missing;
    wxTEST_DIALOG(computer->LoadNamedFile(wxFileName("/nonexistent/prog.s19")), zxtest::ExpectMessage(wxOK, &missing));
    EXPECT_EQ(missing.message, "Error's during load");
    EXPECT_EQ(missing.caption, "Cannot load");
    EXPECT_EQ(computer->m_loadedFile.GetFullPath(), "/nonexistent/prog.s19");
}

TEST_F(ComputerWindowTest, ClosingWhileRunningStopsEverything) {
    computer->LoadNamedFile(wxFileName(kBars));
    Press(canvas->m_reset);
    OpenMonitor();
    InsertUserBreak(kDone);
    RunFast();
    ASSERT_TRUE(::RunUntil([] { return tavro.mainmem.cont[kCount] > 0; }, kPatienceMs));  // running
    computer->Close(true);
    ASSERT_EQ(host.closed, (std::vector<ToolWindow>{ToolWindow::Computer}));
    // Nothing runs on while the window goes, and its timers go with it.
    const uint8_t stoppedAt = pc();
    ASSERT_TRUE(::RunUntil([&] { return !zxtest::IsTopLevelAlive(computer); }, kPatienceMs));
    EXPECT_EQ(pc(), stoppedAt);
    EXPECT_EQ(userbreak, nullptr);
    // A new window powers the computer on again.
    computer = OpenComputer();
    EXPECT_EQ(tavro.mainmem.cont[0x20], 0);
}

TEST_F(ComputerWindowTest, PanelShowsRegistersLampsAndPorts) {
    setRegisterContents(TAVRO_REG_CC, 0x04);  // Z
    setMemory(0xFB, 0x80, &tavro);            // OUT FB, bit 7
    wxBitmap bitmap(870, 600, 24);
    wxMemoryDC dc(bitmap);
    canvas->Render(dc);
    auto pixel = [&](int x, int y) {
        wxColour c;
        dc.GetPixel(x, y, &c);
        return c;
    };
    EXPECT_EQ(pixel(302, 121), wxColour(255, 30, 30));               // Z lit
    EXPECT_EQ(pixel(288, 121), wxColour(220, 220, 220));             // N dark
    EXPECT_EQ(pixel(panel::kOutFBx + 3, panel::kBarY + 8), *wxRED);  // bit 7 lit
    EXPECT_EQ(pixel(panel::kOutFBx + 12, panel::kBarY + 8), wxColour(255, 255, 166));
    EXPECT_EQ(pixel(panel::kRequestLamp.x, panel::kRequestLamp.y), wxColour(220, 220, 220));
}

// The monitor, about 650 to 700 pixels high, keeps its size where it fits
// and is cut to a smaller screen's work area, its memory grid scrolling.
TEST_F(ComputerWindowTest, MonitorFitsTheWorkArea) {
    OpenMonitor();
    tavroMonitor* monitor = computer->m_monitor;
    wxGrid* memory = monitor->m_memoryGrid;
    ASSERT_TRUE(zxtest::WaitShown(monitor, kPatienceMs));
    // Laid out on screen: the whole memory grid in view.
    EXPECT_TRUE(::RunUntil([&] { return memory->IsVisible(15, 15, true); }, kPatienceMs));
    const wxSize full = monitor->GetSize();
    EXPECT_LE(full.y, 768 - 24);  // a 768-pixel screen less a top bar takes it as it is

    const wxRect small(0, 24, 800, 600 - 24);  // a 600-pixel screen less a top bar
    monitor->FitToWorkArea(small);
    EXPECT_TRUE(::RunUntil(
        [&] { return small.Contains(monitor->GetRect()) && memory->GetScreenRect().GetBottom() <= small.GetBottom(); },
        kPatienceMs))
        << monitor->GetRect().y << " " << monitor->GetRect().height << " " << memory->GetScreenRect().GetBottom();
    EXPECT_EQ(monitor->GetSize().x, full.x);
    EXPECT_FALSE(memory->IsVisible(15, 15, true));  // the last row is below, reached by scrolling
    memory->MakeCellVisible(15, 15);
    EXPECT_TRUE(::RunUntil([&] { return memory->IsVisible(15, 15, false); }, kPatienceMs));
}

}  // namespace
