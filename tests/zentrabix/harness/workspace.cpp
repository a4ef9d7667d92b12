/*
 * Fixture methods that drive the main window against a scratch folder. SetUp creates the folder,
 * starts the window on it and checks that it became the working directory. TearDown empties every
 * editor page and marks it saved before closing the window, then restores the old directory and
 * drops both scratch folders. Every file helper resolves a bare name through Path against that
 * folder. The fake assembler lives in a second folder made on first use and reused afterwards, and
 * FakeArguments reads back what its script recorded there. The tree and notebook helpers
 * dereference frame, so they belong between SetUp and TearDown.
 */
#include "tests/zentrabix/harness/workspace.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/core/sourcefile.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"

namespace zxtest {

namespace {
// Converts to the file-system encoding, because the file helpers below take narrow std::string
// paths.
std::string native(const wxString& s) { return std::string(s.fn_str()); }
}  // namespace

void WorkspaceTest::SetUp() {
    // Saved before the window can change the working directory, so TearDown can put it back
    // whatever the window did.
    previousCwd = wxGetCwd();
    work = std::make_unique<ScratchFolder>("zx-work-");
    dir = work->dir.string();
    frame = StartMainWindow({dir});
    // A failed ASSERT returns from SetUp, but gtest still runs TearDown, which then skips the
    // window because frame is null.
    ASSERT_NE(frame, nullptr);
    // The folder was the window's single start argument, so the window must have made it the
    // working directory.
    ASSERT_EQ(wxGetCwd(), dir);
}

void WorkspaceTest::TearDown() {
    // The liveness check lets a test close the window itself without TearDown touching the frame
    // again.
    if (frame && IsTopLevelAlive(frame)) {
        for (size_t i = 0; i < frame->m_editorNotebook->GetPageCount(); ++i)
            if (auto* edit = dynamic_cast<Edit*>(frame->m_editorNotebook->GetPage(i))) {
                // Empty too: a page whose file is gone would ask for its text.
                edit->ClearAll();
                // The save point makes the emptied page count as unmodified, so closing the window
                // raises no save question.
                edit->SetSavePoint();
            }
        CloseMainWindow(frame);
    }
    frame = nullptr;
    // Restored before the folders are dropped, so the process is not left with a removed directory
    // as its working directory.
    wxSetWorkingDirectory(previousCwd);
    fake.reset();
    work.reset();
}

void WorkspaceTest::Write(const wxString& name, const std::string& bytes) {
    // A failed ASSERT returns only from this helper; the calling test carries on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(ReplaceFileContents(native(Path(name)), bytes)) << name;
}

std::string WorkspaceTest::Read(const wxString& name) const {
    std::string bytes;
    // EXPECT rather than ASSERT lets a missing or oversized file still return, with whatever bytes
    // holds, while the test is marked failed.
    EXPECT_TRUE(ReadRegularFile(native(Path(name)), zx::kSourceFileLimit, &bytes) == ReadStatus::Ok) << name;
    return bytes;
}

bool WorkspaceTest::Exists(const wxString& name) const { return wxFileExists(Path(name)); }

void WorkspaceTest::TouchLater(const wxString& name, int seconds) {
    // Both the access and the modification times are set to now plus the span. For example,
    // seconds = 5 puts them five seconds ahead. The creation time is left alone (nullptr).
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Seconds(seconds);
    ASSERT_TRUE(wxFileName(Path(name)).SetTimes(&later, &later, nullptr)) << name;
}

void WorkspaceTest::Choose(int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    // UpdateUI on every menu runs the frame's enable handlers as opening the menus would.
    // ProcessCommand then returns false for an item left disabled, which the failure message
    // reports.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) bar->GetMenu(i)->UpdateUI(frame);
    EXPECT_TRUE(frame->ProcessCommand(id)) << "command " << id << " is disabled";
}

Edit* WorkspaceTest::Open(const wxString& name) {
    frame->OpenNamedFile(Path(name));
    // Returns the page that GetEditFromTab reports after the open, not a search by path as in
    // PageOf.
    return frame->GetEditFromTab();
}

Edit* WorkspaceTest::PageOf(const wxString& name) const {
    for (size_t i = 0; i < frame->m_editorNotebook->GetPageCount(); ++i) {
        auto* edit = dynamic_cast<Edit*>(frame->m_editorNotebook->GetPage(i));
        // Full paths are compared as strings, so a page whose path is spelled differently from
        // Path(name) is not found.
        if (edit && edit->filename.GetFullPath() == Path(name)) return edit;
    }
    return nullptr;
}

// Gives wxNOT_FOUND for a window that is not a page of the editor notebook.
int WorkspaceTest::PageIndex(wxWindow* page) const { return frame->m_editorNotebook->GetPageIndex(page); }

void WorkspaceTest::Select(wxWindow* page) { frame->m_editorNotebook->SetSelection(PageIndex(page)); }

void WorkspaceTest::Type(Edit* edit, const wxString& line) {
    Select(edit);
    edit->SetFocus();
    // Caret at the end, so the typed line is appended after the existing text.
    edit->DocumentEnd();
    // Simulated keys go to whichever window holds focus, so the wait keeps them from landing
    // outside the editor.
    ASSERT_TRUE(RunUntil([edit] { return wxWindow::FindFocus() == edit; }));
    wxUIActionSimulator keys;
    keys.Text(line.utf8_str());
    keys.Char(WXK_RETURN);
    // Passes once the text ends with the line plus the newline from Return. On a timeout, the
    // message shows what the page actually holds.
    ASSERT_TRUE(RunUntil([edit, line] { return edit->GetText().EndsWith(line + "\n"); })) << edit->GetText();
}

void WorkspaceTest::UseAssemblerIn(const wxString& directory) { StartDirectory = directory; }

// wxPathOnly keeps the folder part of ZX_MORNASM and drops the file name.
void WorkspaceTest::UseRealAssembler() { UseAssemblerIn(wxPathOnly(ZX_MORNASM)); }

void WorkspaceTest::UseFakeAssembler(const std::string& body) {
    // Made once per test and then reused, so later calls overwrite the same script and the same
    // args.txt.
    if (!fake) {
        fake = std::make_unique<ScratchFolder>("zx-fake-");
        fakeDir = fake->dir.string();
    }
    // The script is named mornasm inside the folder that UseAssemblerIn selects below.
    const std::string script = native(fakeDir) + "/mornasm";
    // The script finds its folder from its own path: one written into it
    // would have to be quoted for the shell, whatever it holds.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/args.txt\"\n" << body << "\n";
    // 0755 gives the owner write access and everyone execute access. Without the execute bit, the
    // script could not be started.
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    UseAssemblerIn(fakeDir);
}

std::vector<std::string> WorkspaceTest::FakeArguments() const {
    // If the script never ran, the stream fails to open and the result is empty. An argument
    // containing a newline comes back as two entries, since the script writes one line per
    // argument.
    std::ifstream in(native(fakeDir) + "/args.txt");
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
}

std::vector<wxString> WorkspaceTest::GroupLabels(int group) const {
    FileTreeCntrl* tree = frame->m_fileTree;
    std::vector<wxString> labels;
    const std::vector<wxTreeItemId> groups = tree->Groups();
    // An index at or past the group count, such as 3 when Groups() returns three items, gives an
    // empty list.
    if (group >= int(groups.size())) return labels;
    // The cookie carries wx's iteration state between GetFirstChild and GetNextChild.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(groups[group], cookie); i.IsOk();
         i = tree->GetNextChild(groups[group], cookie))
        labels.push_back(tree->GetItemText(i));
    return labels;
}

