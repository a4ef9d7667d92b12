// Menus, tool bar and their enabled states, the View commands, and the keys
// GTK must not take as window-wide shortcuts.
#include <wx/aui/aui.h>
#include <wx/stc/stc.h>
#include <wx/html/htmlwin.h>
#include <wx/uiaction.h>

#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/tasktree.h"

using zxtest::MainWindowTest;

namespace {

// One expected menu entry; an id of 0 marks a separator, and an empty help string skips the help
// check.
struct Item {
    int id;  // 0: separator
    const char* label;
    const char* help;
};

// Entries are matched by position, so a missing or extra item first fails the count assertion.
// Labels include the & mnemonic and the tab-separated accelerator, for example "&New\tCtrl+N".
void expectMenu(wxMenu* menu, const std::vector<Item>& expected) {
    const wxMenuItemList& items = menu->GetMenuItems();
    ASSERT_EQ(items.size(), expected.size());
    size_t i = 0;
    for (wxMenuItem* item : items) {
        const Item& e = expected[i++];
        // A separator has no id, label or help worth comparing.
        if (e.id == 0) {
            // i has already been incremented, so the message gives a 1-based position.
            EXPECT_TRUE(item->IsSeparator()) << "item " << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), e.id) << e.label;
        EXPECT_EQ(item->GetItemLabel(), e.label);
        // Without a help text of ours the toolkit supplies its stock one.
        if (e.help[0]) {
            EXPECT_EQ(item->GetHelp(), e.help) << e.label;
        }
    }
}

// The File menu opens: the toolkit asks for the state of its commands.
void openMenus(ZentrabixFrame* frame) {
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i) frame->GetMenuBar()->GetMenu(i)->UpdateUI(frame);
}

wxStyledTextCtrl* addEditorPage(ZentrabixFrame* frame, const wxString& text) {
    // A plain wxStyledTextCtrl is enough for the page to count as an editor in the enabled states
    // checked below.
    auto* edit = new wxStyledTextCtrl(frame->m_editorNotebook, wxID_ANY);
    edit->SetText(text);
    // true selects the new page, making it the current one.
    frame->m_editorNotebook->AddPage(edit, "prog.stavro", true);
    return edit;
}

// fileDependent commands need an editor page to be current. toolDependent commands are the ones
// among them that also sit on the tool bar.
const int fileDependent[] = {wxID_CLOSE, wxID_CLOSE_ALL, wxID_SAVE, wxID_SAVEAS, ID_SAVEALL, wxID_PRINT};
const int toolDependent[] = {wxID_SAVE, wxID_SAVEAS, ID_SAVEALL, wxID_PRINT};
// Every Edit menu command depends on an editor page being current.
const int editIds[] = {wxID_UNDO, wxID_REDO, wxID_CUT,     wxID_COPY,    wxID_PASTE,    wxID_CLEAR,
                       wxID_FIND, ID_GOTO,   ID_INDENTINC, ID_INDENTRED, wxID_SELECTALL};

void expectEditorCommands(ZentrabixFrame* frame, bool enabled, const char* when) {
    openMenus(frame);
    zxtest::RunPending();  // the tool bar updates at idle time
    for (int id : fileDependent) EXPECT_EQ(frame->m_fileMenu->IsEnabled(id), enabled) << when << " menu " << id;
    for (int id : toolDependent) EXPECT_EQ(frame->m_toolBar->GetToolEnabled(id), enabled) << when << " tool " << id;
    for (int id : editIds) EXPECT_EQ(frame->m_editMenu->IsEnabled(id), enabled) << when << " edit " << id;
    // These stay enabled whatever page is current. The int casts give the initializer list a
    // single element type, because the ids come from different enums.
    for (int id : {int(wxID_NEW), int(wxID_OPEN), int(ID_ASSEMBLE), int(wxID_PRINT_SETUP), int(wxID_EXIT)})
        EXPECT_TRUE(frame->m_fileMenu->IsEnabled(id)) << when << " always " << id;
}

}  // namespace

