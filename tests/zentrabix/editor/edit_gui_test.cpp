/*
 * GUI tests of the source editor, each built as the child of a fresh frame, against files in a
 * scratch folder. They cover per-character styling by the assembler lexer and colours that depend
 * on the file extension. They also cover keeping the file's encoding and line ends on save,
 * refusing to overwrite a file that was never read or is not a regular file, and the backup copy's
 * mode and name. The remaining tests cover save-as, noticing outside changes, the error-line
 * marker, edit commands without a selection and Tab indenting. Opening always goes through the
 * fixture's Open, which copies the main window's order of calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "zentrabix/core/asmlexer.h"
#include "zentrabix/editor/edit.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/scratchfolder.h"
#include "tests/zentrabix/editor/gui_host.h"
#include "zentrabix/core/sourcefile.h"

namespace {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "edit test", wxPoint(0, 0), wxSize(700, 500));
        edit = new Edit(host, frame);
    }
    void TearDown() override { DestroyAndWait(frame); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(ReplaceFileContents(Path(name), bytes));
    }
    std::string Read(const std::string& path) const {
        std::string b;
        // Uses EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a
        // function that returns a value; a failed read yields an empty string.
        EXPECT_TRUE(ReadRegularFile(path, zx::kSourceFileLimit, &b) == ReadStatus::Ok) << path;
        return b;
    }
    // Opens a file the way the main window does.
    bool Open(const std::string& name) {
        // Loads before backing up, so the backup copies what is on disk. The backup runs even when
        // the load fails, and only the load's result is returned.
        edit->SetFilename(Path(name));
        const bool ok = edit->LoadFile();
        edit->BackupFile();
        return ok;
    }
    void Command(int id) {
        wxCommandEvent ev(wxEVT_MENU, id);
        // Handled by the editor's own handlers only, not passed up to the frame.
        edit->ProcessWindowEventLocally(ev);
    }
    std::string Styles() {
        // Restyles the whole text first, then writes one character per byte: style 12 as c, 13 as
        // d, and any other as a digit counted from '0'.
        edit->Colourise(0, -1);
        std::string s;
        for (int i = 0; i < edit->GetLength(); i++) {
            const int st = edit->GetStyleAt(i);
            s += st == 12 ? 'c' : st == 13 ? 'd' : static_cast<char>('0' + st);
        }
        return s;
    }

    TestHost host;
    const ScratchFolder scratch{"zx-edit-"};
    const std::string dir = scratch.dir.string();
    wxFrame* frame = nullptr;
    Edit* edit = nullptr;
};

TEST_F(EditTest, SourceIsColouredPerCharacter) {
    Write("prog.stavro", "loop: lda #$10 ; c\n");
    ASSERT_TRUE(Open("prog.stavro"));
    // One digit for each of the line's 19 characters, the newline included.
    EXPECT_EQ(Styles(), "5555006662222201110");
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_MNEMONIC), wxColour(0, 0, 192));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_IDENTIFIER), wxColour(0, 128, 0));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_NUMBER), wxColour(192, 0, 0));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_COMMENT), wxColour("GREY"));
    EXPECT_EQ(edit->StyleGetBackground(zx::ASM_COMMENT), *wxWHITE);
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_DEFAULT), *wxBLACK);
}

TEST_F(EditTest, ColoursOnlyForSourceExtension) {
    const std::string text = "loop: lda #$10 ; c\n";
    for (const char* name : {"a.qmem", "prog.stavro~~~", "a.lst"}) {
        edit = new Edit(host, frame);  // a fresh editor: a reload would be dark grey
        Write(name, text);
        ASSERT_TRUE(Open(name));
        EXPECT_EQ(Styles(), "5555006662222201110") << name;  // the lexer still runs
        for (int s : {1, 2, 5, 6}) EXPECT_EQ(edit->StyleGetForeground(s), *wxBLACK) << name << " " << s;
    }
    edit = new Edit(host, frame);
    Write("B.STAVRO", text);
    ASSERT_TRUE(Open("B.STAVRO"));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_MNEMONIC), wxColour(0, 0, 192));
}

// A second LoadFile on the same editor turns the default and character styles dark grey, while the
// mnemonic colour stays as it was.
TEST_F(EditTest, ReloadStartsFromDarkGreyDefault) {
    Write("prog.stavro", "x\n");
    ASSERT_TRUE(Open("prog.stavro"));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_DEFAULT), *wxBLACK);
    ASSERT_TRUE(edit->LoadFile());
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_DEFAULT), wxColour("DARK GREY"));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_CHARACTER), wxColour("DARK GREY"));
    EXPECT_EQ(edit->StyleGetForeground(zx::ASM_MNEMONIC), wxColour(0, 0, 192));
}

TEST_F(EditTest, EditedTextIsRestyledLikeAWholeDocument) {
    Write("prog.stavro", "; note\\\n xyz\nlda\n");
    ASSERT_TRUE(Open("prog.stavro"));
    edit->Colourise(0, -1);
    // Each edit restyles from its own line only; the continued comment on
    // line 1 must take its style from the end of line 0.
    edit->InsertText(edit->PositionFromLine(1) + 4, "w");
    edit->Colourise(edit->PositionFromLine(1), -1);
    EXPECT_EQ(edit->GetStyleAt(edit->PositionFromLine(1) + 2), zx::ASM_COMMENT);
    const int tail = edit->GetLength();
    edit->InsertText(tail, " 'q\nstart: ldx #%1010 ,\"s\\\"\" ; end\n");
    edit->Colourise(tail, -1);

    // Raw bytes, so each index matches GetStyleAt's byte positions. The whole-document lexer run
    // on them is the reference that every incrementally restyled position must equal.
    const wxCharBuffer raw = edit->GetTextRaw();
    const std::string text(raw.data(), raw.length());
    zx::LexText t;
    t.bytes = text;
    t.rangeLength = text.size();
    std::vector<unsigned char> whole;
    zx::ColouriseAsmDoc(t, 0, whole);
    for (int i = 0; i < edit->GetLength(); i++)
        EXPECT_EQ(edit->GetStyleAt(i), whole[i]) << "at " << i << " in " << text;
}

// Decoding picks Latin1 and CRLF, the editor shows the line as UTF-8, and the backup made by Open
// holds the original bytes. An unchanged save writes those bytes again, and an appended character
// Latin-1 can hold goes out as a single byte.
TEST_F(EditTest, Latin1SourceIsSavedByteForByte) {
    const std::string bytes = "msg fcs \"\xE5\xE4\xF6\"\r\n; \xC5\r\n";
    Write("prog.stavro", bytes);
    ASSERT_TRUE(Open("prog.stavro"));
    EXPECT_EQ(edit->Encoding(), zx::SourceEncoding::Latin1);
    EXPECT_EQ(edit->GetEOLMode(), wxSTC_EOL_CRLF);
    EXPECT_EQ(edit->GetLineText(0), wxString::FromUTF8("msg fcs \"\xC3\xA5\xC3\xA4\xC3\xB6\""));
    EXPECT_EQ(Read(Path("prog.stavro~~~")), bytes);
    ASSERT_TRUE(edit->SaveFile());
    EXPECT_EQ(Read(Path("prog.stavro")), bytes);

    edit->AppendText(wxString::FromUTF8("x\xC3\xB6"));  // "xö"
    ASSERT_TRUE(edit->SaveFile());
    EXPECT_EQ(Read(Path("prog.stavro")), bytes + "x\xF6");
}

TEST_F(EditTest, Utf8SourceStaysUtf8) {
    // The explicit length 8 keeps the embedded NUL. The appended character is written as UTF-8,
    // and a successful save clears the modified flag.
    const std::string bytes("; \xC3\xA5\n\x00z\n", 8);
    Write("prog.stavro", bytes);
    ASSERT_TRUE(Open("prog.stavro"));
    edit->AppendText(wxString::FromUTF8("\xE2\x82\xAC"));
    ASSERT_TRUE(edit->SaveFile());
    EXPECT_EQ(Read(Path("prog.stavro")), bytes + "\xE2\x82\xAC");
    EXPECT_FALSE(edit->Modified());
}

// A failed load marks the page, and a save of its untouched empty text is refused while a real
// file sits on disk. Typing makes the save go ahead, which clears the mark.
TEST_F(EditTest, UnreadFileIsNeverOverwrittenWithEmptyText) {
    // The load fails; by the next save the file exists on disk.
    edit->SetFilename(Path("late.stavro"));
    EXPECT_FALSE(edit->LoadFile());
    EXPECT_TRUE(edit->LoadFailed());
    EXPECT_FALSE(edit->Modified());
    Write("late.stavro", "real text\n");
    EXPECT_FALSE(edit->SaveFile());
    EXPECT_EQ(Read(Path("late.stavro")), "real text\n");
    // Once the user has typed, the save goes ahead.
    edit->AddText("typed");
    EXPECT_TRUE(edit->SaveFile());
    EXPECT_EQ(Read(Path("late.stavro")), "typed");
    EXPECT_FALSE(edit->LoadFailed());
}

// Nothing appears on disk before the save, so the missing file is no outside change, and saving
// the empty page creates it.
TEST_F(EditTest, MissingFileOpensEmptyAndSaveCreatesIt) {
    edit->SetFilename(Path("new.stavro"));
    EXPECT_FALSE(edit->LoadFile());
    EXPECT_FALSE(edit->IsExternallyModified());
    EXPECT_TRUE(edit->SaveFile());
    EXPECT_EQ(Read(Path("new.stavro")), "");
}

// Double-clicked in the file tree by mistake: the page opens empty at once
// (a FIFO never holds the window), and a save never turns the thing into a
// plain file.
TEST_F(EditTest, FilesThatAreNoSourceOpenEmptyAndAreNeverReplaced) {
    // lstat reports the entry itself, so a link's own type is compared rather than its target's.
    // Only entries that are not regular files are checked for a refused save, and ClearAll empties
    // the page before the next entry.
    HostileFiles hostile("stavro", zx::kSourceFileLimit);
    for (const HostileFile& f : hostile.files()) {
        SCOPED_TRACE(f.name);
        edit->SetFilename(f.path);
        EXPECT_FALSE(edit->LoadFile());
        EXPECT_TRUE(edit->LoadFailed());
        EXPECT_EQ(edit->GetLength(), 0);
        struct stat before;
        ASSERT_EQ(::lstat(f.path.c_str(), &before), 0);
        edit->AddText("typed");
        if (!S_ISREG(before.st_mode)) {
            EXPECT_FALSE(edit->SaveFile());
            struct stat after;
            ASSERT_EQ(::lstat(f.path.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        edit->ClearAll();
    }
}

TEST_F(EditTest, TheBackupCopyIsAsPrivateAsTheSource) {
    ::umask(022);
    const struct {
        mode_t source;
        mode_t copy;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0755, 0644}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Write("private.stavro", "secret\n");
        ::chmod(Path("private.stavro").c_str(), c.source);
        // Removed so that each Open makes a fresh copy rather than finding the previous case's.
        std::filesystem::remove(Path("private.stavro~~~"));
        ASSERT_TRUE(Open("private.stavro"));
        struct stat st;
        ASSERT_EQ(::stat(Path("private.stavro~~~").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.copy);
    }
}

// A failed save-as keeps the old names, the old backup and the modified flag. A successful one
// switches both names, removes the old backup and backs up the new contents, and leaves the old
// file as it was.
TEST_F(EditTest, SaveAsChangesNamesOnlyAfterTheWrite) {
    Write("old.stavro", "old\n");
    ASSERT_TRUE(Open("old.stavro"));
    edit->AppendText("changed\n");

    EXPECT_FALSE(edit->SaveFileAs(Path("no/such/dir/new.stavro")));
    EXPECT_EQ(edit->filename.GetFullPath(), Path("old.stavro"));
    EXPECT_EQ(edit->backupname.GetFullPath(), Path("old.stavro~~~"));
    EXPECT_TRUE(std::filesystem::exists(Path("old.stavro~~~")));
    EXPECT_TRUE(edit->Modified());

    ASSERT_TRUE(edit->SaveFileAs(Path("new.stavro")));
    EXPECT_EQ(edit->filename.GetFullPath(), Path("new.stavro"));
    EXPECT_EQ(edit->backupname.GetFullPath(), Path("new.stavro~~~"));
    EXPECT_FALSE(std::filesystem::exists(Path("old.stavro~~~")));
    EXPECT_EQ(Read(Path("new.stavro")), "old\nchanged\n");
    EXPECT_EQ(Read(Path("new.stavro~~~")), "old\nchanged\n");
    EXPECT_EQ(Read(Path("old.stavro")), "old\n");
    EXPECT_FALSE(edit->IsExternallyModified());
}

TEST_F(EditTest, SaveToOtherPathKeepsTheNames) {
    Write("a.stavro", "a\n");
    ASSERT_TRUE(Open("a.stavro"));
    ASSERT_TRUE(edit->SaveFile(wxString(Path("copy.stavro"))));
    EXPECT_EQ(edit->filename.GetFullPath(), Path("a.stavro"));
    EXPECT_EQ(Read(Path("copy.stavro")), "a\n");
}

TEST_F(EditTest, OutsideChangeIsSeen) {
    Write("a.stavro", "a\n");
    ASSERT_TRUE(Open("a.stavro"));
    EXPECT_FALSE(edit->IsExternallyModified());
    Write("a.stavro", "b\n");
    wxFileName fn(Path("a.stavro"));
    // Both contents are 2 bytes, so size cannot tell them apart; moving the times 5 s ahead makes
    // the change visible even within the second of the write.
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Seconds(5);
    ASSERT_TRUE(fn.SetTimes(&later, &later, nullptr));
    EXPECT_TRUE(edit->IsExternallyModified());
    ASSERT_TRUE(edit->LoadFile());
    EXPECT_EQ(edit->GetText(), "b\n");
    EXPECT_FALSE(edit->IsExternallyModified());
    // A file deleted from disk is not reported as an outside change.
    std::filesystem::remove(Path("a.stavro"));
    EXPECT_FALSE(edit->IsExternallyModified());
}

TEST_F(EditTest, ErrorLineGetsTheOnlyMarker) {
    Write("a.stavro", "one\ntwo\nthree\nfour\n");
    ASSERT_TRUE(Open("a.stavro"));
    edit->ShowErrorLine(3);
    edit->ShowErrorLine(2);
    EXPECT_EQ(edit->GetCurrentLine(), 1);
    for (int line = 0; line < edit->GetLineCount(); line++)
        EXPECT_EQ((edit->MarkerGet(line) & 1) != 0, line == 1) << line;

    edit->ShowErrorLine(0);
    EXPECT_EQ(edit->GetCurrentLine(), 0);
    EXPECT_EQ(edit->MarkerNext(0, 1), -1);
    edit->ShowErrorLine(4000000000UL);
    EXPECT_EQ(edit->GetCurrentPos(), edit->GetLength());
    EXPECT_EQ(edit->MarkerNext(0, 1), -1);
}

// With no selection, cut changes nothing, clear deletes the character after the caret, select-all
// ends at 2 in "yz", and undo restores the deleted character.
TEST_F(EditTest, EditCommandsWithoutSelection) {
    edit->SetText("xyz");
    edit->GotoPos(0);
    Command(wxID_CUT);
    EXPECT_EQ(edit->GetText(), "xyz");
    Command(wxID_CLEAR);
    EXPECT_EQ(edit->GetText(), "yz");
    Command(wxID_SELECTALL);
    EXPECT_EQ(edit->GetSelectionEnd(), 2);
    Command(wxID_UNDO);
    EXPECT_EQ(edit->GetText(), "xyz");
}

TEST_F(EditTest, TabKeyIndentsSelectedLines) {
    frame->Show();
    ASSERT_TRUE(WaitShown(frame));
    edit->SetText("lda #1\nsta 2\n");
    edit->SetSelection(0, edit->PositionFromLine(1) + 3);
    edit->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(edit->GetScreenPosition() + wxPoint(100, 100));
    RunUntil([&] { return edit->HasFocus(); });
    sim.Char(WXK_TAB);
    EXPECT_TRUE(RunUntil([&] { return edit->GetText() == "\tlda #1\n\tsta 2\n"; })) << edit->GetText();
}

}  // namespace
