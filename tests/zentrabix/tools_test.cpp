// The navigator's task tree and what each entry opens: pages of the editor
// area, the one-instance tool windows, the I/O setup dialog and the board
// memory monitor; and the closing of the messages pane.
#include <dlfcn.h>

#include <wx/aui/aui.h>
#include <wx/panel.h>

#include "computer/tavroprocessor.h"
#include "tests/zentrabix/harness/harness.h"
#include "iosim/iolinks.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "computer/computerids.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "iosim/devices/windows/iodialog.h"
#include "zentrabix/tasktree.h"

using zxtest::MainWindowTest;

namespace {

// One entry of the navigator as the test expects it: its text, and the command number that
// CommandOf must return for it.
struct Entry {
    const char* label;
    int id;
};
// One group of the navigator: its text and its entries, in the order they appear under it.
struct Group {
    const char* label;
    std::vector<Entry> entries;
};

// The whole tree below the root, in display order. The test walks the real tree in step with this
// list, so reordering either makes every later comparison fail.
const std::vector<Group> expectedTree = {
    {"Transistor level", {{"nMOS gates", 23278}, {"CMOS gates", 23279}, {"CMOS transmission gate", 23280}}},
    {"Combinatorics",
     {{"Elementary logic functions", 23281},
      {"XOR-function", 23282},
      {"EXCESS-3/GRAY to NBCD converter", 23283},
      {"Full adder", 23284},
      {"8-bits ALU", 23285}}},
    {"Switchbox", {{"New switchbox", 23290}}},
    {"Datapath",
     {{"Register transfer", 23286},
      {"Datapath with ALU", 23287},
      {"Datapath with ALU and memory", 23288},
      {"Datapath with ALU, flags and memory", 23289},
      {"KX2 memory monitor", 23340}}},
    {"Control", {{"TAVRO datapath", 23335}, {"TAVRO instruction builder", 23336}}},
    {"Computer and peripherals", {{"TAVRO-computer", 23337}, {"Connect peripherals", 23338}}},
};

// Activation as the keyboard or a double-click delivers it.
void activate(TaskTreeCntrl* tree, const wxString& label) {
    // ASSERT_TRUE inside a void helper returns only from activate, so the calling test goes on and
    // fails at its own checks on the page count or window.
    const wxTreeItemId item = zxtest::FindTreeItem(tree, label);
    ASSERT_TRUE(item.IsOk()) << label;
    // The event carries the tree as its source and the item as its target. ProcessEvent runs the
    // handlers before returning, so callers can check the result straight away without running the
    // event loop.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}

// Counts the live top-level windows of class T. A closed wxWidgets frame stays in
// wxTopLevelWindows until it is destroyed at idle time, so IsTopLevelAlive is what leaves out
// windows that are closing.
template <class T>
int countWindows() {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<T*>(w) && zxtest::IsTopLevelAlive(w)) ++n;
    return n;
}

// Tab texts of the editor notebook, left to right; index 0 is the start page that a fresh main
// window shows.
std::vector<wxString> editorTitles(ZentrabixFrame* frame) {
    std::vector<wxString> t;
    for (size_t i = 0; i < frame->m_editorNotebook->GetPageCount(); ++i)
        t.push_back(frame->m_editorNotebook->GetPageText(i));
    return t;
}

}  // namespace

