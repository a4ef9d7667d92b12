// Editor pages as a student uses them: open from the file tree, edit, save,
// save as, close with and without saving, the backup copies beside each
// open source, and the question after a change made outside the editor.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/core/sourcefile.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/findreplace.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using zxtest::ExpectMessage;
using zxtest::MessageSeen;

namespace {

class EditorPagesTest : public zxtest::WorkspaceTest {
protected:
    // A file that can no longer be written: its name now holds a directory.
    void MakeUnwritable(const wxString& name) {
        ASSERT_TRUE(wxRemoveFile(Path(name)));
        ASSERT_TRUE(wxMkdir(Path(name)));
    }
};

}  // namespace

TEST_F(EditorPagesTest, OpenFromTheFileTreeWritesTheBackupAndCloseDeletesIt) {
    struct Case {
        int answer;
        const char* fileAfter;
    } const cases[] = {{wxNO, "lda #1\n"}, {wxYES, "lda #1\nsta $80\n"}};
    for (const Case& c : cases) {
        Write("prog.stavro", "lda #1\n");
        frame->m_fileTree->UpdateFileList();
        DoubleClickFile("prog.stavro");
        Edit* edit = PageOf("prog.stavro");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(frame->GetEditFromTab(), edit);
        EXPECT_EQ(frame->m_editorNotebook->GetPageText(PageIndex(edit)), "prog.stavro");
        EXPECT_EQ(Read("prog.stavro~~~"), "lda #1\n");
        EXPECT_FALSE(FileItem("prog.stavro~~~").IsOk()) << "backups are never listed";

        edit->AppendText("sta $80\n");
        MessageSeen seen;
        wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(c.answer, &seen));
        EXPECT_EQ(seen.message, "File is not saved, save before closing?");
        EXPECT_EQ(seen.caption, "Zentrabix");
        EXPECT_TRUE(seen.style & wxYES_NO);
        EXPECT_EQ(PageOf("prog.stavro"), nullptr);
        EXPECT_EQ(Read("prog.stavro"), c.fileAfter);
        EXPECT_FALSE(Exists("prog.stavro~~~"));
    }
}

TEST_F(EditorPagesTest, SaveWritesFileAndBackupAndSaveAllOnlyTheChangedPages) {
    Write("a.stavro", "a\n");
    Write("b.stavro", "b\n");
    Edit* a = Open("a.stavro");
    Edit* b = Open("b.stavro");
    a->AppendText("more a\n");
    Select(a);
    Choose(wxID_SAVE);
    EXPECT_EQ(Read("a.stavro"), "a\nmore a\n");
    EXPECT_EQ(Read("a.stavro~~~"), "a\nmore a\n");
    EXPECT_FALSE(a->Modified());

    // Save all leaves an unchanged page's file alone, even when it differs.
    Write("a.stavro", "changed outside\n");
    b->AppendText("more b\n");
    Choose(ID_SAVEALL);
    EXPECT_EQ(Read("a.stavro"), "changed outside\n");
    EXPECT_EQ(Read("b.stavro"), "b\nmore b\n");
    EXPECT_EQ(Read("b.stavro~~~"), "b\nmore b\n");
}

TEST_F(EditorPagesTest, SaveKeepsTheBytesOfALatin1Source) {
    const std::string latin1 =
        "; Gr\xFC\xDF"
        "e\n        FCS \"\xE4\xF6\"\n";
    Write("prog.stavro", latin1);
    Edit* edit = Open("prog.stavro");
    edit->AppendText("        NOP\n");
    Choose(wxID_SAVE);
    EXPECT_EQ(Read("prog.stavro"), latin1 + "        NOP\n");
}

