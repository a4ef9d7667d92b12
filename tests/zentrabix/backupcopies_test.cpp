// A page's backup copy is only the file that page itself last wrote under
// the name.  Whatever else stands there is somebody's: another page's file,
// text kept at a failed quit, the copy of the same file open in another
// zentrabix.  Such a file is kept aside before the page writes its copy and
// is never removed; a file that another page holds is not written at all.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <wx/aui/auibook.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>

#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using zxtest::ExpectMessage;
using zxtest::MessageSeen;

namespace {

class BackupCopiesTest : public zxtest::WorkspaceTest {
protected:
    // Types a line at the end of the page's text with real keys.
    void Type(Edit* edit, const wxString& line) {
        Select(edit);
        edit->SetFocus();
        edit->DocumentEnd();
        ASSERT_TRUE(zxtest::RunUntil([edit] { return wxWindow::FindFocus() == edit; }));
        wxUIActionSimulator keys;
        keys.Text(line.utf8_str());
        keys.Char(WXK_RETURN);
        ASSERT_TRUE(zxtest::RunUntil([edit, line] { return edit->GetText().EndsWith(line + "\n"); }))
            << edit->GetText();
    }
    // File > Open through its dialog, as a file the file tree does not list
    // (a name holding "~") is opened.
    Edit* OpenByMenu(const wxString& name) {
        wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_OPEN), zxtest::ExpectFileDialog(Path(name)));
        return PageOf(name);
    }
    void SaveByMenu(Edit* edit) {
        Select(edit);
        zxtest::ChooseFromFileMenu(frame, wxID_SAVE);
    }
    void CloseByButton(Edit* edit) {
        ASSERT_TRUE(zxtest::ClickTabCloseButton(frame->m_editorNotebook, edit));
        ASSERT_TRUE(zxtest::RunUntil([&] { return frame->m_editorNotebook->GetPageIndex(edit) == wxNOT_FOUND; }));
    }
    // Another program (another zentrabix, say) puts a file of its own under
    // the name: a new file, not the one that stood there.
    void WriteFromOutside(const wxString& name, const std::string& bytes) { Write(name, bytes); }
};

// While it lives, the file may not be replaced nor removed, not even by
// root: the refusal a shared sticky folder gives a student for another
// user's file, which root (who runs CI) passes.  `set` is false where the
// file system or the missing capability does not allow the flag.
struct Immutable {
    explicit Immutable(const wxString& path) : path(path.fn_str()) { set = flag(true); }
    ~Immutable() {
        if (set) flag(false);
    }
    bool flag(bool on) const {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::string path;
    bool set = false;
};

}  // namespace

// The file the shutdown message names as holding the text is opened as a
// page of its own, changed and saved: it is that page's file now, and the
// page of the source neither writes over it nor removes it.
TEST_F(BackupCopiesTest, AnotherPagesFileAtTheBackupNameIsNeitherWrittenNorRemoved) {
    Write("other.stavro", "lda #1\n");
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("other.stavro");
    Edit* source = PageOf("other.stavro");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\n");

    Edit* copy = OpenByMenu("other.stavro~~~");
    ASSERT_NE(copy, nullptr);
    Type(copy, "sta $80");
    SaveByMenu(copy);
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\nsta $80\n");

    // The source page's Save writes its file and no copy over the other
    // page's, which therefore has no outside change to ask about.
    Type(source, "nop");
    zxtest::DialogCounter dialogs;
    SaveByMenu(source);
    EXPECT_EQ(Read("other.stavro"), "lda #1\nnop\n");
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\nsta $80\n");

    CloseByButton(copy);
    CloseByButton(source);
    EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\nsta $80\n");
    EXPECT_FALSE(Exists("other.stavro~~~1")) << "the student's file was not kept aside: it was never in the way";
}

// The page opened second finds the first page's file at its backup name:
// it writes no copy there, and when its save fails at the quit, the message
// does not send the student to a file that does not hold the text.
TEST_F(BackupCopiesTest, AtAFailedQuitTheMessageNamesNoCopyThatWasNotWritten) {
    Write("other.stavro", "lda #1\n");
    Write("other.stavro~~~", "kept text\n");
    Edit* copy = OpenByMenu("other.stavro~~~");
    ASSERT_NE(copy, nullptr);
    Edit* source = nullptr;
    {
        zxtest::DialogCounter dialogs;
        source = Open("other.stavro");
        EXPECT_EQ(dialogs.count, 0) << "another page's file is not offered: " << dialogs.lastMessage;
    }
    ASSERT_EQ(source, PageOf("other.stavro"));
    EXPECT_EQ(Read("other.stavro~~~"), "kept text\n");
    EXPECT_FALSE(Exists("other.stavro~~~1"));

    Type(source, "nop");
    // Its file can no longer be written: a folder took its name.
    ASSERT_TRUE(wxRemoveFile(Path("other.stavro")));
    ASSERT_TRUE(wxMkdir(Path("other.stavro")));
    MessageSeen question, failure;
    wxTEST_DIALOG(zxtest::CloseMainWindow(frame), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &failure));
    frame = nullptr;
    EXPECT_EQ(question.message, "File is not saved, save before closing?");
    EXPECT_EQ(failure.message, "Cannot save '" + Path("other.stavro") + "'.\nThe text is lost.");
    EXPECT_EQ(Read("other.stavro~~~"), "kept text\n");
}