// The root is "Contents", expanded and without a command. Each group is collapsed and without a
// command, and each entry carries its own command number.
TEST_F(MainWindowTest, TaskTreeListsEveryToolInSixGroups) {
    TaskTreeCntrl* tree = frame->m_taskTree;
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(root), "Contents");
    EXPECT_TRUE(tree->IsExpanded(root));
    EXPECT_EQ(tree->CommandOf(root), 0);
    // Counts are asserted before each walk, so GetNextChild is never followed past the last child
    // into an invalid item.
    ASSERT_EQ(tree->GetChildrenCount(root, false), expectedTree.size());
    wxTreeItemIdValue gc;
    wxTreeItemId group = tree->GetFirstChild(root, gc);
    for (const Group& g : expectedTree) {
        EXPECT_EQ(tree->GetItemText(group), g.label);
        EXPECT_FALSE(tree->IsExpanded(group)) << g.label;
        EXPECT_EQ(tree->CommandOf(group), 0);
        ASSERT_EQ(tree->GetChildrenCount(group, false), g.entries.size()) << g.label;
        wxTreeItemIdValue ec;
        wxTreeItemId entry = tree->GetFirstChild(group, ec);
        for (const Entry& e : g.entries) {
            EXPECT_EQ(tree->GetItemText(entry), e.label);
            EXPECT_EQ(tree->CommandOf(entry), e.id) << e.label;
            entry = tree->GetNextChild(group, ec);
        }
        group = tree->GetNextChild(root, gc);
    }
}

// Each page entry must append exactly one page titled with its label and select it. The switchbox
// entry is the exception: its page title differs from its label.
TEST_F(MainWindowTest, EveryPageEntryOpensANewSelectedPage) {
    const char* const pages[] = {"nMOS gates",
                                 "CMOS gates",
                                 "CMOS transmission gate",
                                 "Elementary logic functions",
                                 "XOR-function",
                                 "EXCESS-3/GRAY to NBCD converter",
                                 "Full adder",
                                 "8-bits ALU",
                                 "Register transfer",
                                 "Datapath with ALU",
                                 "Datapath with ALU and memory",
                                 "Datapath with ALU, flags and memory"};
    // The start page is already open, so after the twelve entries there are thirteen pages.
    size_t expectedCount = 1;
    for (const char* label : pages) {
        activate(frame->m_taskTree, label);
        ++expectedCount;
        ASSERT_EQ(frame->m_editorNotebook->GetPageCount(), expectedCount) << label;
        EXPECT_EQ(frame->m_editorNotebook->GetPageText(expectedCount - 1), label);
        EXPECT_EQ(frame->m_editorNotebook->GetSelection(), int(expectedCount - 1)) << label;
    }
    // Worked numbers: 1 + 12 = 13 pages before this, 14 after, so the new switchbox page has index
    // 13, which equals expectedCount.
    activate(frame->m_taskTree, "New switchbox");
    EXPECT_EQ(editorTitles(frame).back(), "Switchbox");
    EXPECT_EQ(frame->m_editorNotebook->GetSelection(), int(expectedCount));
    // Being selected is not enough. The page must actually be displayed, which IsShownOnScreen
    // checks through all its parents.
    EXPECT_TRUE(frame->m_editorNotebook->GetCurrentPage()->IsShownOnScreen());
}

// Real double clicks reach the tree through the event loop, so each one is waited for with
// RunUntil instead of being checked at once. The two pages must be distinct windows.
TEST_F(MainWindowTest, DoubleClickTwiceGivesTwoPages) {
    zxtest::DoubleClickTreeItem(frame->m_taskTree, "nMOS gates");
    zxtest::RunUntil([&] { return frame->m_editorNotebook->GetPageCount() == 2; });
    // Not a triple click: the harness waits for that as a user would.
    zxtest::DoubleClickTreeItem(frame->m_taskTree, "nMOS gates");
    zxtest::RunUntil([&] { return frame->m_editorNotebook->GetPageCount() == 3; });
    EXPECT_EQ(editorTitles(frame), (std::vector<wxString>{"Start Page", "nMOS gates", "nMOS gates"}));
    EXPECT_EQ(frame->m_editorNotebook->GetSelection(), 2);
    EXPECT_NE(frame->m_editorNotebook->GetPage(1), frame->m_editorNotebook->GetPage(2));
}

