// The whole road of a student's program, inside the real main window: the
// source is assembled with the IDE's Assemble command (the real assembler),
// its load file is double-clicked in the file tree, a breakpoint is set in
// the monitor, and the run stops there with the memory and the connected
// bar graph as the program left them.
#include <fstream>
#include <iterator>

#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/menu.h>

#include "computer/computerids.h"
#include "computer/tavrocanvas.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "iosim/iolinks.h"
#include "iosim/gui/panelcontrols.h"
#include "sim/breakpoints.h"
#include "sim/tavro.h"
#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"

namespace {

// Addresses in bars.stavro.
constexpr int kBne = 0x2B, kCount = 0x80;

struct BarGraph : IosimDevice {
    std::vector<unsigned char> shown;
    void PortWrite(unsigned char value, int) override { shown.push_back(value); }
    unsigned char PortRead(int) override { return 0; }
    void RequestClose() override { destroySHWindowHandle(this); }
};
BarGraph g_bar;
IosimDevice* makeBar(int, const char*, int, int) { return &g_bar; }

class RoadTest : public zxtest::WorkspaceTest {
protected:
    void TearDown() override {
        WorkspaceTest::TearDown();
        SetIosimFactory(nullptr);
    }
};

}  // namespace

TEST_F(RoadTest, AssembleLoadFromTheFileTreeAndRunToABreakpoint) {
    UseRealAssembler();
    std::string source;
    {
        std::ifstream in(ZX_COMPUTER_DATA "/bars.stavro", std::ios::binary);
        source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(source.empty());
    Write("bars.stavro", source);
    frame->m_fileTree->UpdateFileList();

    wxTEST_DIALOG(Choose(ID_ASSEMBLE), zxtest::ExpectFileDialog(Path("bars.stavro")));
    ASSERT_TRUE(frame->m_messageControl->GetValue().EndsWith("-- No errors.\n")) << frame->m_messageControl->GetValue();
    ASSERT_TRUE(FileItem("bars.s19").IsOk());

    DoubleClickFile("bars.s19");
    tavroProcessor* computer = frame->ComputerWindow();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->m_loadedFile.GetFullPath(), Path("bars.s19"));
    g_bar.shown.clear();
    SetIosimFactory(makeBar);
    ASSERT_NE(IosimConnect(IOSIM_BAR8, 0, "bars", 0xFB, IOSIM_KIND_OUT), 0);
    IosimTavroCanvas* canvas = computer->m_canvas;
    auto press = [&](wxToggleOnButton* key) {
        key->clicked = true;
        canvas->CheckControls();
    };
    press(canvas->m_reset);
    EXPECT_EQ(getRegisterContents(TAVRO_REG_PC), 0x20);

    wxCommandEvent monitorCommand(wxEVT_MENU, ID_COMPUTER_MONITOR);
    computer->OnMonitor(monitorCommand);
    tavroMonitor* monitor = computer->m_monitor;
    ASSERT_NE(monitor, nullptr);
    ASSERT_EQ(monitor->m_programGrid->GetRowLabelValue(6), "2B");  // BNE LOOP
    wxMenu menu;
    ASSERT_TRUE(monitor->PrepareRowMenu(6, menu));
    wxCommandEvent setBreak(wxEVT_MENU, ID_MONITOR_SET_BREAKPOINT);
    monitor->OnMenuChoice(setBreak);
    ASSERT_NE(GetUserBreak(kBne), nullptr);

    // Run at the fastest speed: lever to run, then step twice.
    canvas->m_runStop->on = false;
    canvas->CheckControls();
    press(canvas->m_step);
    press(canvas->m_step);
    ASSERT_TRUE(zxtest::RunUntil([&] { return computer->RunMode() == RUN_STOPPED; }));
    EXPECT_EQ(getRegisterContents(TAVRO_REG_PC), kBne);
    EXPECT_EQ(tavro.mainmem.cont[kCount], 1);
    EXPECT_EQ(g_bar.shown, (std::vector<unsigned char>{0, 1}));  // 0 from the reset
    EXPECT_EQ(monitor->m_memoryGrid->GetCellValue(8, 0), "01");
}