TEST_F(EditorPagesTest, SaveAsWritesTheNewFileAndTakesItsName) {
    Write("old.stavro", "old\n");
    Write("other.stavro", "other\n");
    Open("other.stavro");
    Edit* edit = Open("old.stavro");
    edit->AppendText("new text\n");
    MessageSeen seen;
    wxTEST_DIALOG(Choose(wxID_SAVEAS), zxtest::ExpectFileDialog(Path("new.stavro")), ExpectMessage(wxNO, &seen));
    EXPECT_EQ(seen.message, "Original file is not saved, save before making a copy?");
    EXPECT_EQ(Read("old.stavro"), "old\n");
    EXPECT_FALSE(Exists("old.stavro~~~"));
    EXPECT_EQ(Read("new.stavro"), "old\nnew text\n");
    EXPECT_EQ(Read("new.stavro~~~"), "old\nnew text\n");
    EXPECT_EQ(frame->m_editorNotebook->GetPageText(PageIndex(edit)), "new.stavro");
    EXPECT_TRUE(FileItem("new.stavro").IsOk());

    // The new file's times are the page's: no reload question.
    zxtest::DialogCounter dialogs;
    Select(PageOf("other.stavro"));
    Select(edit);
    EXPECT_EQ(dialogs.count, 0);
}

TEST_F(EditorPagesTest, SaveAsOntoTheOldBackupNameKeepsTheWrittenFile) {
    Write("old.stavro", "old\n");
    Edit* edit = Open("old.stavro");
    edit->AppendText("typed\n");
    MessageSeen seen;
    wxTEST_DIALOG(Choose(wxID_SAVEAS), zxtest::ExpectFileDialog(Path("old.stavro~~~")), ExpectMessage(wxNO, &seen));
    EXPECT_EQ(edit->filename.GetFullPath(), Path("old.stavro~~~"));
    EXPECT_EQ(Read("old.stavro~~~"), "old\ntyped\n");
    EXPECT_EQ(Read("old.stavro"), "old\n");
}

// One file is one page, and a page's backup copy is no other page's file:
// Save as refuses the file another page holds (by any name) and another
// page's backup copy, before it asks or writes anything.
TEST_F(EditorPagesTest, SaveAsOntoAnotherPagesFileOrBackupIsRefused) {
    Write("b.stavro", "b\n");
    ASSERT_EQ(::symlink("b.stavro", Path("link.stavro").fn_str()), 0);
    Write("a.stavro", "a\n");
    Edit* b = Open("b.stavro");
    b->AppendText("typed b\n");
    Edit* a = Open("a.stavro");
    a->AppendText("typed a\n");
    const struct {
        const char* target;
        const char* why;
    } targets[] = {
        {"b.stavro", "It is open in another page."},
        {"link.stavro", "It is open in another page."},
        {"b.stavro~~~", "It is the backup copy of another page."},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.target);
        MessageSeen refused;
        wxTEST_DIALOG(Choose(wxID_SAVEAS), zxtest::ExpectFileDialog(Path(t.target)), ExpectMessage(wxOK, &refused));
        EXPECT_EQ(refused.message, "Cannot save '" + Path(t.target) + "'.\n" + t.why);
        EXPECT_EQ(a->filename.GetFullPath(), Path("a.stavro"));
        EXPECT_EQ(a->GetText(), "a\ntyped a\n");
        EXPECT_TRUE(a->Modified());
        EXPECT_EQ(Read("a.stavro"), "a\n");
        EXPECT_EQ(Read("a.stavro~~~"), "a\n");
        EXPECT_EQ(Read("b.stavro"), "b\n");
        EXPECT_EQ(Read("b.stavro~~~"), "b\n");
        EXPECT_EQ(PageOf("b.stavro"), b);
    }
}

TEST_F(EditorPagesTest, SaveAsThatCannotWriteLeavesThePageAsItWas) {
    Write("old.stavro", "old\n");
    Edit* edit = Open("old.stavro");
    edit->AppendText("typed\n");
    MessageSeen seen;
    ASSERT_TRUE(wxMkdir(Path("taken")));  // a name no file can be written to
    const wxString target = Path("taken");
    wxTEST_DIALOG(Choose(wxID_SAVEAS), zxtest::ExpectFileDialog(target), ExpectMessage(wxNO, &seen),
                  ExpectMessage(wxOK, &seen));
    EXPECT_TRUE(seen.message.StartsWith("Cannot save")) << seen.message;
    EXPECT_TRUE(seen.message.Contains(target)) << seen.message;
    EXPECT_EQ(edit->filename.GetFullPath(), Path("old.stavro"));
    EXPECT_EQ(frame->m_editorNotebook->GetPageText(PageIndex(edit)), "old.stavro");
    EXPECT_TRUE(Exists("old.stavro~~~"));
    EXPECT_TRUE(edit->Modified());
}