// Activating the root or a group must open nothing. Menu commands that no entry carries must leave
// the main window open with only its start page.
TEST_F(MainWindowTest, RootAndGroupsOpenNothing) {
    for (const char* label : {"Contents", "Transistor level", "Computer and peripherals"}) {
        activate(frame->m_taskTree, label);
        // The open item of the context menu exists only for entries.
        EXPECT_EQ(frame->m_taskTree->CommandOf(zxtest::FindTreeItem(frame->m_taskTree, label)), 0) << label;
    }
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->ComputerWindow(), nullptr);
    // A command number that appears nowhere in expectedTree.
    frame->ProcessMenuCommand(99999);
    frame->ProcessMenuCommand(wxID_EXIT);  // not a tool: the dispatcher ignores it
    EXPECT_TRUE(zxtest::IsTopLevelAlive(frame));
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), 1u);
}

// A wxCommandEvent propagates up the window parents when the tree does not handle it. The context
// menu's pick and a bare ID_TAVRO both reach the main window that way.
TEST_F(MainWindowTest, OpenFromTheContextMenuRunsTheSameCommand) {
    // Picking "Open" sends the entry's command to the tree; it must climb
    // to the main window.
    const wxTreeItemId item = zxtest::FindTreeItem(frame->m_taskTree, "Full adder");
    wxCommandEvent pick(wxEVT_MENU, frame->m_taskTree->CommandOf(item));
    pick.SetEventObject(frame->m_taskTree);
    frame->m_taskTree->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(editorTitles(frame).back(), "Full adder");

    wxCommandEvent computer(wxEVT_MENU, ID_TAVRO);
    frame->m_taskTree->GetEventHandler()->ProcessEvent(computer);
    EXPECT_NE(frame->ComputerWindow(), nullptr);
}

// Each case gives the frame's getter for the window, a count of live windows of its class, the
// expected client size, and whether the main frame is its parent. A second activation must raise
// the same window, not make a second one. After Close the getter is null at once, while the object
// disappears only after idle processing.
TEST_F(MainWindowTest, OneInstanceWindowsAreRaisedAndRecreatedAfterClose) {
    struct Case {
        const char* label;
        std::function<wxFrame*()> window;
        std::function<int()> count;
        wxSize client;
        bool childOfMain;
    } const cases[] = {
        {"TAVRO-computer", [&] { return (wxFrame*)frame->ComputerWindow(); }, countWindows<tavroProcessor>,
         wxSize(870, 600), true},
        {"TAVRO datapath", [&] { return (wxFrame*)frame->DatapathWindow(); }, countWindows<IosimTavroDatapath>,
         wxSize(870, 600), false},
        {"TAVRO instruction builder", [&] { return (wxFrame*)frame->InstructionBuilder(); },
         countWindows<TavroDatapathInstruction>, wxSize(970, 300), false},
    };
    for (const Case& c : cases) {
        activate(frame->m_taskTree, c.label);
        wxFrame* first = c.window();
        ASSERT_NE(first, nullptr) << c.label;
        EXPECT_TRUE(zxtest::WaitShown(first)) << c.label;
        EXPECT_EQ(first->GetClientSize(), c.client) << c.label;
        // The computer window is a child of the main frame; the datapath window and the
        // instruction builder are not.
        EXPECT_EQ(first->GetParent() == frame, c.childOfMain) << c.label;

        activate(frame->m_taskTree, c.label);
        EXPECT_EQ(c.window(), first) << c.label;
        EXPECT_EQ(c.count(), 1) << c.label;

        first->Close();  // its close box
        EXPECT_EQ(c.window(), nullptr) << c.label;
        // Destruction happens at idle time, so the count is awaited, not read right after Close.
        zxtest::RunUntil([&] { return c.count() == 0; });
        EXPECT_EQ(c.count(), 0) << c.label;

        activate(frame->m_taskTree, c.label);
        ASSERT_NE(c.window(), nullptr) << c.label;
        EXPECT_EQ(c.count(), 1) << c.label;
    }
}

// wxTEST_DIALOG runs the expression and answers the modal dialog it expects. ExpectDialog adds one
// to shown each time an ioDialog appears, both from the tree and from ID_IOSETUP.
TEST_F(MainWindowTest, ConnectPeripheralsRunsTheSetupDialogModally) {
    int shown = 0;
    wxTEST_DIALOG(activate(frame->m_taskTree, "Connect peripherals"),
                  zxtest::ExpectDialog<ioDialog>("ioDialog", &shown));
    EXPECT_EQ(shown, 1);
    wxTEST_DIALOG(frame->ProcessMenuCommand(ID_IOSETUP), zxtest::ExpectDialog<ioDialog>("ioDialog", &shown));
    EXPECT_EQ(shown, 2);
}

