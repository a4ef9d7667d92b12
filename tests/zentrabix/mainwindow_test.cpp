// The main window as a user finds it after start-up: title, size, panes,
// pages, status bar, start page and About box, and the start-up directory.
#include <wx/aui/aui.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/stdpaths.h>

#include "tests/support/scratchfolder.h"
#include "tests/zentrabix/harness/harness.h"
#include "terminal/ux64terminal.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/filetree.h"
#include "zentrabix/linkopener.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"
#include "zentrabix/tasktree.h"

using zxtest::MainWindowTest;

namespace {

// Collects each tab's label in tab order, so a whole notebook can be compared against one expected
// vector.
std::vector<wxString> pageTexts(wxBookCtrlBase* book) {
    std::vector<wxString> texts;
    for (size_t i = 0; i < book->GetPageCount(); ++i) texts.push_back(book->GetPageText(i));
    return texts;
}

}  // namespace

TEST_F(MainWindowTest, StartsAsOneWindowOnNinetyPercentOfTheScreen) {
    EXPECT_EQ(GetFrame(), frame);
    EXPECT_EQ(frame->GetTitle(), "Zentrabix");
    // Nine tenths of whatever screen the test runs on.
    const wxSize screen = wxGetDisplaySize();
    // Integer arithmetic: on a 1920x1080 screen, 1920*9/10 = 1728 and 1080*9/10 = 972.
    EXPECT_EQ(frame->GetSize(), wxSize(screen.x * 9 / 10, screen.y * 9 / 10))
        << "screen " << screen.x << "x" << screen.y;
    EXPECT_EQ(frame->GetMinSize(), wxSize(400, 300));
    // Asks for less than the minimum; once the window settles, its size must stay at 400x300 or
    // more.
    frame->SetSize(200, 150);
    zxtest::WaitSettled(frame);
    EXPECT_GE(frame->GetSize().x, 400);
    EXPECT_GE(frame->GetSize().y, 300);

    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
    EXPECT_TRUE(frame->GetIcon().IsOk());
}