TEST_F(EditorPagesTest, CloseWhoseSaveFailsKeepsThePageAndItsBackup) {
    struct Route {
        const char* name;
        std::function<void(int)> close;
    } const routes[] = {
        {"Close", [this](int) { Choose(wxID_CLOSE); }},
        {"Close all", [this](int) { Choose(wxID_CLOSE_ALL); }},
        {"tab close button", [this](int i) { zxtest::CloseTabAsButton(frame->m_editorNotebook, i); }},
    };
    Write("prog.stavro", "lda #1\n");
    Edit* edit = Open("prog.stavro");
    edit->AppendText("typed\n");
    MakeUnwritable("prog.stavro");
    for (const Route& p : routes) {
        MessageSeen question, failure;
        wxTEST_DIALOG(p.close(PageIndex(edit)), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &failure));
        EXPECT_EQ(question.message, "File is not saved, save before closing?") << p.name;
        EXPECT_EQ(PageOf("prog.stavro"), edit) << p.name;
        EXPECT_TRUE(failure.message.StartsWith("Cannot save")) << p.name << ": " << failure.message;
        EXPECT_TRUE(failure.message.Contains(Path("prog.stavro"))) << p.name;
        EXPECT_TRUE(Exists("prog.stavro~~~")) << p.name;
        EXPECT_TRUE(edit->Modified()) << p.name;
    }
}

TEST_F(EditorPagesTest, ShutdownWhoseSaveFailsKeepsTheTextInTheBackup) {
    Write("prog.stavro", "lda #1\n");
    Edit* edit = Open("prog.stavro");
    edit->AppendText("typed\n");
    MakeUnwritable("prog.stavro");
    MessageSeen question, failure;
    wxTEST_DIALOG(zxtest::CloseMainWindow(frame), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &failure));
    frame = nullptr;
    EXPECT_EQ(question.message, "File is not saved, save before closing?");
    EXPECT_TRUE(failure.message.Contains(Path("prog.stavro~~~"))) << failure.message;
    EXPECT_EQ(Read("prog.stavro~~~"), "lda #1\ntyped\n");
}

