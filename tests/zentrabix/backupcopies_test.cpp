// A page's backup copy is only the file that page itself last wrote under
// the name.  Whatever else stands there is somebody's: another page's file,
// text kept at a failed quit, the copy of the same file open in another
// zentrabix.  Such a file is kept aside before the page writes its copy and
// is never removed; where it may not be replaced or kept aside, or another
// page holds it, the page's copy goes to a name of its own beside it, which
// the page names.
#include <wx/aui/auibook.h>
#include <wx/filefn.h>

#include "appface/nativepath.h"
#include "tests/support/immutablefile.h"
#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using zxtest::ExpectMessage;
using zxtest::MessageSeen;

namespace {

class BackupCopiesTest : public zxtest::WorkspaceTest {
protected:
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

// The copy each page names beside a file that is not its own.
wxString besideMessage(const wxString& notUsed, const wxString& copy) {
    return "'" + notUsed + "' is not this page's backup copy and stays as it is. This page's backup copy is '" + copy +
           "' beside it.";
}

}  // namespace

// The file the shutdown message names as holding the text is opened as a
// page of its own, changed and saved: it is that page's file now, and the
// page of the source neither writes over it nor removes it.  Its copy goes
// beside it, under a name that Save as may not give another page either.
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

    // The source page's Save writes its file, and its copy beside the other
    // page's file, which therefore has no outside change to ask about.
    Type(source, "nop");
    MessageSeen told;
    wxTEST_DIALOG(SaveByMenu(source), ExpectMessage(wxOK, &told));
    EXPECT_EQ(told.message, besideMessage(Path("other.stavro~~~"), "other.stavro~~~-1"));
    EXPECT_EQ(source->BackupCopyName().GetFullPath(), Path("other.stavro~~~-1"));
    EXPECT_EQ(Read("other.stavro"), "lda #1\nnop\n");
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\nsta $80\n");
    EXPECT_EQ(Read("other.stavro~~~-1"), "lda #1\nnop\n");

    Select(copy);
    MessageSeen refused;
    wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVEAS), zxtest::ExpectFileDialog(Path("other.stavro~~~-1")),
                  ExpectMessage(wxOK, &refused));
    EXPECT_EQ(refused.message,
              "Cannot save '" + Path("other.stavro~~~-1") + "'.\nIt is the backup copy of another page.");
    EXPECT_EQ(Read("other.stavro~~~-1"), "lda #1\nnop\n");

    zxtest::DialogCounter dialogs;
    Type(source, "sta $81");
    SaveByMenu(source);
    EXPECT_EQ(Read("other.stavro~~~-1"), "lda #1\nnop\nsta $81\n");
    CloseByButton(copy);
    CloseByButton(source);
    EXPECT_EQ(dialogs.count, 0) << "said once: " << dialogs.lastMessage;
    EXPECT_EQ(Read("other.stavro~~~"), "lda #1\nsta $80\n");
    EXPECT_FALSE(Exists("other.stavro~~~-1")) << "the page's own copy goes with it";
    EXPECT_FALSE(Exists("other.stavro~~~1")) << "the student's file was not kept aside: it was never in the way";
}

// The page opened second finds the first page's file at its backup name:
// it writes its copy beside it and says so, and when its save fails at the
// quit, the message sends the student to that copy, which holds the text.
TEST_F(BackupCopiesTest, AtAFailedQuitTheMessageNamesTheCopyBesideAnotherPagesFile) {
    Write("other.stavro", "lda #1\n");
    Write("other.stavro~~~", "kept text\n");
    Edit* copy = OpenByMenu("other.stavro~~~");
    ASSERT_NE(copy, nullptr);
    MessageSeen told;
    wxTEST_DIALOG(Open("other.stavro"), ExpectMessage(wxOK, &told));
    EXPECT_EQ(told.message, besideMessage(Path("other.stavro~~~"), "other.stavro~~~-1"))
        << "another page's file is not offered";
    Edit* source = PageOf("other.stavro");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Read("other.stavro~~~"), "kept text\n");
    EXPECT_EQ(Read("other.stavro~~~-1"), "lda #1\n");
    EXPECT_FALSE(Exists("other.stavro~~~1"));

    Type(source, "nop");
    // Its file can no longer be written: a folder took its name.
    ASSERT_TRUE(wxRemoveFile(Path("other.stavro")));
    ASSERT_TRUE(wxMkdir(Path("other.stavro")));
    MessageSeen question, failure;
    wxTEST_DIALOG(zxtest::CloseMainWindow(frame), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &failure));
    frame = nullptr;
    EXPECT_EQ(question.message, "File is not saved, save before closing?");
    EXPECT_EQ(failure.message,
              "Cannot save '" + Path("other.stavro") + "'.\nThe text is kept in '" + Path("other.stavro~~~-1") + "'.");
    EXPECT_EQ(Read("other.stavro~~~-1"), "lda #1\nnop\n");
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

