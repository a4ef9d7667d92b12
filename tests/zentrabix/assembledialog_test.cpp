// File > Assemble on a desktop, with GTK's own file chooser answered by
// typing: the file the student names is the file assembled, whatever folder
// the dialog was showing.
#include <wx/filefn.h>
#include <wx/statusbr.h>

#include "tests/support/desktop.h"
#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"

using zxtest::DialogOnDesktop;

namespace {

class AssembleDialogTest : public zxtest::WorkspaceTest {
protected:
    void TearDown() override {
        wxSetWorkingDirectory(dir);
        WorkspaceTest::TearDown();
    }
};

// Two folders with a source of one name: the dialog opens on a/, the
// student types the whole path of b/x.stavro.  Only b/ gets the outputs.
TEST_F(AssembleDialogTest, ATypedPathOfAnotherFolderIsTheFileAssembled) {
    ASSERT_TRUE(wxMkdir(Path("a")) && wxMkdir(Path("b")));
    Write("a/x.stavro", "        NOP\n");
    Write("b/x.stavro", "        NOP\n        NOP\n");
    UseRealAssembler();
    ASSERT_TRUE(wxSetWorkingDirectory(Path("a")));

    DialogOnDesktop desk;
    desk.typedPath = Path("b/x.stavro");
    Choose(ID_ASSEMBLE);
    ASSERT_EQ(desk.seen.size(), 1u);
    EXPECT_TRUE(desk.seen[0].answeredByKey);
    EXPECT_EQ(desk.seen[0].directory, Path("a"));

    EXPECT_EQ(Read("b/x.s19"), "S10500000000FA\nS9030002FA\n");
    EXPECT_FALSE(Exists("a/x.s19"));
    EXPECT_FALSE(Exists("a/x.qmem"));
    EXPECT_EQ(frame->m_messageControl->GetValue(), "Assembling: 'x.stavro'\n-- No errors.\n");
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find(Path("b/x.stavro")), wxNOT_FOUND)
        << frame->GetStatusBar()->GetStatusText(0);
}

}  // namespace
