// The main window and its tool windows on a desktop: a window manager
// (openbox) that stacks, places and frames them, on a 1600 x 1000 screen;
// the placement test runs on a 1024 x 600 screen as well.
#include <wx/dialog.h>

#include "appface/workarea.h"
#include "computer/computerids.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/console.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "tests/support/desktop.h"
#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

using zxtest::MainWindowTest;
using zxtest::StackLevel;

namespace {

// The datapath window, the builder, the computer window with its monitor,
// and the board's memory monitor.
void openEveryToolWindow(ZentrabixFrame* frame) {
    frame->OpenTavroDatapath();
    frame->OpenInstructionbuilder();
    frame->OpenTavro();
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);
    frame->m_terminal->m_console->m_connected = 1;  // the memory reads "XX" without a board
    frame->ProcessMenuCommand(ID_KX2_MONITOR);
    frame->m_terminal->m_console->m_connected = 0;
}

// The main window's dialogs open above every tool window: none stays on
// top.  The datapath window and the instruction builder have no parent; the
// computer window and the two memory monitors float on the main window.
TEST_F(MainWindowTest, ToolWindowsLeaveTheMainWindowsDialogsOnTop) {
    openEveryToolWindow(frame);
    ASSERT_NE(frame->ComputerWindow(), nullptr);
    wxFrame* tools[] = {static_cast<wxFrame*>(frame->DatapathWindow()), frame->InstructionBuilder(),
                        frame->ComputerWindow(), frame->ComputerWindow()->m_monitor, frame->m_kx2Monitor};
    for (wxFrame* tool : tools) {
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(zxtest::WaitShown(tool));
        EXPECT_FALSE(tool->HasFlag(wxSTAY_ON_TOP)) << tool->GetTitle();
    }
    EXPECT_EQ(frame->DatapathWindow()->GetParent(), nullptr);
    EXPECT_EQ(frame->InstructionBuilder()->GetParent(), nullptr);
    ASSERT_TRUE(zxtest::RunUntil([&] {
        for (wxFrame* tool : tools)
            if (StackLevel(tool) < 0) return false;
        return true;
    }));

    // A modal dialog of the main window, as File > Open and the questions
    // are, looked at from inside its modal loop.
    wxDialog dialog(frame, wxID_ANY, "Question", wxDefaultPosition, wxSize(300, 150));
    int checked = 0;
    frame->CallAfter([&] {
        EXPECT_TRUE(zxtest::RunUntil([&] { return dialog.IsShownOnScreen() && StackLevel(&dialog) >= 0; }));
        // The window manager stacks it as it maps it.
        zxtest::RunUntil([&] {
            for (wxFrame* tool : tools)
                if (StackLevel(&dialog) <= StackLevel(tool)) return false;
            return true;
        });
        zxtest::WaitSettled(&dialog);
        for (wxFrame* tool : tools)
            EXPECT_GT(StackLevel(&dialog), StackLevel(tool)) << "the dialog is beneath " << tool->GetTitle();
        ++checked;
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_EQ(checked, 1);
}

// Each tool window opens inside the work area of the screen, with the size
// it asks for where that fits and cut to the area where it does not.
TEST_F(MainWindowTest, ToolWindowsOpenInsideTheWorkArea) {
    const wxRect area = WorkAreaOf(frame);
    openEveryToolWindow(frame);

    struct Tool {
        wxTopLevelWindow* window;
        wxSize client;  // what it asks for; the board monitor fits its grid
    } const tools[] = {
        {static_cast<wxTopLevelWindow*>(frame->DatapathWindow()), wxSize(870, 600)},
        {frame->InstructionBuilder(), wxSize(970, 300)},
        {frame->ComputerWindow(), wxSize(870, 600)},
        {frame->ComputerWindow() ? frame->ComputerWindow()->m_monitor : nullptr, wxDefaultSize},
        {frame->m_kx2Monitor, wxDefaultSize},
    };
    for (const Tool& tool : tools) {
        ASSERT_NE(tool.window, nullptr);
        ASSERT_TRUE(zxtest::WaitShown(tool.window)) << tool.window->GetTitle();
    }
    // The window manager places and frames them.
    zxtest::RunUntil([&] {
        for (const Tool& tool : tools)
            if (!area.Contains(tool.window->GetScreenRect())) return false;
        return true;
    });
    for (const Tool& tool : tools) zxtest::WaitSettled(tool.window);
    for (const Tool& tool : tools) {
        const wxString title = tool.window->GetTitle();
        const wxRect r = tool.window->GetScreenRect();
        EXPECT_TRUE(area.Contains(r)) << title << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                      << " in " << area.width << "x" << area.height;
        if (tool.client == wxDefaultSize) continue;
        // Cut where it does not fit, to within the frame's few pixels that
        // the window manager adds only after it was placed.
        const wxSize client = tool.window->GetClientSize(), frameOnly = r.GetSize() - client;
        if (tool.client.x + frameOnly.x <= area.width)
            EXPECT_EQ(client.x, tool.client.x) << title;
        else
            EXPECT_GE(r.width, area.width - 8) << title;
        if (tool.client.y + frameOnly.y <= area.height)
            EXPECT_EQ(client.y, tool.client.y) << title;
        else
            EXPECT_GE(r.height, area.height - 8) << title;
    }
}

}  // namespace