// A backup copy that differs from its file when the file is opened holds
// text that is in no other place: it is offered, and whatever the answer it
// is never written over.
TEST_F(EditorPagesTest, AnOldBackupThatDiffersIsOfferedAndKept) {
    struct Answer {
        const char* name;
        int key;  // answered with a real key press; 0: with Yes or No below
        int answer;
        bool takesBackup;
    } const answers[] = {
        {"Yes", 0, wxYES, true},
        {"No", 0, wxNO, false},
        {"Escape", WXK_ESCAPE, 0, false},
    };
    const std::string file = "lda #1\n", lost = "lda #1\ntyped at the last quit\n";
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        Write("prog.stavro", file);
        Write("prog.stavro~~~", lost);
        frame->m_fileTree->UpdateFileList();
        MessageSeen seen;
        if (a.key) {
            zxtest::KeyOnMessage keys(a.key);
            DoubleClickFile("prog.stavro");
            zxtest::RunUntil([&] { return !keys.seen.empty() && keys.answered == keys.seen.size(); });
            ASSERT_EQ(keys.seen.size(), 1u);
            seen = keys.seen[0];
        } else {
            wxTEST_DIALOG(DoubleClickFile("prog.stavro"), ExpectMessage(a.answer, &seen));
        }
        Edit* edit = PageOf("prog.stavro");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(frame->GetEditFromTab(), edit);
        EXPECT_TRUE(seen.message.StartsWith("A backup copy of '" + Path("prog.stavro") +
                                            "' holds text that is not in "
                                            "the file. Open the backup copy's text instead?"))
            << seen.message;
        EXPECT_EQ(seen.caption, "Zentrabix");
        EXPECT_EQ(seen.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(Read("prog.stavro"), file);
        if (a.takesBackup) {
            EXPECT_EQ(edit->GetText(), lost);
            EXPECT_TRUE(edit->Modified());
            EXPECT_EQ(Read("prog.stavro~~~"), lost);
            EXPECT_FALSE(Exists("prog.stavro~~~1")) << "nothing else is kept";
            // One undo brings back the file's own text, as saved.
            Choose(wxID_UNDO);
            EXPECT_EQ(edit->GetText(), file);
            EXPECT_FALSE(edit->Modified());
            Choose(wxID_REDO);
            Choose(wxID_SAVE);
            EXPECT_EQ(Read("prog.stavro"), lost);
        } else {
            EXPECT_EQ(edit->GetText(), file);
            EXPECT_FALSE(edit->Modified());
            EXPECT_EQ(Read("prog.stavro~~~"), file);
            EXPECT_EQ(Read("prog.stavro~~~1"), lost);
            EXPECT_TRUE(seen.message.EndsWith("the backup copy is kept as 'prog.stavro~~~1' beside the file."))
                << seen.message;
            frame->m_fileTree->UpdateFileList();
            EXPECT_FALSE(FileItem("prog.stavro~~~1").IsOk()) << "kept copies are not listed";
        }
        Choose(wxID_CLOSE);
        ::unlink(Path("prog.stavro~~~1").fn_str());
    }
}

// Bytes kept aside once are not kept again: an old copy whose text a
// numbered copy of the student's beside it holds already (kept at an
// earlier open) is kept as that one, and a Yes does not take it away.
TEST_F(EditorPagesTest, AnOldBackupKeptAsideBeforeIsNotKeptAgain) {
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "Yes" : "No");
        Write("prog.stavro", "lda #1\n");
        Write("prog.stavro~~~", "typed\n");
        Write("prog.stavro~~~1", "other text\n");
        Write("prog.stavro~~~2", "typed\n");
        MessageSeen seen;
        wxTEST_DIALOG(Open("prog.stavro"), ExpectMessage(answer, &seen));
        EXPECT_TRUE(seen.message.EndsWith("the backup copy is kept as 'prog.stavro~~~2' beside the file."))
            << seen.message;
        EXPECT_FALSE(Exists("prog.stavro~~~3"));
        EXPECT_EQ(Read("prog.stavro~~~1"), "other text\n");
        EXPECT_EQ(Read("prog.stavro~~~2"), "typed\n");
        Edit* edit = PageOf("prog.stavro");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetText(), answer == wxYES ? "typed\n" : "lda #1\n");
        MessageSeen drop;
        if (answer == wxYES) {
            wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxNO, &drop));
        } else {
            Choose(wxID_CLOSE);
        }
        EXPECT_EQ(PageOf("prog.stavro"), nullptr);
        EXPECT_EQ(Read("prog.stavro~~~2"), "typed\n");
        EXPECT_FALSE(Exists("prog.stavro~~~3"));
    }
}