TEST_F(MainWindowTest, PanesAndPagesAtStart) {
    wxAuiManager& mgr = frame->m_mgr;
    // An unknown pane name gives a pane info whose IsOk is false, which is why the named panes
    // below are asserted OK before their fields are read.
    EXPECT_TRUE(mgr.GetPane("tb1").IsToolbar());
    EXPECT_EQ(mgr.GetPane("tb1").dock_direction, wxAUI_DOCK_TOP);
    const wxAuiPaneInfo& nav = mgr.GetPane("Navigator");
    ASSERT_TRUE(nav.IsOk());
    EXPECT_TRUE(nav.IsShown());
    EXPECT_EQ(nav.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(nav.caption, "Navigator");
    const wxAuiPaneInfo& msg = mgr.GetPane("Messages");
    ASSERT_TRUE(msg.IsOk());
    EXPECT_TRUE(msg.IsShown());
    EXPECT_EQ(msg.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(mgr.GetPane("notebook_content").dock_direction, wxAUI_DOCK_CENTER);
    // IsShownOnScreen also requires every parent to be shown, so it checks the panes actually
    // appear rather than just their flags.
    EXPECT_TRUE(nav.window->IsShownOnScreen());
    EXPECT_TRUE(msg.window->IsShownOnScreen());

    auto* navigator = dynamic_cast<wxNotebook*>(nav.window);
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(pageTexts(navigator), (std::vector<wxString>{"Contents", "Directory", "Files"}));
    // The Contents page is selected at start.
    EXPECT_EQ(navigator->GetSelection(), 0);
    EXPECT_EQ(navigator->GetPage(0), frame->m_taskTree);
    EXPECT_EQ(navigator->GetPage(1), frame->m_dirTree);
    EXPECT_EQ(navigator->GetPage(2), frame->m_fileTree);

    EXPECT_EQ(pageTexts(frame->m_outputNotebook), (std::vector<wxString>{"Output", "Console"}));
    EXPECT_EQ(frame->m_outputNotebook->GetSelection(), 0);
    EXPECT_EQ(frame->m_outputNotebook->GetPage(0), frame->m_messageControl);
    EXPECT_EQ(frame->m_outputNotebook->GetPage(1), frame->m_terminal);
    EXPECT_TRUE(frame->m_messageControl->IsMultiLine());
    EXPECT_FALSE(frame->m_messageControl->IsEditable());
    // The console page exists from the start but is not connected yet.
    EXPECT_FALSE(frame->m_terminal->IsConnected());

    ASSERT_EQ(frame->m_editorNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_editorNotebook->GetPageText(0), "Start Page");
    EXPECT_EQ(frame->m_editorNotebook->GetPage(0), static_cast<wxWindow*>(frame->m_startPage));
    EXPECT_EQ(frame->m_editorNotebook->GetSelection(), 0);

    // Each of these accessors returns null at start: no such window exists until it is opened.
    EXPECT_EQ(frame->ComputerWindow(), nullptr);
    EXPECT_EQ(frame->DatapathWindow(), nullptr);
    EXPECT_EQ(frame->InstructionBuilder(), nullptr);
    EXPECT_EQ(frame->m_kx2Monitor, nullptr);
}

TEST_F(MainWindowTest, TextFontIsTenPointFixedPitch) {
    EXPECT_TRUE(frame->m_textFont.IsOk());
    EXPECT_TRUE(frame->m_textFont.IsFixedWidth());
    EXPECT_EQ(frame->m_textFont.GetPointSize(), 10);
    // The output area uses the same ten-point size as m_textFont.
    EXPECT_EQ(frame->m_messageControl->GetFont().GetPointSize(), 10);
}

TEST_F(MainWindowTest, StartPageNamesProductAndLinksOpenOutside) {
    ASSERT_NE(frame->m_startPage, nullptr);
    const wxString text = frame->m_startPage->ToText();
    // Strip trims the whitespace around the page text, so layout space before the first line does
    // not fail the prefix check.
    EXPECT_TRUE(text.Strip(wxString::both).StartsWith("Zentrabix, Version 2.04")) << text;
    for (const char* line :
         {"IDE for the TAVR processor and training computer", "Support", "Check for the latest software version from ",
          "Get the textbook from reseller ", "Get errata for the textbook print 2.1 (2.1-PDF)",
          "Get errata for the textbook print 2.2 (2.2-PDF)", "Get errata for the textbook print 2.3 (2.3-PDF)",
          "Get the TAVR processor handbook (PDF)", "Work with collection of examples (in swedish) here"})
        EXPECT_NE(text.Find(line), wxNOT_FOUND) << line;
    // The page's HTML declares Swedish as its language.
    EXPECT_NE(ZentrabixFrame::GetIntroText().Find("<html lang=\"sv\">"), wxNOT_FOUND);

    // Click the "here" link of the last line for real.
    std::vector<wxString> opened;
    // SetLinkOpener returns the opener it replaces, so that opener can be restored afterwards. The
    // lambda records each URL and returns true instead of opening anything.
    const LinkOpener previous = SetLinkOpener([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    wxHtmlWindow* page = frame->m_startPage;
    wxHtmlContainerCell* root = page->GetInternalRepresentation();
    ASSERT_NE(root, nullptr);
    const wxHtmlCell* here = nullptr;
    // Walks the terminal cells in layout order. The last linked cell whose text is "here" wins,
    // which is the link on the last line.
    for (wxHtmlTerminalCellsInterator it(root->GetFirstTerminal(), root->GetLastTerminal()); it; ++it)
        if (it->GetLink() && it->ConvertToText(nullptr) == "here") here = *it;
    ASSERT_NE(here, nullptr);
    // Cell centre in document coordinates. For example, position (100, 400) with size 30x14 gives
    // (115, 407). CalcScrolledPosition then subtracts the scroll offset to get window coordinates.
    const wxPoint cellPos = here->GetAbsPos() + wxPoint(here->GetWidth() / 2, here->GetHeight() / 2);
    int x = 0, y = 0;
    page->CalcScrolledPosition(cellPos.x, cellPos.y, &x, &y);
    zxtest::ClickAt(page, wxPoint(x, y));
    // The result of RunUntil is not checked; the size assertion below reports a missed click.
    zxtest::RunUntil([&] { return !opened.empty(); });
    // Restored before the assertions, so a failing ASSERT does not leave the recording opener
    // installed for later tests.
    SetLinkOpener(previous);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], here->GetLink()->GetHref());
    EXPECT_EQ(frame->m_startPage->ToText(), text);  // the page never navigates itself
}

TEST_F(MainWindowTest, AboutShowsThreeLines) {
    zxtest::MessageSeen seen;
    // wxTEST_DIALOG runs the About command while the expectation answers the modal message box
    // with wxOK and fills seen with what the box showed.
    wxTEST_DIALOG(frame->ProcessCommand(wxID_ABOUT), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.caption, "About Zentrabix");
    EXPECT_EQ(seen.message, "Zentrabix9, Version 2.04\nRelease date:2023-08-18\nIDE for TAVR processor/computer");
    // An OK-only box: wxOK is set in the style and wxCANCEL is clear.
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_FALSE(seen.style & wxCANCEL);
}

TEST_F(MainWindowTest, StartupDirectoryIsNextToTheExecutable) {
    const wxString exe = wxStandardPaths::Get().GetExecutablePath();
    // The start directory is the executable's folder, compared in wxFileName's path form.
    EXPECT_EQ(StartDirectory, wxFileName(exe).GetPath());
    // It holds forward slashes only.
    EXPECT_FALSE(StartDirectory.Contains("\\"));
}

TEST(MainWindowStartup, SingleArgumentBecomesTheWorkingDirectory) {
    const wxString before = wxGetCwd();
    const ScratchFolder scratch("zxdir");
    const wxString dir = scratch.dir.string();
    // The folder's path as wxFileName builds it for a directory, which is what the working
    // directory and both trees are compared against.
    const wxString real = wxFileName::DirName(dir).GetPath();

    ZentrabixFrame* frame = zxtest::StartMainWindow({dir});
    EXPECT_EQ(wxGetCwd(), real);
    EXPECT_EQ(frame->m_fileTree->m_directory, real);
    EXPECT_EQ(frame->m_dirTree->GetPath(), real);
    zxtest::CloseMainWindow(frame);
    // Restored before the second start, so its unchanged-directory check compares against the
    // original directory.
    wxSetWorkingDirectory(before);

    frame = zxtest::StartMainWindow({dir, "/"});  // two arguments: both ignored
    EXPECT_EQ(wxGetCwd(), before);
    zxtest::CloseMainWindow(frame);
}

TEST(MainWindowStartup, MissingDirectoryKeepsTheInheritedOneAndSaysSo) {
    const wxString before = wxGetCwd();
    // Keeps only error-level and more severe messages; in wxLogLevel, a lower number means more
    // severe.
    struct Capture : wxLog {
        wxString errors;
        void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override {
            if (level <= wxLOG_Error) errors += msg;
        }
    };
    auto* capture = new Capture;
    // SetActiveTarget returns the previous target, which is put back before capture is deleted so
    // that the logger never points at freed memory.
    wxLog* old = wxLog::SetActiveTarget(capture);
    ZentrabixFrame* frame = zxtest::StartMainWindow({"/no/such/zentrabix/dir"});
    // Forces buffered messages out to the capture target before its text is read.
    wxLog::FlushActive();
    const wxString errors = capture->errors;
    wxLog::SetActiveTarget(old);
    delete capture;

    // A missing directory does not stop start-up: the window shows, stays in the inherited
    // directory and logs an error naming the working directory.
    EXPECT_EQ(wxGetCwd(), before);
    EXPECT_NE(errors.Find("working directory"), wxNOT_FOUND) << errors;
    EXPECT_TRUE(frame->IsShown());
    zxtest::CloseMainWindow(frame);
}
