// A save never writes over a file the page never held, nor over a change
// another program made after the page read or wrote the file, unless the
// user answers Yes to a question that says so.  And one file is one page,
// whatever name opened it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/support/asstudent.h"
#include "tests/support/rawacl.h"
#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/core/filestamp.h"
#include "zentrabix/core/sourcefile.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using zxtest::ExpectMessage;
using zxtest::MessageSeen;

namespace {

class SaveQuestionsTest : public zxtest::WorkspaceTest {
protected:
    std::string Native(const wxString& name) const { return std::string(Path(name).fn_str()); }
    zx::FileStamp Stamp(const wxString& name) const {
        const std::optional<zx::FileStamp> s = zx::StampFile(Native(name));
        EXPECT_TRUE(s) << name;
        return s.value_or(zx::FileStamp());
    }
    wxString UnreadQuestion(const wxString& name) const {
        return "'" + Path(name) +
               "' could not be read when it was opened. Replace the whole file with the text of this page?";
    }
    wxString ChangedQuestion(const wxString& name) const {
        return "'" + Path(name) + "' has been changed by another program since it was opened or saved. Save over it?";
    }
    // Another program writes over the file itself (the inode stays).
    void WriteInPlace(const wxString& name, const std::string& bytes) {
        std::ofstream out(Native(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.flush()) << name;
    }
    // Closes the page without a question, dropping its text.
    void Drop(Edit* edit) {
        edit->ClearAll();
        edit->SetSavePoint();
        Select(edit);
        Choose(wxID_CLOSE);
    }
};

bool sameStamp(const zx::FileStamp& a, const zx::FileStamp& b) {
    return zx::CompareStamps(a, b) == zx::StampChange::None;
}

}  // namespace

// A file over the editor's limit (sparse: it costs no disk) and a FIFO open
// as empty pages.  Typed into, every way of saving asks before replacing
// them; No leaves them as they were and the page with its text.
TEST_F(SaveQuestionsTest, AFileThePageNeverHeldIsReplacedOnlyAfterAYes) {
    UseFakeAssembler("exit 0");
    {
        std::ofstream(Native("large.stavro"));
        ASSERT_EQ(::truncate(Native("large.stavro").c_str(), off_t(zx::kSourceFileLimit) + 1), 0);
    }
    ASSERT_EQ(::mkfifo(Native("fifo.stavro").c_str(), 0644), 0);

    const struct {
        const char* name;
        std::function<MessageSeen(const wxString&)> save;
    } saves[] = {
        {"Save",
         [&](const wxString&) {
             MessageSeen seen;
             wxTEST_DIALOG(Choose(wxID_SAVE), ExpectMessage(wxNO, &seen));
             return seen;
         }},
        {"Save all",
         [&](const wxString&) {
             MessageSeen seen;
             wxTEST_DIALOG(Choose(ID_SAVEALL), ExpectMessage(wxNO, &seen));
             return seen;
         }},
        {"Close, then Yes",
         [&](const wxString&) {
             MessageSeen close, seen;
             wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxYES, &close), ExpectMessage(wxNO, &seen));
             EXPECT_EQ(close.message, "File is not saved, save before closing?");
             return seen;
         }},
        {"Assemble",
         [&](const wxString& file) {
             // The file's times differ from none recorded: first the reload
             // question, which a FIFO (no file to the toolkit) does not get.
             MessageSeen reload, seen;
             if (file == "fifo.stavro") {
                 wxTEST_DIALOG(frame->AssembleNamedFile(Path(file)), ExpectMessage(wxNO, &seen));
                 return seen;
             }
             wxTEST_DIALOG(frame->AssembleNamedFile(Path(file)), ExpectMessage(wxNO, &reload),
                           ExpectMessage(wxNO, &seen));
             EXPECT_EQ(reload.message, "File has been modified outside editor, reload it?");
             return seen;
         }},
    };
    for (const char* file : {"large.stavro", "fifo.stavro"}) {
        const zx::FileStamp before = Stamp(file);
        for (const auto& s : saves) {
            Edit* edit = Open(file);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetText(), "") << file;
            edit->AppendText("        NOP\n");
            const MessageSeen seen = s.save(file);
            EXPECT_EQ(seen.message, UnreadQuestion(file)) << s.name << ", " << file;
            EXPECT_EQ(seen.caption, "Zentrabix");
            EXPECT_TRUE(sameStamp(before, Stamp(file))) << s.name << ", " << file << " was written";
            ASSERT_EQ(PageOf(file), edit) << s.name << ", " << file;
            EXPECT_EQ(edit->GetText(), "        NOP\n") << s.name << ", " << file;
            EXPECT_TRUE(edit->Modified()) << s.name << ", " << file;
            Drop(edit);
        }
    }
    struct stat st;
    ASSERT_EQ(::stat(Native("fifo.stavro").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A Yes replaces the whole file.
    Edit* edit = Open("large.stavro");
    edit->AppendText("        NOP\n");
    MessageSeen seen;
    wxTEST_DIALOG(Choose(wxID_SAVE), ExpectMessage(wxYES, &seen));
    EXPECT_EQ(Read("large.stavro"), "        NOP\n");
    EXPECT_FALSE(edit->Modified());
}

// The shutdown cannot be refused: a replace that was declined there keeps
// the text in the backup copy, and the file as it was.
TEST_F(SaveQuestionsTest, AtShutdownADeclinedReplaceKeepsTheTextInTheBackup) {
    ASSERT_EQ(::mkfifo(Native("fifo.stavro").c_str(), 0644), 0);
    Edit* edit = Open("fifo.stavro");
    edit->AppendText("        NOP\n");
    const zx::FileStamp before = Stamp("fifo.stavro");
    MessageSeen close, replace;
    wxTEST_DIALOG(zxtest::CloseMainWindow(frame), ExpectMessage(wxYES, &close), ExpectMessage(wxNO, &replace));
    frame = nullptr;
    EXPECT_EQ(replace.message, UnreadQuestion("fifo.stavro"));
    EXPECT_TRUE(sameStamp(before, Stamp("fifo.stavro")));
    EXPECT_EQ(Read("fifo.stavro~~~"), "        NOP\n");
}

TEST_F(SaveQuestionsTest, AChangeByAnotherProgramIsNotSavedOverWithoutAsking) {
    const struct {
        const char* what;
        std::function<void(const zx::FileStamp&)> change;
        std::string onDisk;
    } changes[] = {
        {"written later",
         [&](const zx::FileStamp&) {
             WriteInPlace("prog.stavro", "        SWI\n        NOP\n");
             TouchLater("prog.stavro");
         },
         "        SWI\n        NOP\n"},
        // Within the second the page read it, and of the same size.
        {"written at once",
         [&](const zx::FileStamp& read) {
             WriteInPlace("prog.stavro", "        SWI\n");
             struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(read.modifiedSeconds), read.modifiedNanoseconds}};
             times[1].tv_nsec += times[1].tv_nsec < 999999999 ? 1 : -1;
             ASSERT_EQ(::utimensat(AT_FDCWD, Native("prog.stavro").c_str(), times, 0), 0);
         },
         "        SWI\n"},
        // Of the same size, its modification time put back to what it was.
        {"written in place, its time put back",
         [&](const zx::FileStamp& read) {
             WriteInPlace("prog.stavro", "        SWI\n");
             struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(read.modifiedSeconds), read.modifiedNanoseconds}};
             ASSERT_EQ(::utimensat(AT_FDCWD, Native("prog.stavro").c_str(), times, 0), 0);
         },
         "        SWI\n"},
        {"replaced by another file", [&](const zx::FileStamp&) { Write("prog.stavro", "        SWI\n"); },
         "        SWI\n"},
    };
    for (const auto& c : changes) {
        Write("prog.stavro", "        NOP\n");
        Edit* edit = Open("prog.stavro");
        edit->AppendText("        INCA\n");
        c.change(Stamp("prog.stavro"));
        for (int command : {int(wxID_SAVE), int(wxID_SAVE), int(ID_SAVEALL)}) {
            MessageSeen seen;
            wxTEST_DIALOG(Choose(command), ExpectMessage(wxNO, &seen));
            EXPECT_EQ(seen.message, ChangedQuestion("prog.stavro")) << c.what << ", command " << command;
            EXPECT_EQ(Read("prog.stavro"), c.onDisk) << c.what << ", command " << command;
            EXPECT_EQ(Read("prog.stavro~~~"), "        NOP\n") << c.what << ", command " << command;
            EXPECT_EQ(edit->GetText(), "        NOP\n        INCA\n") << c.what;
            EXPECT_TRUE(edit->Modified()) << c.what;
        }
        // Yes saves over it; from then on the file is the page's own again.
        MessageSeen yes;
        wxTEST_DIALOG(Choose(wxID_SAVE), ExpectMessage(wxYES, &yes));
        EXPECT_EQ(Read("prog.stavro"), "        NOP\n        INCA\n") << c.what;
        {
            zxtest::DialogCounter dialogs;
            edit->AppendText("        DECA\n");
            Choose(wxID_SAVE);
            EXPECT_EQ(dialogs.count, 0) << c.what << ": " << dialogs.lastMessage;
        }
        EXPECT_EQ(Read("prog.stavro"), "        NOP\n        INCA\n        DECA\n") << c.what;
        Drop(edit);
    }
}