TEST_F(MainWindowTest, MenuBarHoldsFourMenusInOrder) {
    wxMenuBar* bar = frame->GetMenuBar();
    // File, Edit, View and Help; the first three are also held by the frame's menu members.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Edit");
    EXPECT_EQ(bar->GetMenuLabelText(2), "View");
    EXPECT_EQ(bar->GetMenuLabelText(3), "Help");
    EXPECT_EQ(bar->GetMenu(0), frame->m_fileMenu);
    EXPECT_EQ(bar->GetMenu(1), frame->m_editMenu);
    EXPECT_EQ(bar->GetMenu(2), frame->m_viewMenu);

    expectMenu(frame->m_fileMenu, {
                                      {wxID_NEW, "&New\tCtrl+N", "Create a new document"},
                                      {wxID_OPEN, "&Open\tCtrl+O", "Open existing document"},
                                      {wxID_CLOSE, "&Close", "Close current document"},
                                      {wxID_CLOSE_ALL, "Close All", ""},
                                      {0, "", ""},
                                      {wxID_SAVE, "&Save\tCtrl+S", "Save current document"},
                                      {wxID_SAVEAS, "Save as", "Save current document with a new name"},
                                      {ID_SAVEALL, "Save all\tAlt+S", "Save all open documents"},
                                      {0, "", ""},
                                      {ID_ASSEMBLE, "Assemble", "Run assembler"},
                                      {0, "", ""},
                                      {wxID_PRINT_SETUP, "Page Setup", "Select Paper size, margins and printer"},
                                      {wxID_PRINT, "Print", "Print file"},
                                      {0, "", ""},
                                      {wxID_EXIT, "Exit", ""},
                                  });
    // Delete, Tab and Backspace stay the editor's own keys: no shortcut text.
    expectMenu(frame->m_editMenu, {
                                      {wxID_UNDO, "&Undo\tCtrl+Z", ""},
                                      {wxID_REDO, "&Redo\tCtrl+Shift+Z", ""},
                                      {0, "", ""},
                                      {wxID_CUT, "Cu&t\tCtrl+X", ""},
                                      {wxID_COPY, "&Copy\tCtrl+C", ""},
                                      {wxID_PASTE, "&Paste\tCtrl+V", ""},
                                      {wxID_CLEAR, "&Delete", ""},
                                      {0, "", ""},
                                      {wxID_FIND, "&Find/Replace\tCtrl+F", ""},
                                      {0, "", ""},
                                      {ID_GOTO, "&Goto\tCtrl+G", ""},
                                      {0, "", ""},
                                      {ID_INDENTINC, "&Indent increase", ""},
                                      {ID_INDENTRED, "I&ndent reduce", ""},
                                      {0, "", ""},
                                      {wxID_SELECTALL, "&Select all\tCtrl+A", ""},
                                  });
    // The View menu has no accelerators and no help texts of its own.
    expectMenu(frame->m_viewMenu, {{ID_VIEW_STARTPAGE, "Start Page", ""},
                                   {ID_VIEW_NAVIGATOR, "Navigator", ""},
                                   {ID_VIEW_MESSAGES, "Output/Console", ""}});
    expectMenu(bar->GetMenu(3), {{wxID_ABOUT, "About...", ""}});

    // Each of these File items must carry a 16x16 bitmap. Close All, Assemble and Exit are left
    // out of the loop.
    for (int id : {int(wxID_NEW), int(wxID_OPEN), int(wxID_CLOSE), int(wxID_SAVE), int(wxID_SAVEAS), int(ID_SAVEALL),
                   int(wxID_PRINT_SETUP), int(wxID_PRINT)}) {
        const wxBitmap bmp = frame->m_fileMenu->FindItem(id)->GetBitmap();
        EXPECT_TRUE(bmp.IsOk()) << id;
        EXPECT_EQ(bmp.GetSize(), wxSize(16, 16)) << id;
    }
}

TEST_F(MainWindowTest, ToolBarHoldsSevenToolsWithTooltips) {
    wxAuiToolBar* tb = frame->m_toolBar;
    // An id of -1 marks an expected separator.
    struct Tool {
        int id;
        const char* label;
        const char* tip;
    } const expected[] = {
        {wxID_NEW, "New", "Create a new document"},
        {wxID_OPEN, "Open", "Open existing document"},
        {-1, "", ""},
        {wxID_SAVE, "Save", "Save current document"},
        {wxID_SAVEAS, "Save As", "Save current document with a new name"},
        {ID_SAVEALL, "Save All", "Save all open documents"},
        {-1, "", ""},
        {wxID_PRINT_SETUP, "Page setup", "Select Paper size, margins and printer"},
        {wxID_PRINT, "Print", "Print current file"},
    };
    // GetToolCount includes separators: the 9 entries are 7 tools plus 2 separators, which matches
    // the test's name.
    ASSERT_EQ(size_t(tb->GetToolCount()), std::size(expected));
    for (int i = 0; i < int(tb->GetToolCount()); ++i) {
        wxAuiToolBarItem* item = tb->FindToolByIndex(i);
        const Tool& e = expected[i];
        if (e.id == -1) {
            EXPECT_EQ(item->GetKind(), wxITEM_SEPARATOR) << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), e.id);
        EXPECT_EQ(item->GetLabel(), e.label);
        EXPECT_EQ(item->GetShortHelp(), e.tip);
        // Tool bitmaps are 24x24, while the menu bitmaps checked above are 16x16.
        EXPECT_EQ(item->GetBitmapBundle().GetDefaultSize(), wxSize(24, 24)) << e.label;
    }
}

