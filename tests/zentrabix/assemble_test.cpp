// Assembling from the main window: the run of mornasm (the real one, and a
// fake for the failures), the Output page, the new files in the file tree,
// and the jump from an error line to the marked source line.
#include <sys/stat.h>

#include <cstdlib>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/notebook.h>

#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"

using zxtest::ExpectMessage;
using zxtest::MessageSeen;

namespace {

const char* const kCleanSource =
    "        ORG $30\n"
    "        LDA #$11\n"
    "        ORG $FF\n"
    "        FCB $30\n"
    "        END\n";

const char* const kBadSource =
    "; counts nothing\n"
    "        ORG $30\n"
    "start   FOO 3\n"
    "        LDA #$11\n"
    "        END\n";

class AssembleTest : public zxtest::WorkspaceTest {
protected:
    wxString Output() const { return frame->m_messageControl->GetValue(); }
    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }
    // Double-clicks line `row` of the Output page for real.
    void DoubleClickOutputLine(int row) {
        MessageControl* output = frame->m_messageControl;
        ASSERT_TRUE(zxtest::WaitShown(output));
        // Converts the start of the row into pixel coordinates. wxDefaultPosition means the row is
        // not visible, so the assert stops there.
        const wxPoint at = output->PositionToCoords(output->XYToPosition(0, row));
        ASSERT_NE(at, wxDefaultPosition);
        // The offset of (6, 4) lands the click inside the row's first character rather than on its
        // edge.
        zxtest::DoubleClickAt(output, at + wxPoint(6, 4));
    }
};

std::vector<int> markedLines(Edit* edit) {
    std::vector<int> lines;
    // MarkerNext with mask 1 finds marker 0. Searching from l + 1 collects each marked line once
    // and ends at -1.
    for (int l = edit->MarkerNext(0, 1); l != -1; l = edit->MarkerNext(l + 1, 1)) lines.push_back(l);
    return lines;
}

}  // namespace

TEST_F(AssembleTest, CleanSourceFromTheFileTreeGivesItsFilesAndKeepsTheConsole) {
    UseRealAssembler();
    Write("prog.stavro", kCleanSource);
    frame->m_fileTree->UpdateFileList();
    DoubleClickFile("prog.stavro");
    Edit* edit = PageOf("prog.stavro");
    ASSERT_NE(edit, nullptr);
    // Keeps everything before the first 'E', which is the END line, then adds a NOP and a new END.
    // This leaves the page modified, so the run has to save it first.
    edit->SetText(wxString(kCleanSource).Before('E') + "        NOP\n        END\n");
    SelectConsolePage();

    DoubleClickFile("prog.stavro");  // open already: assembles it
    // The run is asynchronous, so the test waits for the status bar to report termination.
    ASSERT_TRUE(zxtest::RunUntil([&] { return Status().Contains("terminated"); }));
    EXPECT_EQ(Output(), "Assembling: 'prog.stavro'\n-- No errors.\n");
    EXPECT_EQ(Status(), "command '" + StartDirectory + "/mornasm -L \"" + Path("prog.stavro") +
                            "\"' terminated with exit code 0.");
    // A run without errors leaves the Console page in front.
    EXPECT_FALSE(OutputPageSelected());
    EXPECT_EQ(wxGetCwd(), dir);
    // What the assembler read is what the page showed.
    EXPECT_EQ(wxString(Read("prog.stavro")), edit->GetText());
    // The "~~~" backup written beside the source holds the same text.
    EXPECT_EQ(wxString(Read("prog.stavro~~~")), edit->GetText());
    EXPECT_EQ(GroupLabels(1), std::vector<wxString>{"prog.qmem"});
    EXPECT_EQ(GroupLabels(3), std::vector<wxString>{"prog.s19"});
    EXPECT_EQ(GroupLabels(4), std::vector<wxString>{"prog.lst"});
}