// Where the old copy cannot be kept aside (here its numbered name would be
// too long), No leaves it as it is: the page writes no copy over it, not
// when it opens, nor when it is saved, nor removes it when it closes.  No
// name of the page's own is short enough either: the page says once, when
// its text is first changed, that it has no backup copy.
TEST_F(EditorPagesTest, AnOldBackupThatCannotBeKeptAsideIsLeftAsItIs) {
    const wxString name = wxString('n', 245) + ".stavro";  // the backup's name is 255 bytes long
    Write(name, "lda #1\n");
    Write(name + "~~~", "typed\n");
    MessageSeen seen, noCopy;
    wxTEST_DIALOG(Open(name), ExpectMessage(wxNO, &seen));
    EXPECT_TRUE(seen.message.EndsWith("If you answer No, the backup copy is left as it is.")) << seen.message;
    Edit* edit = PageOf(name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetText(), "lda #1\n");
    EXPECT_EQ(Read(name + "~~~"), "typed\n");

    wxTEST_DIALOG(Type(edit, "sta $80"), ExpectMessage(wxOK, &noCopy));
    EXPECT_EQ(noCopy.message, "No backup copy of '" + Path(name) + "' can be written.");
    zxtest::DialogCounter dialogs;
    Choose(wxID_SAVE);
    Type(edit, "nop");
    Choose(wxID_SAVE);
    EXPECT_EQ(Read(name), "lda #1\nsta $80\nnop\n");
    EXPECT_EQ(Read(name + "~~~"), "typed\n");
    Choose(wxID_CLOSE);
    EXPECT_EQ(dialogs.count, 0) << "said once: " << dialogs.lastMessage;
    EXPECT_EQ(PageOf(name), nullptr);
    EXPECT_EQ(Read(name + "~~~"), "typed\n");
}

// Where the old copy cannot be kept aside (here every numbered name is
// taken), No leaves it as it is, and the page's copy goes to a name of its
// own beside it, which it says once and removes when it closes.
TEST_F(EditorPagesTest, AnOldBackupLeftAloneGetsThePagesCopyBesideIt) {
    Write("prog.stavro", "lda #1\n");
    Write("prog.stavro~~~", "typed\n");
    for (int n = 1; n <= 999; ++n) Write(wxString::Format("prog.stavro~~~%d", n), "");
    MessageSeen seen, told;
    wxTEST_DIALOG(Open("prog.stavro"), ExpectMessage(wxNO, &seen), ExpectMessage(wxOK, &told));
    EXPECT_TRUE(seen.message.EndsWith("If you answer No, the backup copy is left as it is.")) << seen.message;
    EXPECT_EQ(told.message, "'" + Path("prog.stavro~~~") +
                                "' is not this page's backup copy and stays as it is. This page's backup copy is "
                                "'prog.stavro~~~-1' beside it.");
    Edit* edit = PageOf("prog.stavro");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Read("prog.stavro~~~"), "typed\n");
    EXPECT_EQ(Read("prog.stavro~~~-1"), "lda #1\n");

    // A name kept aside that comes free changes nothing: the page keeps its
    // own name, and the old copy is left alone.
    ASSERT_TRUE(wxRemoveFile(Path("prog.stavro~~~500")));
    edit->AppendText("sta $80\n");
    zxtest::DialogCounter dialogs;
    Choose(wxID_SAVE);
    EXPECT_EQ(Read("prog.stavro~~~-1"), "lda #1\nsta $80\n");
    EXPECT_EQ(Read("prog.stavro~~~"), "typed\n");
    Choose(wxID_CLOSE);
    EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
    EXPECT_FALSE(Exists("prog.stavro~~~-1"));
    EXPECT_FALSE(Exists("prog.stavro~~~500"));
    EXPECT_EQ(Read("prog.stavro~~~"), "typed\n");
}