TEST_F(MainWindowTest, FileAndEditCommandsFollowThePageKind) {
    // The start page alone is current, so every editor command is off.
    expectEditorCommands(frame, false, "start page");
    addEditorPage(frame, "lda #1\n");
    // The added page is selected: start page at 0, editor at 1.
    expectEditorCommands(frame, true, "editor page");
    // Opens an exercise page as the third tab and makes it current. It is not an editor page, so
    // the commands turn off again.
    frame->ProcessMenuCommand(ID_TRANSISTOR_NMOS);
    expectEditorCommands(frame, false, "exercise page");
    // Index 1 is the editor page added above, which brings the commands back.
    frame->m_editorNotebook->SetSelection(1);
    expectEditorCommands(frame, true, "editor again");
}

namespace {

// An editor page that records the commands it is handed.
class RecordingEditor : public wxStyledTextCtrl {
public:
    explicit RecordingEditor(wxWindow* parent) : wxStyledTextCtrl(parent, wxID_ANY) {
        // Only wxID_CLEAR is bound, so any other command reaching the page leaves seen unchanged.
        Bind(
            wxEVT_MENU, [this](wxCommandEvent& e) { seen.push_back(e.GetId()); }, wxID_CLEAR);
    }
    std::vector<int> seen;
};

}  // namespace

TEST_F(MainWindowTest, EditCommandsReachOnlyTheCurrentEditor) {
    auto* edit = new RecordingEditor(frame->m_editorNotebook);
    frame->m_editorNotebook->AddPage(edit, "prog.stavro", true);
    openMenus(frame);
    // With the recording editor current, the frame must hand wxID_CLEAR on to it.
    frame->ProcessCommand(wxID_CLEAR);
    // A command the page does not handle must not come back round.
    frame->ProcessCommand(wxID_COPY);
    EXPECT_EQ(edit->seen, std::vector<int>{wxID_CLEAR});

    // Makes an exercise page current. The event below goes straight to the frame's handler,
    // skipping ProcessCommand's enabled check, and must still not reach the editor.
    frame->ProcessMenuCommand(ID_COMBINATORIC_FULLADDER);
    wxCommandEvent clear(wxEVT_MENU, wxID_CLEAR);
    frame->GetEventHandler()->ProcessEvent(clear);
    EXPECT_EQ(edit->seen, std::vector<int>{wxID_CLEAR});
}

TEST_F(MainWindowTest, DeleteKeyInTheNavigatorLeavesTheSourceAlone) {
    wxStyledTextCtrl* edit = addEditorPage(frame, "xyz");
    edit->GotoPos(0);
    ASSERT_TRUE(zxtest::WaitShown(edit));
    wxUIActionSimulator sim;

    // The pointer is moved 40 pixels into the tree, and the wait holds until the tree really has
    // focus, because the simulated key goes to the focused window.
    frame->m_taskTree->SetFocus();
    sim.MouseMove(frame->m_taskTree->GetScreenPosition() + wxPoint(40, 40));
    zxtest::RunUntil([&] { return wxWindow::FindFocus() == frame->m_taskTree; });
    // If Delete were a window-wide shortcut for wxID_CLEAR, it would reach the editor and remove
    // the x.
    sim.Char(WXK_DELETE);
    zxtest::RunPending();  // the key has come and gone
    EXPECT_EQ(edit->GetText(), "xyz");

    // The same key in the editor does delete, so the key did arrive above.
    edit->SetFocus();
    sim.MouseMove(edit->GetScreenPosition() + wxPoint(40, 40));
    zxtest::RunUntil([&] { return wxWindow::FindFocus() == edit; });
    sim.Char(WXK_DELETE);
    zxtest::RunUntil([&] { return edit->GetText() != "xyz"; });
    // GotoPos(0) left the caret before x, so Delete removes the character after it: "xyz" becomes
    // "yz".
    EXPECT_EQ(edit->GetText(), "yz");
}