// Another program, or a classmate's zentrabix, writes the file again with
// the very bytes the page last read: whatever moved, no place that asks
// about an outside change asks, and nothing is kept aside.
TEST_F(SaveQuestionsTest, TheBytesThePageLeftAreNoChangeWhateverMoved) {
    UseFakeAssembler("exit 0");
    const std::string text = "        NOP\n";
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"touched", [&] { TouchLater("prog.stavro"); }},
        {"rewritten in place",
         [&] {
             WriteInPlace("prog.stavro", text);
             TouchLater("prog.stavro");
         }},
        {"saved unchanged elsewhere: a new file and a new backup copy",
         [&] {
             Write("prog.stavro", text);
             Write("prog.stavro~~~", text);
             TouchLater("prog.stavro");
         }},
    };
    Write("other.stavro", "other\n");
    Edit* other = Open("other.stavro");
    Edit* edit = nullptr;
    const struct {
        const char* name;
        std::function<void()> step;
        bool saves;
    } places[] = {
        {"the page becomes current",
         [&] {
             Select(other);
             Select(edit);
         },
         false},
        {"Save", [&] { zxtest::ChooseFromFileMenu(frame, wxID_SAVE); }, true},
        {"Save all", [&] { zxtest::ChooseFromFileMenu(frame, ID_SAVEALL); }, true},
        {"Assemble", [&] { frame->AssembleNamedFile(Path("prog.stavro")); }, true},
    };
    for (const auto& c : changes) {
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.name);
            wxRemoveFile(Path("prog.stavro~~~"));
            Write("prog.stavro", text);
            edit = Open("prog.stavro");
            ASSERT_NE(edit, nullptr);
            edit->AppendText("        INCA\n");
            c.change();
            {
                zxtest::DialogCounter dialogs;
                p.step();
                EXPECT_EQ(dialogs.count, 0) << dialogs.lastMessage;
            }
            EXPECT_EQ(edit->GetText(), "        NOP\n        INCA\n");
            EXPECT_EQ(edit->Modified(), !p.saves);
            if (p.saves) {
                EXPECT_EQ(Read("prog.stavro"), "        NOP\n        INCA\n");
                EXPECT_EQ(Read("prog.stavro~~~"), "        NOP\n        INCA\n");
            }
            EXPECT_FALSE(Exists("prog.stavro~~~1"));
            Drop(edit);
        }
    }
}