TEST_F(AssembleTest, ErrorBringsTheOutputPageAndItsLineLeadsToTheMarkedSourceLine) {
    UseRealAssembler();
    ASSERT_TRUE(wxMkdir(Path("my work")));
    Write("my work/bad.stavro", kBadSource);
    Write("other.stavro", "        NOP\n");
    Edit* bad = Open("my work/bad.stavro");
    // A marker set before the run must be gone afterwards.
    bad->MarkerAdd(0, 0);
    Edit* other = Open("other.stavro");
    SelectConsolePage();

    frame->AssembleNamedFile(Path("my work/bad.stavro"));
    EXPECT_TRUE(OutputPageSelected());
    EXPECT_EQ(Output(), "Assembling: 'bad.stavro'\n" + Path("my work/bad.stavro") +
                            " (3) Error: Illegal mnemonic\n-- 1 error(s).\n");
    EXPECT_TRUE(Status().EndsWith("terminated with exit code 1.")) << Status();
    EXPECT_TRUE(markedLines(bad).empty());

    Select(other);
    // Row 1 is the error line. Starting from the other page shows that the jump really switches
    // pages.
    DoubleClickOutputLine(1);
    EXPECT_EQ(frame->GetEditFromTab(), bad);
    EXPECT_EQ(bad->GetCurrentLine(), 2);
    EXPECT_EQ(markedLines(bad), std::vector<int>{2});
    EXPECT_TRUE(zxtest::RunUntil([&] { return wxWindow::FindFocus() == bad; }));

    // The naming line and the totals line lead nowhere.
    Select(other);
    for (int row : {0, 2}) {
        // Row 0 names the file and row 2 holds the totals. Neither jumps, and the other page stays
        // current.
        EXPECT_FALSE(frame->m_messageControl->OnLeftDoubleClick(row));
        EXPECT_EQ(frame->GetEditFromTab(), other) << row;
    }
}

TEST_F(AssembleTest, AnyFileNameReachesTheAssemblerAsOneArgument) {
    UseFakeAssembler("echo \"-- No errors.\"");
    // The quotes, the backslash, the dollar sign and the apostrophe would each break the name
    // apart if it passed through a shell unquoted.
    const wxString name = "we \"ird\" \\ $name's.stavro";
    Write(name, "        NOP\n");
    frame->AssembleNamedFile(Path(name));
    EXPECT_EQ(FakeArguments(), (std::vector<std::string>{"-L", std::string(Path(name).fn_str())}));
    EXPECT_EQ(Output(), "Assembling: '" + name + "'\n-- No errors.\n");
}

TEST_F(AssembleTest, FailedRunsShowEveryLineAndTheOutputPage) {
    // An exit of 255 is reported as -1, and the Output page is selected only when the status is
    // not 0, whatever lines were printed.
    struct Case {
        const char* script;
        int status;  // as the toolkit reports it
        bool failed;
    } const cases[] = {
        {"echo 'x.stavro (1) Error: e'; echo '-- 1 error(s).'; exit 3", 3, true},
        {"echo 'x.stavro (1) Error: e'; echo '-- 255 error(s).'; exit 255", -1, true},
        {"echo 'x.stavro (1) Error: e'; echo '-- 1 error(s).'; exit 0", 0, false},
    };
    Write("x.stavro", "        NOP\n");
    for (const Case& c : cases) {
        UseFakeAssembler(c.script);
        SelectConsolePage();
        frame->AssembleNamedFile(Path("x.stavro"));
        // The 255-error script prints "255" in its total, the others "1".
        EXPECT_EQ(Output(), wxString::Format("Assembling: 'x.stavro'\nx.stavro (1) Error: e\n-- %s error(s).\n",
                                             c.status == -1 ? "255" : "1"))
            << c.script;
        EXPECT_TRUE(Status().EndsWith(wxString::Format("exit code %d.", c.status))) << Status();
        EXPECT_EQ(OutputPageSelected(), c.failed) << c.script;
    }
}

TEST_F(AssembleTest, AssemblerThatCannotStartIsNamed) {
    Write("x.stavro", "        NOP\n");
    UseFakeAssembler("exit 0");
    const wxString program = fakeDir + "/mornasm";
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } const cases[] = {
        {"not executable", [&] { chmod(program.fn_str(), 0644); }},
        {"missing", [&] { wxRemoveFile(program); }},
    };
    // The cases run in order, so "missing" deletes a program that is already not executable.
    for (const Case& c : cases) {
        c.spoil();
        SelectConsolePage();
        MessageSeen seen;
        wxTEST_DIALOG(frame->AssembleNamedFile(Path("x.stavro")), ExpectMessage(wxOK, &seen));
        EXPECT_TRUE(seen.message.Contains(program)) << c.what << ": " << seen.message;
        // Nothing ran, so the Output page holds only the naming line, and the status reports exit
        // code -1.
        EXPECT_EQ(Output(), "Assembling: 'x.stavro'\n") << c.what;
        EXPECT_TRUE(Status().EndsWith("terminated with exit code -1.")) << Status();
        EXPECT_TRUE(OutputPageSelected()) << c.what;
        EXPECT_EQ(wxGetCwd(), dir);
    }
}

