// Every question and message on the desktop comes up above the window whose
// action raised it, takes the keyboard there and is answered with a real
// key (CMakeLists.txt gives this program openbox, which stacks and focuses
// the windows).
#include <functional>
#include <vector>

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "computer/computerids.h"
#include "computer/tavrocanvas.h"
#include "computer/tavroprocessor.h"
#include "exercises/datapathexercises.h"
#include "iosim/gui/panelcontrols.h"
#include "microarch/datapathcanvas.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "microarch/microarchids.h"
#include "terminal/ux64terminal.h"
#include "tests/support/desktop.h"
#include "tests/support/wxtest.h"
#include "tests/terminal/simboard.h"
#include "tests/zentrabix/harness/harness.h"
#include "toolbox/flatbutton.h"
#include "toolbox/tavrotoolbox.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/tasktree.h"

using zxtest::DialogOnDesktop;
using zxtest::MainWindowTest;

namespace {

// A point of the window's client area that `other` does not cover, for a
// click that raises it.
wxPoint uncovered(wxWindow* window, wxWindow* other) {
    const wxRect covered = other->GetScreenRect();
    const wxSize size = window->GetClientSize();
    for (int y = 10; y < size.y; y += 20)
        for (int x = 10; x < size.x; x += 20)
            if (!covered.Contains(window->ClientToScreen(wxPoint(x, y)))) return wxPoint(x, y);
    return wxPoint(-1, -1);
}

// What the user must get: the box above the window and in front of all,
// with the keyboard, which answers it.
void expectAboveAndAnswered(const DialogOnDesktop::Seen& box, wxWindow* owner) {
    EXPECT_EQ(box.transientFor, owner) << "transient for "
                                       << (box.transientFor ? box.transientFor->GetLabel() : wxString("nothing"));
    EXPECT_TRUE(box.Above(owner));
    EXPECT_TRUE(box.onTop);
    EXPECT_TRUE(box.active);
    EXPECT_TRUE(box.answeredByKey);
}

// The instruction builder in Edit mode, the datapath window in front of it:
// the datapath window's clock key switches the builder to Test mode, and
// says so above the datapath window.
TEST_F(MainWindowTest, TheSwitchToTestModeIsToldAboveTheDatapathWindow) {
    frame->OpenTavroDatapath();
    frame->OpenInstructionbuilder();
    auto* datapath = static_cast<IosimTavroDatapath*>(frame->DatapathWindow());
    TavroDatapathInstruction* builder = frame->InstructionBuilder();
    ASSERT_TRUE(zxtest::WaitShown(datapath));
    ASSERT_TRUE(zxtest::WaitShown(builder));
    ASSERT_TRUE(builder->IsEditMode());
    // The student clicks the datapath window's picture to bring it forward.
    const wxPoint free = uncovered(datapath->m_canvas, builder);
    ASSERT_NE(free, wxPoint(-1, -1)) << "the builder covers the whole datapath window";
    zxtest::ClickAt(datapath->m_canvas, free);
    ASSERT_TRUE(zxtest::RunUntil([&] {
        return zxtest::IsActiveOnDesktop(datapath) && zxtest::StackLevel(datapath) > zxtest::StackLevel(builder);
    })) << "the datapath window did not come forward";

    DialogOnDesktop boxes;
    wxToggleOnButton* clock = datapath->m_canvas->m_clock;
    zxtest::ClickAt(clock, wxPoint(clock->GetSize().x / 2, clock->GetSize().y / 2));
    ASSERT_TRUE(zxtest::RunUntil([&] { return boxes.ended >= 1; }, 3 * kPatienceMs));
    ASSERT_EQ(boxes.seen.size(), 1u);
    const DialogOnDesktop::Seen& box = boxes.seen[0];
    EXPECT_EQ(box.title, "Execute");
    EXPECT_EQ(box.message, "Switching to Test mode in 'Instruction Builder'\n\t\t\t\t\t\t\tbefore changing state");
    expectAboveAndAnswered(box, datapath);
    EXPECT_FALSE(builder->IsEditMode());
    // The student's window stays in front.
    zxtest::WaitSettled(datapath);
    EXPECT_TRUE(zxtest::IsActiveOnDesktop(datapath));
    EXPECT_GT(zxtest::StackLevel(datapath), zxtest::StackLevel(builder));
}

wxPoint middleOf(wxWindow* w) { return wxPoint(w->GetSize().x / 2, w->GetSize().y / 2); }

// Takes an item of the pop-up menu that the next real click brings up: once
// the menu is open (the timer runs in the menu's own loop), the arrow keys
// move onto the item and Return takes it.
class PopupKeys : public wxTimer {
public:
    explicit PopupKeys(int downs) : m_downs(downs) { Start(50); }
    void Notify() override {
        if (m_opened.count == 0) return;
        Stop();
        wxUIActionSimulator keys;
        for (int i = 0; i < m_downs; ++i) keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
    }

private:
    int m_downs;
    EventCounter m_opened{wxEVT_MENU_OPEN};
};

// Opens a page of the editor area through its command and waits until it
// shows; null when the command opened no page of that class.
template <class Page>
Page* openPage(ZentrabixFrame* frame, int command) {
    frame->ProcessMenuCommand(command);
    auto* page = dynamic_cast<Page*>(frame->m_editorNotebook->GetPage(size_t(frame->m_editorNotebook->GetSelection())));
    EXPECT_NE(page, nullptr) << "command " << command;
    if (page) zxtest::WaitShown(page);
    return page;
}

// Brings the Console page of the main window to the front of its notebook.
ux64Terminal* showConsole(ZentrabixFrame* frame) {
    wxNotebook* book = frame->m_outputNotebook;
    book->SetSelection(size_t(book->FindPage(frame->m_terminal)));
    zxtest::WaitSettled(frame);
    return frame->m_terminal;
}

// One way a window raises boxes: `act` opens what it needs and gives the
// real input that raises them, and names the window they belong above.
struct BoxCase {
    const char* name;
    std::vector<wxString> titles;  // of the boxes, in order
    std::function<wxWindow*(ZentrabixFrame*)> act;
};

// The tool windows as the shell opens them.
wxFrame* computer(ZentrabixFrame* frame) {
    frame->OpenTavro();
    return frame->ComputerWindow();
}
wxFrame* datapath(ZentrabixFrame* frame) {
    frame->OpenTavroDatapath();
    return static_cast<wxFrame*>(frame->DatapathWindow());
}
wxFrame* builder(ZentrabixFrame* frame) {
    frame->OpenInstructionbuilder();
    return frame->InstructionBuilder();
}

// The command `id` of the File menu of the tool window that `open` opens.
std::function<wxWindow*(ZentrabixFrame*)> fromFileMenu(wxFrame* (*open)(ZentrabixFrame*), int id) {
    return [open, id](ZentrabixFrame* frame) -> wxWindow* {
        wxFrame* window = open(frame);
        zxtest::ChooseFromFileMenu(window, id);
        return window;
    };
}

const BoxCase kBoxCases[] = {
    {"ComputerLoad", {"Load memory from file"}, fromFileMenu(computer, ID_COMPUTER_LOAD)},
    // The I/O setup dialog has no title.
    {"IoSetupFromTheComputer", {""}, fromFileMenu(computer, ID_COMPUTER_IOSETUP)},
    {"DatapathLoad", {"Load memory from file"}, fromFileMenu(datapath, ID_DATAPATH_LOAD)},
    {"BuilderClear", {"Clear"}, fromFileMenu(builder, ID_BUILDER_CLEAR)},
    {"TerminalPortThatDoesNotOpen",
     {"Message", "Cannot open port, system message is:"},
     [](ZentrabixFrame* frame) -> wxWindow* {
         wxComboBox* port = showConsole(frame)->m_portCombo;
         zxtest::ClickAt(port, wxPoint(20, port->GetSize().y / 2));
         zxtest::RunUntil([&] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == frame; });
         wxUIActionSimulator keys;
         keys.Text("/dev/zx-no-such-port");
         zxtest::RunUntil([&] { return port->GetValue() == "/dev/zx-no-such-port"; });
         keys.Char(WXK_RETURN);
         zxtest::RunPending();
         return frame;
     }},
    // The poll, not the student, finds the line gone: the box belongs to the
    // Console page, not to the window the student is in.
    {"TerminalLineLostWhileTheComputerIsInFront",
     {"Message"},
     [](ZentrabixFrame* frame) -> wxWindow* {
         SimBoard board;
         ux64Terminal* terminal = showConsole(frame);
         terminal->m_portCombo->SetValue(board.Path());
         EXPECT_EQ(terminal->connect(), 1);
         frame->OpenTavro();
         tavroProcessor* computer = frame->ComputerWindow();
         zxtest::ClickAt(computer->m_canvas, wxPoint(10, 10));
         EXPECT_TRUE(zxtest::RunUntil([&] { return zxtest::IsActiveOnDesktop(computer); }));
         EXPECT_TRUE(board.HangUp());
         zxtest::RunUntil([&] { return !terminal->IsConnected(); });
         return frame;
     }},
    {"ExercisePageLoadControl",
     {"Load control from file"},
     [](ZentrabixFrame* frame) -> wxWindow* {
         auto* page = openPage<DatapathWithALU>(frame, ID_DATAPATH_WITH_ALU);
         if (!page) return frame;
         PopupKeys loadControl(1);  // the first item
         zxtest::ClickAt(page->canvas, wxPoint(20, 20), wxMOUSE_BTN_RIGHT);
         return frame;
     }},
    {"ToolboxPageLoad",
     {"Load drawing from file"},
     [](ZentrabixFrame* frame) -> wxWindow* {
         auto* page = openPage<TavroToolbox>(frame, ID_TAVRO_TOOLBOX);
         if (!page) return frame;
         zxtest::ClickAt(page->m_btnLoad, middleOf(page->m_btnLoad));
         return frame;
     }},
    {"BoardMonitorWithoutAConnection",
     {"Message"},
     [](ZentrabixFrame* frame) -> wxWindow* {
         zxtest::DoubleClickTreeItem(frame->m_taskTree, "KX2 memory monitor");
         return frame;
     }},
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxesTest : public MainWindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxesTest, AboveTheWindowThatRaisedThemAndAnsweredByAKey) {
    const BoxCase& c = GetParam();
    DialogOnDesktop boxes;
    wxWindow* owner = c.act(frame);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(zxtest::RunUntil([&] { return boxes.ended >= c.titles.size(); }, 3 * kPatienceMs))
        << boxes.seen.size() << " seen, " << boxes.ended << " ended";
    ASSERT_EQ(boxes.seen.size(), c.titles.size());
    for (size_t i = 0; i < c.titles.size(); ++i) {
        const DialogOnDesktop::Seen& box = boxes.seen[i];
        SCOPED_TRACE("box \"" + box.title.ToStdString() + "\"");
        EXPECT_EQ(box.title, c.titles[i]);
        expectAboveAndAnswered(box, owner);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindow, BoxesTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