// Without a connected console, only an OK message box appears. The monitor is still created, kept
// in m_kx2Monitor and left hidden, and the same object is shown once the console is connected.
TEST_F(MainWindowTest, MemoryMonitorNeedsAConnectedConsole) {
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(activate(frame->m_taskTree, "KX2 memory monitor"), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.message, "Connect KX2 to Console and try again.");
    EXPECT_EQ(seen.caption, "Message");
    kx2Monitor* monitor = frame->m_kx2Monitor;
    ASSERT_NE(monitor, nullptr);  // created, kept, hidden
    EXPECT_FALSE(monitor->IsShown());

    // The flag is set directly rather than by connecting a device. It is reset afterwards so that
    // the close below runs with the console disconnected again.
    frame->m_terminal->m_console->m_connected = 1;
    activate(frame->m_taskTree, "KX2 memory monitor");
    EXPECT_EQ(frame->m_kx2Monitor, monitor);
    EXPECT_TRUE(zxtest::WaitShown(monitor));
    frame->m_terminal->m_console->m_connected = 0;

    monitor->Close();
    EXPECT_EQ(frame->m_kx2Monitor, nullptr);
}

namespace {

// A terminal device page: a panel on the messages area holding a connection.
struct FakeConsole : wxPanel, IosimDevice {
    // A panel so that the pane's close logic treats it like other device pages. Its device methods
    // do nothing.
    explicit FakeConsole(wxWindow* parent) : wxPanel(parent) {}
    void PortWrite(unsigned char, int) override {}
    unsigned char PortRead(int) override { return 0; }
    void RequestClose() override {}  // the page has no close handling
};

// The factory installed through SetIosimFactory. Only the console type gets a page; any other type
// yields null. The two trailing ints are ignored.
IosimDevice* makeConsole(int type, const char* title, int, int) {
    if (type != IOSIM_CONSOLE) return nullptr;
    wxNotebook* book = GetFrame()->m_outputNotebook;
    auto* page = new FakeConsole(book);
    book->AddPage(page, title, false);
    // ChangeSelection selects the new page without sending page-changing events, leaving the page
    // selected the way a real device page would be.
    book->ChangeSelection(book->GetPageCount() - 1);
    return page;
}

}  // namespace

// The notebook goes from two pages to three, with the new device page selected at index 2. Closing
// Messages on that page is vetoed: the pane stays and the page and its 0xFB pair connection go.
TEST_F(MainWindowTest, ClosingMessagesOnADevicePageEndsItAndKeepsThePane) {
    SetIosimFactory(makeConsole);
    const SimHandle h = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(h, 0);
    ASSERT_EQ(frame->m_outputNotebook->GetPageCount(), 3u);
    EXPECT_EQ(frame->m_outputNotebook->GetSelection(), 2);

    EXPECT_TRUE(zxtest::ClosePaneAsButton(frame->m_mgr, "Messages"));  // vetoed
    EXPECT_TRUE(frame->m_mgr.GetPane("Messages").IsShown());
    EXPECT_EQ(frame->m_outputNotebook->GetPageCount(), 2u);
    EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_PAIR), 0);

    // A page whose connection already ended goes as well.
    const SimHandle h2 = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(h2, 0);
    CloseSim(h2);
    ASSERT_EQ(frame->m_outputNotebook->GetPageCount(), 3u);
    EXPECT_TRUE(zxtest::ClosePaneAsButton(frame->m_mgr, "Messages"));
    EXPECT_EQ(frame->m_outputNotebook->GetPageCount(), 2u);
    // The fake factory is removed so that later connections in the test program do not create
    // FakeConsole pages.
    SetIosimFactory(nullptr);

    // On the Console page (a panel too) the pane itself closes.
    frame->m_outputNotebook->SetSelection(1);
    EXPECT_FALSE(zxtest::ClosePaneAsButton(frame->m_mgr, "Messages"));
    EXPECT_FALSE(frame->m_mgr.GetPane("Messages").IsShown());
    EXPECT_EQ(frame->m_outputNotebook->GetPageCount(), 2u);
}