// The student changes who may do what with their own file, or gives it a
// second name: its change time moves, its text does not, and the next Save
// asks nothing.  Once nobody may write it, the Save fails with the one
// message that says why.  The program reaches the files as the student does.
TEST_F(SaveQuestionsTest, AChangeOfModeOrLinksAloneIsNoChangeToSaveOver) {
    const std::string file = Native("prog.stavro");
    const std::string link = Native("prog-link.stavro");
    const asstudent::Identity student = asstudent::Student();
    ASSERT_EQ(::chmod(Native("").c_str(), 0755), 0);
    asstudent::GiveTo(Native(""), student);
    const auto sayErrno = [](std::string* say) {
        *say = std::strerror(errno);
        return 1;
    };
    const struct {
        const char* what;
        std::function<int(std::string*)> step;
        bool saved;
    } steps[] = {
        {"chmod g-w", [&](std::string* say) { return ::chmod(file.c_str(), 0644) == 0 ? 0 : sayErrno(say); }, true},
        {"setfacl -m u:other:r",
         [&](std::string* say) {
             const std::string acl = RawAcl({{1, 6, kNoId},
                                             {2, 4, asstudent::OtherStudent().uid},
                                             {4, 6, kNoId},
                                             {0x10, 6, kNoId},
                                             {0x20, 4, kNoId}});
             return ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0 ? 0
                                                                                                        : sayErrno(say);
         },
         true},
        {"ln", [&](std::string* say) { return ::link(file.c_str(), link.c_str()) == 0 ? 0 : sayErrno(say); }, true},
        {"chmod a-w", [&](std::string* say) { return ::chmod(file.c_str(), 0444) == 0 ? 0 : sayErrno(say); }, false},
    };
    for (const auto& s : steps) {
        ::unlink(link.c_str());
        Write("prog.stavro", "        NOP\n");
        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        asstudent::GiveTo(file, student);
        frame->m_fileTree->UpdateFileList();
        asstudent::FilesAs asStudent(student);
        DoubleClickFile("prog.stavro");
        Edit* edit = PageOf("prog.stavro");
        ASSERT_NE(edit, nullptr) << s.what;
        Type(edit, "        INCA");
        const asstudent::Outcome stepped = asstudent::RunAs(student, s.step);
        ASSERT_TRUE(stepped.ok()) << s.what << ": " << stepped.said;
        if (s.saved) {
            zxtest::DialogCounter dialogs;
            zxtest::ChooseFromFileMenu(frame, wxID_SAVE);
            EXPECT_EQ(dialogs.count, 0) << s.what << ": " << dialogs.lastMessage;
            EXPECT_EQ(Read("prog.stavro"), "        NOP\n        INCA\n") << s.what;
            EXPECT_FALSE(edit->Modified()) << s.what;
        } else {
            MessageSeen seen;
            wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVE), ExpectMessage(wxOK, &seen));
            EXPECT_EQ(seen.message, "Cannot save '" + Path("prog.stavro") + "'.\nIt is read-only.") << s.what;
            EXPECT_EQ(Read("prog.stavro"), "        NOP\n") << s.what;
            EXPECT_TRUE(edit->Modified()) << s.what;
        }
        Drop(edit);
    }
}