// Save as onto a name whose backup copy another page holds as its file is
// refused, as Save as onto that page's file is: the backup write would
// replace it, and the close would remove the last copy of its text.
TEST_F(BackupCopiesTest, SaveAsRefusesANameWhoseBackupCopyIsAnotherPagesFile) {
    Write("zz.stavro~~~", "zz text\n");
    Write("q.stavro", "q\n");
    Edit* held = OpenByMenu("zz.stavro~~~");
    ASSERT_NE(held, nullptr);
    Edit* page = OpenByMenu("q.stavro");
    ASSERT_NE(page, nullptr);
    MessageSeen refused;
    wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVEAS), zxtest::ExpectFileDialog(Path("zz.stavro")),
                  ExpectMessage(wxOK, &refused));
    EXPECT_EQ(refused.message, "Cannot save '" + Path("zz.stavro") + "'.\nIts backup copy is open in another page.");
    EXPECT_EQ(page->filename.GetFullPath(), Path("q.stavro"));
    EXPECT_FALSE(Exists("zz.stavro"));
    EXPECT_EQ(Read("zz.stavro~~~"), "zz text\n");
    EXPECT_EQ(PageOf("zz.stavro~~~"), held);
    zxtest::DialogCounter dialogs;
    CloseByButton(page);
    CloseByButton(held);
    EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
    EXPECT_EQ(Read("zz.stavro~~~"), "zz text\n");
}

// The text a failed quit kept in the backup copy is kept aside when Save as
// gives another page that name, as opening the file would keep it, and the
// student is told where it went.
TEST_F(BackupCopiesTest, SaveAsKeepsAsideTheTextAFailedQuitLeftAtTheBackupName) {
    Write("other.stavro", "lda #1\n");
    Write("other.stavro~~~", "lda #1\ntyped at the last quit\n");
    Write("q.stavro", "q\n");
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("q.stavro");
    Edit* page = PageOf("q.stavro");
    ASSERT_NE(page, nullptr);
    MessageSeen told;
    wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVEAS), zxtest::ExpectFileDialog(Path("other.stavro")),
                  ExpectMessage(wxOK, &told));
    EXPECT_EQ(told.message, "'" + Path("other.stavro~~~") +
                                "' was not this page's backup copy. It is kept as 'other.stavro~~~1' beside it.");
    EXPECT_EQ(page->filename.GetFullPath(), Path("other.stavro"));
    EXPECT_EQ(Read("other.stavro"), "q\n");
    EXPECT_EQ(Read("other.stavro~~~"), "q\n");
    EXPECT_EQ(Read("other.stavro~~~1"), "lda #1\ntyped at the last quit\n");

    // The copy the page wrote is its own, and goes with it; the kept one
    // stays.
    CloseByButton(page);
    EXPECT_FALSE(Exists("other.stavro~~~"));
    EXPECT_EQ(Read("other.stavro~~~1"), "lda #1\ntyped at the last quit\n");
}

// Two students with one group file open, each in a zentrabix of their own:
// the one who opened it last has the copy at the name, and the other's close
// leaves it, and so does a save of the other's with nothing to lose.
TEST_F(BackupCopiesTest, TheCopyOfAnotherZentrabixIsLeftToIt) {
    Write("group.stavro", "lda #1\n");
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("group.stavro");
    Edit* page = PageOf("group.stavro");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Read("group.stavro~~~"), "lda #1\n");
    WriteFromOutside("group.stavro~~~", "lda #1\n");
    CloseByButton(page);
    EXPECT_EQ(Read("group.stavro~~~"), "lda #1\n");

    // Its own copy, written just now, goes with the page.
    DoubleClickFile("group.stavro");
    page = PageOf("group.stavro");
    ASSERT_NE(page, nullptr);
    CloseByButton(page);
    EXPECT_FALSE(Exists("group.stavro~~~"));
}

// Two students with one group file in a shared sticky folder: the copy the
// other one wrote at the name may not be replaced.  The page's saves write
// no copy there and keep nothing aside for one that is not written: no pile
// of numbered files, one a save, each with its message.
TEST_F(BackupCopiesTest, ACopyThatMayNotBeReplacedIsNotKeptAsideAtEverySave) {
    Write("group.stavro", "lda #1\n");
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("group.stavro");
    Edit* page = PageOf("group.stavro");
    ASSERT_NE(page, nullptr);
    WriteFromOutside("group.stavro~~~", "lda #1\n");
    const Immutable theirs(Path("group.stavro~~~"));
    if (!theirs.set) GTEST_SKIP() << "the file system or the process cannot make a file immutable";

    zxtest::DialogCounter dialogs;
    for (const char* line : {"nop", "sta $80"}) {
        Type(page, line);
        SaveByMenu(page);
    }
    EXPECT_EQ(Read("group.stavro"), "lda #1\nnop\nsta $80\n");
    CloseByButton(page);
    EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
    EXPECT_EQ(Read("group.stavro~~~"), "lda #1\n");
    EXPECT_FALSE(Exists("group.stavro~~~1"));
    EXPECT_FALSE(Exists("group.stavro~~~2"));
}