// A copy at the name that refuses to be replaced, which the folder's modes
// do not foretell (another zentrabix's copy on a file system that keeps it):
// the page's saves write no copy there and keep nothing aside for one that
// is not written, no pile of numbered files, one a save.  The page's copy
// goes beside it, said once, and goes with the page.
TEST_F(BackupCopiesTest, ACopyThatMayNotBeReplacedIsNotKeptAsideAtEverySave) {
    Write("group.stavro", "lda #1\n");
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("group.stavro");
    Edit* page = PageOf("group.stavro");
    ASSERT_NE(page, nullptr);
    WriteFromOutside("group.stavro~~~", "lda #1\n");
    const Immutable theirs(NativePathBytes(Path("group.stavro~~~")));
    if (!theirs.set) GTEST_SKIP() << "the file system or the process cannot make a file immutable";

    Type(page, "nop");
    MessageSeen told;
    wxTEST_DIALOG(SaveByMenu(page), ExpectMessage(wxOK, &told));
    EXPECT_EQ(told.message, besideMessage(Path("group.stavro~~~"), "group.stavro~~~-1"));
    zxtest::DialogCounter dialogs;
    Type(page, "sta $80");
    SaveByMenu(page);
    EXPECT_EQ(Read("group.stavro"), "lda #1\nnop\nsta $80\n");
    EXPECT_EQ(Read("group.stavro~~~-1"), "lda #1\nnop\nsta $80\n");
    CloseByButton(page);
    EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
    EXPECT_EQ(Read("group.stavro~~~"), "lda #1\n");
    EXPECT_FALSE(Exists("group.stavro~~~1"));
    EXPECT_FALSE(Exists("group.stavro~~~2"));
    EXPECT_FALSE(Exists("group.stavro~~~-1"));
}

// The same at open, with another text in the copy: kept aside before the
// question, then not replaced after all.  What was kept only to make room
// goes again, so opening, answering No and closing again and again leaves
// nothing behind.
TEST_F(BackupCopiesTest, AnOpenThatCouldNotReplaceTheOldCopyLeavesNothingKept) {
    Write("group.stavro", "lda #1\n");
    Write("group.stavro~~~", "their text\n");
    const Immutable theirs(NativePathBytes(Path("group.stavro~~~")));
    if (!theirs.set) GTEST_SKIP() << "the file system or the process cannot make a file immutable";
    frame->m_fileTree->UpdateFileList();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        MessageSeen question, told;
        wxTEST_DIALOG(DoubleClickFile("group.stavro"), ExpectMessage(wxNO, &question), ExpectMessage(wxOK, &told));
        EXPECT_TRUE(question.message.StartsWith("A backup copy of '" + Path("group.stavro") + "'")) << question.message;
        EXPECT_EQ(told.message, besideMessage(Path("group.stavro~~~"), "group.stavro~~~-1"));
        EXPECT_FALSE(Exists("group.stavro~~~1"));
        Edit* page = PageOf("group.stavro");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Read("group.stavro~~~-1"), "lda #1\n");
        CloseByButton(page);
        EXPECT_FALSE(Exists("group.stavro~~~-1"));
        EXPECT_EQ(Read("group.stavro~~~"), "their text\n");
    }
}