TEST_F(SaveQuestionsTest, OneFileHasOnePageWhateverNameOpensIt) {
    Write("prog.stavro", "lda #1\n");
    ASSERT_EQ(::symlink("prog.stavro", Native("link.stavro").c_str()), 0);
    ASSERT_EQ(::link(Native("prog.stavro").c_str(), Native("hard.stavro").c_str()), 0);
    ASSERT_TRUE(wxMkdir(Path("sub")));
    ASSERT_EQ(::symlink("../link.stavro", Native("sub/up.stavro").c_str()), 0);
    const struct {
        const char* first;
        const char* then;
    } cases[] = {
        {"prog.stavro", "link.stavro"}, {"link.stavro", "prog.stavro"},   {"prog.stavro", "hard.stavro"},
        {"hard.stavro", "link.stavro"}, {"prog.stavro", "sub/up.stavro"}, {"new.stavro", "sub/../new.stavro"},
    };
    for (const auto& c : cases) {
        Edit* edit = Open(c.first);
        ASSERT_NE(edit, nullptr) << c.first;
        const size_t pages = frame->m_editorNotebook->GetPageCount();
        wxFileName then(Path(c.then));
        EXPECT_TRUE(frame->IsEditorFile(&then)) << c.first << " then " << c.then;
        frame->m_editorNotebook->SetSelection(0);  // the start page
        frame->OpenNamedFile(Path(c.then));
        EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), pages) << c.first << " then " << c.then;
        EXPECT_EQ(frame->GetEditFromTab(), edit) << c.first << " then " << c.then;
        Drop(edit);
    }
    // Different files, even with the same text, stay different pages.
    Write("copy.stavro", "lda #1\n");
    Edit* prog = Open("prog.stavro");
    EXPECT_NE(Open("copy.stavro"), prog);
}