TEST_F(MainWindowTest, ClosedPanesComeBackFromTheViewMenu) {
    struct Case {
        const char* pane;
        int command;
    } const cases[] = {{"Navigator", ID_VIEW_NAVIGATOR}, {"Messages", ID_VIEW_MESSAGES}};
    for (const Case& c : cases) {
        openMenus(frame);
        // While its pane is shown, a View command is disabled; it is enabled only once the pane is
        // closed.
        EXPECT_FALSE(frame->m_viewMenu->IsEnabled(c.command)) << c.pane;
        EXPECT_FALSE(zxtest::ClosePaneAsButton(frame->m_mgr, c.pane));
        EXPECT_FALSE(frame->m_mgr.GetPane(c.pane).IsShown()) << c.pane;
        openMenus(frame);
        EXPECT_TRUE(frame->m_viewMenu->IsEnabled(c.command)) << c.pane;

        // The command shows the pane again, and after the pending events it must be on screen.
        frame->ProcessCommand(c.command);
        zxtest::RunPending();
        EXPECT_TRUE(frame->m_mgr.GetPane(c.pane).IsShown()) << c.pane;
        EXPECT_TRUE(frame->m_mgr.GetPane(c.pane).window->IsShownOnScreen()) << c.pane;
        openMenus(frame);
        // The pane is back, so its command is disabled again.
        EXPECT_FALSE(frame->m_viewMenu->IsEnabled(c.command)) << c.pane;
    }
    // Reopened panes return to their original docks.
    EXPECT_EQ(frame->m_mgr.GetPane("Navigator").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(frame->m_mgr.GetPane("Messages").dock_direction, wxAUI_DOCK_BOTTOM);
}

TEST_F(MainWindowTest, StartPageClosesAndReopensOnceAsLastTab) {
    // Adds an exercise page, so the start page is not the only tab when it is closed.
    frame->ProcessMenuCommand(ID_TRANSISTOR_NMOS);
    ASSERT_EQ(frame->m_editorNotebook->GetPageCount(), 2u);
    // Tab 0 is the start page; closing it clears m_startPage.
    ASSERT_TRUE(zxtest::CloseTabAsButton(frame->m_editorNotebook, 0));
    EXPECT_EQ(frame->m_startPage, nullptr);
    openMenus(frame);
    EXPECT_TRUE(frame->m_viewMenu->IsEnabled(ID_VIEW_STARTPAGE));

    // Reopens the start page as the last tab, after the exercise page.
    frame->ProcessCommand(ID_VIEW_STARTPAGE);
    openMenus(frame);
    frame->ProcessCommand(ID_VIEW_STARTPAGE);  // disabled now: nothing
    wxCommandEvent again(wxEVT_MENU, ID_VIEW_STARTPAGE);
    frame->GetEventHandler()->ProcessEvent(again);  // even when it arrives
    ASSERT_EQ(frame->m_editorNotebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->m_editorNotebook->GetPage(1), static_cast<wxWindow*>(frame->m_startPage));
    EXPECT_EQ(frame->m_editorNotebook->GetPageText(1), "Start Page");
    // With other pages present, the reopened start page is not selected, so the exercise page at 0
    // stays current.
    EXPECT_EQ(frame->m_editorNotebook->GetSelection(), 0);  // not selected
    openMenus(frame);
    EXPECT_FALSE(frame->m_viewMenu->IsEnabled(ID_VIEW_STARTPAGE));

    // As the only page it is selected.
    ASSERT_TRUE(zxtest::CloseTabAsButton(frame->m_editorNotebook, 1));
    // Closing tab 1 (start page) and then tab 0 (exercise page) leaves the notebook empty.
    ASSERT_TRUE(zxtest::CloseTabAsButton(frame->m_editorNotebook, 0));
    openMenus(frame);
    // Reopened into an empty notebook, the start page is page 0 and is selected.
    frame->ProcessCommand(ID_VIEW_STARTPAGE);
    ASSERT_EQ(frame->m_editorNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_editorNotebook->GetSelection(), 0);
}