wxTreeItemId WorkspaceTest::FileItem(const wxString& name) const {
    FileTreeCntrl* tree = frame->m_fileTree;
    for (const wxTreeItemId& g : tree->Groups()) {
        wxTreeItemIdValue cookie;
        // Only the direct children of each group are searched, and the first match wins. Two files
        // with the same label in different groups give the earlier group's item.
        for (wxTreeItemId i = tree->GetFirstChild(g, cookie); i.IsOk(); i = tree->GetNextChild(g, cookie))
            if (tree->GetItemText(i) == name) return i;
    }
    // A default-constructed id is not IsOk, which callers test for.
    return wxTreeItemId();
}

void WorkspaceTest::DoubleClickFile(const wxString& name) {
    FileTreeCntrl* tree = frame->m_fileTree;
    // The file tree's parent must be a notebook. Its Files page is selected first so that the item
    // gets an on-screen rectangle.
    auto* navigator = dynamic_cast<wxNotebook*>(tree->GetParent());
    ASSERT_NE(navigator, nullptr);
    navigator->SetSelection(navigator->FindPage(tree));
    const wxTreeItemId item = FileItem(name);
    ASSERT_TRUE(item.IsOk()) << name << " is not listed";
    tree->EnsureVisible(item);
    ASSERT_TRUE(WaitShown(tree));
    wxRect rect;
    // textOnly = true gives the label's rectangle. For example, x = 20, y = 40, 60x16 is clicked
    // at its centre (50, 48).
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true)) << name;
    DoubleClickAt(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

void WorkspaceTest::SelectConsolePage() { frame->m_outputNotebook->SetSelection(1); }

bool WorkspaceTest::OutputPageSelected() const {
    // Compared by page rather than by index, so it holds wherever the message control sits.
    return frame->m_outputNotebook->GetSelection() == frame->m_outputNotebook->FindPage(frame->m_messageControl);
}

}  // namespace zxtest