// In a course folder anyone may write (root's, with the sticky bit), a
// classmate plants a link to a file in a folder of his that anyone may
// write, and a file of his that anyone may write.  Save as onto either name
// is refused and says why: nothing is written anywhere, no backup copy
// either, and the page keeps its text unsaved under its own name, to be
// saved under another.
TEST_F(SaveQuestionsTest, SaveAsOntoANameAClassmatePlantedIsRefused) {
    ZX_NEED_USER_SWITCH();
    const asstudent::Identity student = asstudent::Student(), classmate = asstudent::OtherStudent();
    ASSERT_EQ(::chmod(Native("").c_str(), 0755), 0);
    asstudent::GiveTo(Native(""), student);
    ASSERT_TRUE(wxMkdir(Path("course")));
    ASSERT_TRUE(wxMkdir(Path("his")));
    ASSERT_EQ(::chmod(Native("course").c_str(), 01777), 0);
    ASSERT_EQ(::chmod(Native("his").c_str(), 0777), 0);
    asstudent::GiveTo(Native("his"), classmate);
    ASSERT_EQ(::symlink(Native("his/loot.stavro").c_str(), Native("course/lab2.stavro").c_str()), 0);
    asstudent::GiveTo(Native("course/lab2.stavro"), classmate);
    Write("course/lab4.stavro", "his text\n");
    ASSERT_EQ(::chmod(Native("course/lab4.stavro").c_str(), 0666), 0);
    asstudent::GiveTo(Native("course/lab4.stavro"), classmate);
    Write("mine.stavro", "lda #1\n");
    ASSERT_EQ(::chmod(Native("mine.stavro").c_str(), 0600), 0);
    asstudent::GiveTo(Native("mine.stavro"), student);
    frame->m_fileTree->UpdateFileList();

    asstudent::FilesAs asStudent(student);
    DoubleClickFile("mine.stavro");
    Edit* edit = PageOf("mine.stavro");
    ASSERT_NE(edit, nullptr);
    Type(edit, "sta $80");
    const auto namesIn = [&](const char* folder) { return NamesIn(std::filesystem::path(Native(folder))); };
    const std::set<std::string> course = namesIn("course"), his = namesIn("his");
    for (const char* name : {"course/lab2.stavro", "course/lab4.stavro"}) {
        SCOPED_TRACE(name);
        MessageSeen question, refused;
        wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVEAS), zxtest::ExpectFileDialog(Path(name)),
                      ExpectMessage(wxNO, &question), ExpectMessage(wxOK, &refused));
        EXPECT_EQ(question.message, "Original file is not saved, save before making a copy?");
        EXPECT_EQ(refused.message, "Cannot save '" + Path(name) + "'.\nIt belongs to another user.");
        EXPECT_EQ(namesIn("course"), course);
        EXPECT_EQ(namesIn("his"), his);
        EXPECT_EQ(Read("course/lab4.stavro"), "his text\n");
        EXPECT_EQ(Read("mine.stavro"), "lda #1\n");
        EXPECT_EQ(edit->filename.GetFullPath(), Path("mine.stavro"));
        EXPECT_TRUE(edit->Modified());
    }

    MessageSeen question;
    wxTEST_DIALOG(zxtest::ChooseFromFileMenu(frame, wxID_SAVEAS), zxtest::ExpectFileDialog(Path("course/lab5.stavro")),
                  ExpectMessage(wxNO, &question));
    EXPECT_EQ(Read("course/lab5.stavro"), "lda #1\nsta $80\n");
    EXPECT_EQ(edit->filename.GetFullPath(), Path("course/lab5.stavro"));
    EXPECT_FALSE(edit->Modified());
    Drop(edit);
}