// Nothing to ask: the old copy is replaced by the page's, never followed.
TEST_F(EditorPagesTest, AnOldBackupWithNothingToLoseIsReplacedWithoutAQuestion) {
    const struct {
        const char* name;
        std::function<void()> plant;
    } olds[] = {
        {"the file's own bytes, too open a copy",
         [this] {
             Write("prog.stavro~~~", "lda #1\n");
             ::chmod(Path("prog.stavro~~~").fn_str(), 0666);
         }},
        {"a link to another file",
         [this] { ASSERT_EQ(::symlink("elsewhere.txt", Path("prog.stavro~~~").fn_str()), 0); }},
    };
    for (const auto& o : olds) {
        SCOPED_TRACE(o.name);
        Write("prog.stavro", "lda #1\n");
        ::chmod(Path("prog.stavro").fn_str(), 0600);
        Write("elsewhere.txt", "someone else's\n");
        o.plant();
        zxtest::DialogCounter dialogs;
        Edit* edit = Open("prog.stavro");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
        struct stat st;
        ASSERT_EQ(::lstat(Path("prog.stavro~~~").fn_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(Read("prog.stavro~~~"), "lda #1\n");
        EXPECT_EQ(Read("elsewhere.txt"), "someone else's\n");
        EXPECT_FALSE(Exists("prog.stavro~~~1"));
        Choose(wxID_CLOSE);
    }
}

// The text a failed save at the quit left in the backup copy comes back
// when the file is opened in the next session.
TEST_F(EditorPagesTest, TheTextKeptAtAFailedQuitComesBackInTheNextSession) {
    Write("prog.stavro", "lda #1\n");
    Open("prog.stavro")->AppendText("typed\n");
    MakeUnwritable("prog.stavro");
    MessageSeen question, failure;
    wxTEST_DIALOG(zxtest::CloseMainWindow(frame), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &failure));
    frame = nullptr;
    ASSERT_TRUE(failure.message.Contains(Path("prog.stavro~~~"))) << failure.message;

    // The folder under the file's name is gone again; the old file is back.
    ASSERT_TRUE(wxRmdir(Path("prog.stavro")));
    Write("prog.stavro", "lda #1\n");
    frame = zxtest::StartMainWindow({dir});
    ASSERT_NE(frame, nullptr);
    MessageSeen offer;
    wxTEST_DIALOG(Open("prog.stavro"), ExpectMessage(wxYES, &offer));
    EXPECT_EQ(PageOf("prog.stavro")->GetText(), "lda #1\ntyped\n");
}

TEST_F(EditorPagesTest, OutsideChangeIsOfferedForReloadWhenThePageBecomesCurrent) {
    Write("a.stavro", "a\n");
    Write("b.stavro", "b\n");
    Edit* a = Open("a.stavro");
    Edit* b = Open("b.stavro");
    Write("a.stavro", "a from elsewhere\n");
    TouchLater("a.stavro");

    MessageSeen seen;
    wxTEST_DIALOG(Select(a), ExpectMessage(wxYES, &seen));
    EXPECT_EQ(seen.message, "File has been modified outside editor, reload it?");
    EXPECT_EQ(a->GetText(), "a from elsewhere\n");
    EXPECT_EQ(Read("a.stavro~~~"), "a from elsewhere\n");

    // No keeps the page as it is, and the question comes back next time.
    Write("a.stavro", "again\n");
    TouchLater("a.stavro", 10);
    Select(b);
    MessageSeen no, asked;
    wxTEST_DIALOG(Select(a), ExpectMessage(wxNO, &no));
    EXPECT_EQ(a->GetText(), "a from elsewhere\n");
    Select(b);
    wxTEST_DIALOG(Select(a), ExpectMessage(wxNO, &asked));
    EXPECT_EQ(asked.count, 1);
}

// A page whose file could not be read is asked to reload whenever it becomes
// current.  A reload that cannot read the file either leaves the page as it
// was: the text typed there, or taken from the old backup copy, stays, and
// so does the backup copy.
TEST_F(EditorPagesTest, AReloadThatCannotReadTheFileKeepsThePage) {
    const struct {
        const char* name;
        const char* oldBackup;  // beside the file when it is opened, or null
        std::function<void(Edit*)> type;
    } pages[] = {
        {"typed into the empty page", nullptr, [](Edit* e) { e->AppendText("        NOP\n"); }},
        {"the old backup's text", "        INCA\n", [](Edit*) {}},
    };
    Write("other.stavro", "other\n");
    Edit* other = Open("other.stavro");
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        {
            std::ofstream(Path("large.stavro").fn_str());
            ASSERT_EQ(::truncate(Path("large.stavro").fn_str(), off_t(zx::kSourceFileLimit) + 1), 0);
        }
        Edit* edit = nullptr;
        if (p.oldBackup) {
            Write("large.stavro~~~", p.oldBackup);
            MessageSeen offer;
            wxTEST_DIALOG(edit = Open("large.stavro"), ExpectMessage(wxYES, &offer));
        } else {
            edit = Open("large.stavro");
        }
        ASSERT_NE(edit, nullptr);
        p.type(edit);
        const wxString text = edit->GetText();
        const std::string backup = Read("large.stavro~~~");
        ASSERT_FALSE(text.empty());
        Select(other);
        MessageSeen reload;
        wxTEST_DIALOG(Select(edit), ExpectMessage(wxYES, &reload));
        EXPECT_EQ(reload.message, "File has been modified outside editor, reload it?");
        EXPECT_EQ(edit->GetText(), text);
        EXPECT_TRUE(edit->Modified());
        EXPECT_EQ(Read("large.stavro~~~"), backup);
        MessageSeen close;
        wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxNO, &close));
        EXPECT_EQ(close.message, "File is not saved, save before closing?");
    }
}