namespace {

// The GTK window a top-level window is kept above, or null.
void* transientFor(wxWindow* w) {
    using Get = void* (*)(void*);
    // The GTK function is looked up at run time, once, so the test needs no GTK headers. GetHandle
    // gives the window's native GTK widget.
    static const auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
    return get ? get(w->GetHandle()) : nullptr;
}

}  // namespace

// No dialog of the main window may open behind a tool window: the tool
// windows float on the main window (or on the tool window they belong to)
// instead of staying on top of everything.
TEST_F(MainWindowTest, ToolWindowsFloatOnTheMainWindowInsteadOfStayingOnTop) {
    // Opens the computer, its monitor and a bar device, then waits until each shown window is on
    // screen, so that its flags and transient parent are settled before they are read.
    frame->ProcessMenuCommand(ID_TAVRO);
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);
    const SimHandle device = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, IOSIM_KIND_OUT);
    ASSERT_NE(device, 0);
    for (wxWindow* w : wxTopLevelWindows)
        if (w != frame && w->IsShown()) zxtest::WaitShown(w);

    int tools = 0;
    for (wxWindow* w : wxTopLevelWindows) {
        // The main frame, windows being closed and hidden windows are skipped; what is left should
        // be exactly the three tool windows.
        if (w == frame || !zxtest::IsTopLevelAlive(w) || !w->IsShown()) continue;
        ++tools;
        const wxString title = w->GetLabel();
        EXPECT_FALSE(w->HasFlag(wxSTAY_ON_TOP)) << title;
        EXPECT_TRUE(w->HasFlag(wxFRAME_FLOAT_ON_PARENT)) << title;
        ASSERT_NE(w->GetParent(), nullptr) << title;
        EXPECT_EQ(transientFor(w), w->GetParent()->GetHandle()) << title;
        // Climbing the parents must end at the main frame, including for the monitor, whose direct
        // parent need not be the frame.
        wxWindow* owner = w->GetParent();
        while (owner && owner != frame) owner = owner->GetParent();
        EXPECT_EQ(owner, frame) << title;
    }
    EXPECT_EQ(tools, 3);  // the computer, its monitor, the bar graph
    CloseSim(device);
}

// The instruction builder repaints the datapath window the host names: the
// open one, and none once it has closed.
TEST_F(MainWindowTest, TheHostNamesTheOpenDatapathWindow) {
    // DatapathWindow must name the single live IosimTavroDatapath while it is open, and be null
    // both before it opens and right after Close.
    EXPECT_EQ(frame->DatapathWindow(), nullptr);
    frame->ProcessMenuCommand(ID_TAVRO_DATAPATH);
    ASSERT_EQ(countWindows<IosimTavroDatapath>(), 1);
    wxWindow* open = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<IosimTavroDatapath*>(w) && zxtest::IsTopLevelAlive(w)) open = w;
    EXPECT_EQ(frame->DatapathWindow(), open);
    open->Close();
    EXPECT_EQ(frame->DatapathWindow(), nullptr);
}

// ID_COMPUTER_MONITOR is ignored while no computer is open. Once one is, the same command creates
// the computer's m_monitor.
TEST_F(MainWindowTest, MainWindowPassesTheMonitorCommandToTheOpenComputer) {
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);  // no computer, no monitor: nothing happens
    EXPECT_EQ(frame->ComputerWindow(), nullptr);
    frame->ProcessMenuCommand(ID_TAVRO);
    tavroProcessor* computer = frame->ComputerWindow();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->m_monitor, nullptr);
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);
    EXPECT_NE(computer->m_monitor, nullptr);
}