TEST_F(AssembleTest, OutsideChangeIsNotOverwrittenWithoutAsking) {
    UseFakeAssembler("exit 0");
    // Not reloaded, the page's text goes over the other program's change
    // only when the save is allowed to.
    struct Case {
        int reload;
        int saveOver;  // 0: not asked
        const char* onDisk;
        const char* page;
    } const cases[] = {
        {wxYES, 0, "        SWI\n", "        SWI\n"},
        {wxNO, wxYES, "        NOP\n", "        NOP\n"},
        {wxNO, wxNO, "        SWI\n", "        NOP\n"},
    };
    // Each case opens the file, changes it on disk, and moves its time forward so the change is
    // noticed.
    for (const Case& c : cases) {
        Write("prog.stavro", "        NOP\n");
        Edit* edit = Open("prog.stavro");
        Write("prog.stavro", "        SWI\n");
        TouchLater("prog.stavro");
        MessageSeen seen, over;
        // The save-over question comes only after the reload has been refused.
        if (c.saveOver) {
            wxTEST_DIALOG(frame->AssembleNamedFile(Path("prog.stavro")), ExpectMessage(c.reload, &seen),
                          ExpectMessage(c.saveOver, &over));
        } else {
            wxTEST_DIALOG(frame->AssembleNamedFile(Path("prog.stavro")), ExpectMessage(c.reload, &seen));
        }
        EXPECT_EQ(seen.message, "File has been modified outside editor, reload it?");
        if (c.saveOver) {
            EXPECT_EQ(over.message,
                      "'" + Path("prog.stavro") +
                          "' has been changed by another program since it was opened or saved. Save over it?");
        }
        EXPECT_EQ(Read("prog.stavro"), c.onDisk);
        EXPECT_EQ(edit->GetText(), c.page);
        // Closing the page lets the next case open the file afresh.
        Choose(wxID_CLOSE);
    }
}

TEST_F(AssembleTest, SaveThatFailsBeforeTheRunLeavesThePageUnsaved) {
    UseFakeAssembler("exit 0");
    Write("prog.stavro", "        NOP\n");
    Edit* edit = Open("prog.stavro");
    edit->AppendText("        SWI\n");
    // The file's name now holds a directory: the save fails, the backup
    // beside it can still be written.
    ASSERT_TRUE(wxRemoveFile(Path("prog.stavro")));
    // A directory now stands at the file's path, so saving the page fails.
    ASSERT_TRUE(wxMkdir(Path("prog.stavro")));
    MessageSeen failure;
    wxTEST_DIALOG(frame->AssembleNamedFile(Path("prog.stavro")), ExpectMessage(wxOK, &failure));
    EXPECT_TRUE(failure.message.StartsWith("Cannot save")) << failure.message;
    EXPECT_TRUE(edit->Modified());

    // Closing still asks, and the text the user typed is not thrown away.
    MessageSeen question, again;
    // Answering yes to saving fails again with a second message, and the page stays open with its
    // text.
    wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxYES, &question), ExpectMessage(wxOK, &again));
    EXPECT_EQ(question.message, "File is not saved, save before closing?");
    EXPECT_EQ(PageOf("prog.stavro"), edit);
}

TEST_F(AssembleTest, PageWhoseFileCouldNotBeReadNeverWritesOverIt) {
    UseFakeAssembler("exit 0");
    // The file does not exist yet, so the page opens empty.
    frame->OpenNamedFile(Path("late.stavro"));  // not there yet: an empty page
    ASSERT_NE(PageOf("late.stavro"), nullptr);
    Write("late.stavro", "        NOP\n");  // written by another program meanwhile
    MessageSeen seen;
    wxTEST_DIALOG(frame->AssembleNamedFile(Path("late.stavro")), ExpectMessage(wxNO, &seen));
    EXPECT_EQ(Read("late.stavro"), "        NOP\n");
    // After "no" the file keeps the other program's text, and the assembler still runs with its
    // two arguments.
    EXPECT_EQ(FakeArguments().size(), 2u);
}

TEST_F(AssembleTest, AssembleCommandRunsTheChosenFileWithoutOpeningIt) {
    UseFakeAssembler("echo '-- No errors.'");
    Write("prog.stavro", kCleanSource);
    const size_t pages = frame->m_editorNotebook->GetPageCount();
    wxTEST_DIALOG(Choose(ID_ASSEMBLE), zxtest::ExpectFileDialog(Path("prog.stavro")));
    // The file chosen in the dialog is assembled directly, and no new page opens.
    EXPECT_EQ(FakeArguments(), (std::vector<std::string>{"-L", std::string(Path("prog.stavro").fn_str())}));
    EXPECT_EQ(frame->m_editorNotebook->GetPageCount(), pages);

    // Cancelled: nothing runs and the Output page keeps its text.
    wxRemoveFile(fakeDir + "/args.txt");
    const wxString before = Output();
    wxTEST_DIALOG(Choose(ID_ASSEMBLE), zxtest::ExpectFileDialog(wxString(), wxID_CANCEL));
    EXPECT_TRUE(FakeArguments().empty());
    EXPECT_EQ(Output(), before);
}