TEST_F(EditorPagesTest, NamesDifferingInCaseAreDifferentFiles) {
    Write("prog.stavro", "lower\n");
    Write("PROG.stavro", "upper\n");
    Edit* lower = Open("prog.stavro");
    wxFileName upperName(Path("PROG.stavro"));
    EXPECT_FALSE(frame->IsEditorFile(&upperName));
    Edit* upper = Open("PROG.stavro");
    ASSERT_NE(upper, lower);
    EXPECT_EQ(upper->GetText(), "upper\n");
    EXPECT_EQ(lower->GetText(), "lower\n");
    // Opening again selects the page that holds the file.
    EXPECT_EQ(Open("prog.stavro"), lower);
    frame->OpenNamedFile(dir + "/./sub/../prog.stavro");
    EXPECT_EQ(frame->GetEditFromTab(), lower);
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), 3u);  // with the start page
}

TEST_F(EditorPagesTest, NewCreatesAnEmptyFileButNeverOverwritesOne) {
    wxTEST_DIALOG(Choose(wxID_NEW), zxtest::ExpectFileDialog(Path("fresh.stavro")));
    Edit* edit = PageOf("fresh.stavro");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(frame->GetEditFromTab(), edit);
    EXPECT_EQ(Read("fresh.stavro"), "");

    Write("kept.stavro", "keep me\n");
    const size_t pages = frame->m_editorNotebook->GetPageCount();
    wxTEST_DIALOG(Choose(wxID_NEW), zxtest::ExpectFileDialog(Path("kept.stavro")));
    EXPECT_EQ(Read("kept.stavro"), "keep me\n");
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), pages);
}

TEST_F(EditorPagesTest, OpenCommandOpensOnceAndColoursSources) {
    Write("prog.stavro", "loop: lda #$10 ; c\n");
    wxTEST_DIALOG(Choose(wxID_OPEN), zxtest::ExpectFileDialog(Path("prog.stavro")));
    Edit* edit = PageOf("prog.stavro");
    ASSERT_NE(edit, nullptr);
    wxTEST_DIALOG(Choose(wxID_OPEN), zxtest::ExpectFileDialog(Path("prog.stavro")));
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), 2u);

    edit->Colourise(0, -1);
    // label 5, mnemonic 6, number 2, comment 1; blanks before "#" take the number's style
    const std::string expected = "555500666222220111";
    std::string styles;
    for (int i = 0; i < int(expected.size()); ++i) styles += char('0' + edit->GetStyleAt(i));
    EXPECT_EQ(styles, expected);
    EXPECT_EQ(edit->StyleGetForeground(6), wxColour(0, 0, 192));
}

TEST_F(EditorPagesTest, FindAndPrintReachTheCurrentPage) {
    Write("prog.stavro", "lda #1\n");
    Open("prog.stavro");
    int finds = 0;
    wxTEST_DIALOG(Choose(wxID_FIND), zxtest::ExpectDialog<findReplace>("findReplace", &finds));
    EXPECT_EQ(finds, 1);

    // An empty page prints nothing and asks nothing.
    Write("empty.stavro", "");
    Open("empty.stavro");
    zxtest::DialogCounter dialogs;
    Choose(wxID_PRINT);
    EXPECT_EQ(dialogs.count, 0);
}
