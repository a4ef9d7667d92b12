// Fixture for the student's road through the main window: a scratch folder
// as the working directory, the main window started on it (as
// `zentrabix DIR` would be), and small helpers to write files, find them in
// the file tree and click them.  TearDown empties every page, unsaved, so
// that the shutdown asks nothing, then removes the directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/treectrl.h>

#include "tests/support/scratchfolder.h"
#include "tests/zentrabix/harness/harness.h"

class Edit;
class ZentrabixFrame;

namespace zxtest {

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    wxString Path(const wxString& name) const { return dir + "/" + name; }
    void Write(const wxString& name, const std::string& bytes);
    std::string Read(const wxString& name) const;
    bool Exists(const wxString& name) const;
    // Gives the file a modification time `seconds` after now, as another
    // program writing it later would.
    void TouchLater(const wxString& name, int seconds = 5);

    // Chooses a menu command as the user does: opening the menu brings its
    // items up to date first.
    void Choose(int id);
    // Opens the file through the window, as a double-click or Open does.
    Edit* Open(const wxString& name);
    // The editor page that holds the file, or null.
    Edit* PageOf(const wxString& name) const;
    int PageIndex(wxWindow* page) const;
    void Select(wxWindow* page);
    // Types a line at the end of the page's text with real keys.
    void Type(Edit* edit, const wxString& line);

    // Lets the shell start the assembler from `directory`; the real one
    // sits next to its build target.
    void UseAssemblerIn(const wxString& directory);
    void UseRealAssembler();
    // Writes an executable shell script named mornasm into a directory of
    // its own (not listed in the file tree) and uses it as the assembler.
    // Its arguments are written to args.txt in that directory, one a line.
    void UseFakeAssembler(const std::string& body);
    std::vector<std::string> FakeArguments() const;

    // The labels of one of the file tree's six groups, in tree order.
    std::vector<wxString> GroupLabels(int group) const;
    wxTreeItemId FileItem(const wxString& name) const;
    // Shows the "Files" page and double-clicks the item for real.
    void DoubleClickFile(const wxString& name);
    // The Output and Console pages of the messages area.
    void SelectConsolePage();
    bool OutputPageSelected() const;

    std::unique_ptr<ScratchFolder> work, fake;
    wxString dir;      // the working directory of the test
    wxString fakeDir;  // where the fake assembler lives
    wxString previousCwd;
    ZentrabixFrame* frame = nullptr;
};

}  // namespace zxtest
