// The navigator's directory tree and file tree: what the file tree lists,
// what a double-click and each context-menu command does for every kind of
// file, and the directory tree choosing the working directory.
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/treectrl.h>

#include "computer/tavroprocessor.h"
#include "microarch/core/controlstore.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "sim/tavro.h"
#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/commandids.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using Labels = std::vector<wxString>;

namespace {

// What prog.qcs of these tests asserts, seen in the control store.
bool StoreHasLdaAt20() {
    // signalToBm turns the signal name into two mask words; only the first, m0, is tested, against
    // signal word 0 of row 4 of control store entry 0x20, which holds a bit of it only once
    // prog.qcs's LDA line has been loaded.
    unsigned m0, m1;
    signalToBm("LDA", &m0, &m1);
    return (cop[0x20][4].sig[0] & m0) != 0;
}

class FileTreeTest : public zxtest::WorkspaceTest {
protected:
    FileTreeCntrl* Tree() const { return frame->m_fileTree; }
    // The labels of the context menu of a listed file.
    Labels MenuOf(const wxString& name) {
        Labels labels;
        const auto entries = Tree()->ContextMenuFor(FileItem(name));
        // An empty optional means the item has no menu at all (a group node), which this reports
        // as "(no menu)"; an empty list is different and comes back as an empty Labels.
        if (!entries) return {"(no menu)"};
        for (const auto& e : *entries) labels.push_back(e.label);
        return labels;
    }
    // Runs a context-menu command on a listed file, as choosing it does.
    void Command(const wxString& name, int id) {
        const wxTreeItemId item = FileItem(name);
        // ASSERT_TRUE in a void helper returns only from Command, so the calling test goes on and
        // must not rely on the command having run.
        ASSERT_TRUE(item.IsOk()) << name;
        Tree()->SelectItem(item);
        // The event carries only the command id and no item, so the item has to be made the
        // selection first.
        wxCommandEvent event(wxEVT_MENU, id);
        Tree()->GetEventHandler()->ProcessEvent(event);
    }
    // A small load file for the computer: 0x86 0x11 at 0x30.
    void WriteLoadFile(const wxString& name) { Write(name, "S1050030861133\nS9030000FC\n"); }
};

}  // namespace

TEST_F(FileTreeTest, ListsPlainFilesInSixGroupsSortedByName) {
    // prog.stavro~~~ and .hidden end up in no group, while notes~ and a~b.txt land in Other files;
    // sub/inner.stavro checks that subdirectories are not searched.
    for (const char* name : {"prog.stavro", "B.STAVRO", "a.qmem", "c.QCS", "x.s19", "X.S19", "y.lst", "a~b.txt",
                             "notes~", "prog.stavro~~~", ".hidden", "zeta.txt"})
        Write(name, "\n");
    ASSERT_TRUE(wxMkdir(Path("sub")));
    Write("sub/inner.stavro", "\n");
    Tree()->UpdateFileList();

    const wxTreeItemId root = Tree()->GetRootItem();
    EXPECT_EQ(Tree()->GetItemText(root), "Files");
    const char* const groups[] = {"TAVRO assembler source",
                                  "TAVRO memory source (.qmem)",
                                  "TAVRO control store source (.qcs)",
                                  "Loadfile (.s19)",
                                  "Listfile (.lst)",
                                  "Other files"};
    ASSERT_EQ(Tree()->Groups().size(), 6u);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(Tree()->GetItemText(Tree()->Groups()[g]), groups[g]);
    // The order is byte order, so upper case sorts first, and B.STAVRO still counts as assembler
    // source despite its case.
    EXPECT_EQ(GroupLabels(0), (Labels{"B.STAVRO", "prog.stavro"}));
    EXPECT_EQ(GroupLabels(1), Labels{"a.qmem"});
    EXPECT_EQ(GroupLabels(2), Labels{"c.QCS"});
    EXPECT_EQ(GroupLabels(3), Labels{"x.s19"});
    EXPECT_EQ(GroupLabels(4), Labels{"y.lst"});
    // X.S19 falls under Other files although c.QCS is taken as control store source, so the
    // load-file group is the one that heeds case here.
    EXPECT_EQ(GroupLabels(5), (Labels{"X.S19", "a~b.txt", "notes~", "zeta.txt"}));
    EXPECT_EQ(Tree()->PathOf(FileItem("a.qmem")), Path("a.qmem"));

    // The list follows the disk only when asked: Refresh list, or a
    // double-click on the root.
    Write("later.lst", "\n");
    wxRemoveFile(Path("zeta.txt"));
    // The disk has changed but the list has not, because nothing has asked it to rebuild yet.
    EXPECT_EQ(GroupLabels(4), Labels{"y.lst"});
    wxCommandEvent refresh(wxEVT_MENU, ID_REFRESH_LIST);
    Tree()->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(GroupLabels(4), (Labels{"later.lst", "y.lst"}));
    EXPECT_EQ(GroupLabels(5), (Labels{"X.S19", "a~b.txt", "notes~"}));
    Write("last.lst", "\n");
    Tree()->SelectItem(root);
    // The mouse event names no item; the root selected just before is what makes this the root's
    // double-click.
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    Tree()->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_EQ(GroupLabels(4), (Labels{"last.lst", "later.lst", "y.lst"}));
}

TEST_F(FileTreeTest, ContextMenuFollowsTheKindOfFileAndTheOpenTools) {
    for (const char* name : {"prog.stavro", "prog.lst", "prog.qmem", "prog.qcs", "prog.s19", "PROG.S19", "notes.txt"})
        Write(name, "\n");
    Tree()->UpdateFileList();
    EXPECT_EQ(MenuOf("prog.stavro"), (Labels{"Open file", "Assemble TAVRO source"}));
    EXPECT_EQ(MenuOf("prog.lst"), Labels{"Open file"});
    EXPECT_EQ(MenuOf("prog.qmem"), (Labels{"Open file", "Debug with micro architecture"}));
    EXPECT_EQ(MenuOf("prog.qcs"), (Labels{"Open file", "Edit/Test in Instruction Builder"}));
    EXPECT_EQ(MenuOf("prog.s19"), (Labels{"Open file", "Debug with TAVRO processor simulator"}));
    EXPECT_EQ(MenuOf("PROG.S19"), (Labels{"Open file", "Debug with TAVRO processor simulator"}));
    EXPECT_EQ(MenuOf("notes.txt"), Labels{"Open file"});

    Open("prog.stavro");
    Open("notes.txt");
    frame->OpenTavro();
    frame->OpenTavroDatapath();
    frame->OpenInstructionbuilder();
    // Once prog.stavro is open in the editor, Open file drops out of its menu, and with the three
    // tools open, each Debug entry turns into the matching Load entry.
    EXPECT_EQ(MenuOf("prog.stavro"), Labels{"Assemble TAVRO source"});
    EXPECT_EQ(MenuOf("notes.txt"), Labels{});
    EXPECT_EQ(MenuOf("prog.qmem"), (Labels{"Open file", "Load to main memory"}));
    EXPECT_EQ(MenuOf("prog.qcs"), (Labels{"Open file", "Append control store content"}));
    EXPECT_EQ(MenuOf("prog.s19"), (Labels{"Open file", "Load to TAVRO processor simulator"}));

    const auto rootMenu = Tree()->ContextMenuFor(Tree()->GetRootItem());
    ASSERT_TRUE(rootMenu.has_value());
    ASSERT_EQ(rootMenu->size(), 1u);
    EXPECT_STREQ(rootMenu->front().label, "Refresh list");
    EXPECT_FALSE(Tree()->ContextMenuFor(Tree()->Groups()[0]).has_value());
}

TEST_F(FileTreeTest, DoubleClickRoutesEachKindToItsTool) {
    Write("prog.stavro", "        NOP\n");
    Write("prog.lst", "listing\n");
    Write("prog.qmem", "#setmemory 40 = 5A\n");
    Write("prog.qcs", "%LDA\t=I20*Q4\n");
    WriteLoadFile("prog.s19");
    WriteLoadFile("UPPER.S19");
    Write("notes.txt", "\n");
    Tree()->UpdateFileList();
    Tree()->ExpandAll();

    DoubleClickFile("prog.lst");
    EXPECT_NE(PageOf("prog.lst"), nullptr);
    DoubleClickFile("notes.txt");
    // A file from Other files opens no editor page on a double-click, while a listfile does.
    EXPECT_EQ(PageOf("notes.txt"), nullptr);

    DoubleClickFile("prog.s19");
    ASSERT_NE(frame->ComputerWindow(), nullptr);
    EXPECT_EQ(frame->ComputerWindow()->m_loadedFile.GetFullPath(), Path("prog.s19"));
    // 0x86 is the first data byte of the S1 record at address 0x30.
    EXPECT_EQ(tavro.mainmem.cont[0x30], 0x86);
    tavroProcessor* computer = frame->ComputerWindow();
    DoubleClickFile("UPPER.S19");  // listed under other files, loaded all the same
    // A second load file reuses the open simulator window rather than opening another one.
    EXPECT_EQ(frame->ComputerWindow(), computer);
    EXPECT_EQ(computer->m_loadedFile.GetFullPath(), Path("UPPER.S19"));

    DoubleClickFile("prog.qmem");
    ASSERT_NE(frame->DatapathWindow(), nullptr);
    // The byte comes from the "#setmemory 40 = 5A" line of prog.qmem.
    EXPECT_EQ(tavrodp.mainmem.cont[0x40], 0x5A);
    DoubleClickFile("prog.qcs");
    ASSERT_NE(frame->InstructionBuilder(), nullptr);
    EXPECT_TRUE(StoreHasLdaAt20());
}

TEST_F(FileTreeTest, ContextMenuCommandsOpenLoadAndDebug) {
    Write("prog.stavro", "        NOP\n");
    Write("prog.qmem", "#setmemory 40 = 5A\n");
    Write("prog.qcs", "%LDA\t=I20*Q4\n");
    WriteLoadFile("prog.s19");
    Tree()->UpdateFileList();

    Command("prog.stavro", ID_OPEN_SELECTED_FILE);
    EXPECT_NE(PageOf("prog.stavro"), nullptr);

    // Load needs the open window; Debug opens it first.
    Command("prog.s19", ID_LOAD_SELECTED_FILE);
    // Load with no simulator window open does nothing and opens no window, as the checks here
    // show.
    EXPECT_EQ(frame->ComputerWindow(), nullptr);
    Command("prog.s19", ID_DEBUG_SELECTED_FILE);
    ASSERT_NE(frame->ComputerWindow(), nullptr);
    EXPECT_EQ(frame->ComputerWindow()->m_loadedFile.GetFullPath(), Path("prog.s19"));
    // Clearing the name makes the next check prove that Load sets it itself, rather than passing
    // on what Debug left behind.
    frame->ComputerWindow()->m_loadedFile.Clear();
    Command("prog.s19", ID_LOAD_SELECTED_FILE);
    EXPECT_EQ(frame->ComputerWindow()->m_loadedFile.GetFullPath(), Path("prog.s19"));

    tavrodp.mainmem.cont[0x40] = 0;
    Command("prog.qmem", ID_LOAD_SELECTED_MEMORY_FILE);
    EXPECT_EQ(frame->DatapathWindow(), nullptr);
    EXPECT_EQ(tavrodp.mainmem.cont[0x40], 0);
    Command("prog.qmem", ID_DEBUG_SELECTED_MEMORY_FILE);
    ASSERT_NE(frame->DatapathWindow(), nullptr);
    EXPECT_EQ(tavrodp.mainmem.cont[0x40], 0x5A);
    tavrodp.mainmem.cont[0x40] = 0;
    Command("prog.qmem", ID_LOAD_SELECTED_MEMORY_FILE);
    EXPECT_EQ(tavrodp.mainmem.cont[0x40], 0x5A);

    // clearControl empties the control store, so StoreHasLdaAt20 can only turn true through the
    // Debug command.
    clearControl();
    Command("prog.qcs", ID_LOAD_SELECTED_CONTROL_STORE_FILE);
    EXPECT_EQ(frame->InstructionBuilder(), nullptr);
    EXPECT_FALSE(StoreHasLdaAt20());
    Command("prog.qcs", ID_DEBUG_SELECTED_CONTROL_STORE_FILE);
    ASSERT_NE(frame->InstructionBuilder(), nullptr);
    EXPECT_TRUE(StoreHasLdaAt20());
    // A file-tree load does not make the file the builder's own.
    EXPECT_FALSE(frame->InstructionBuilder()->CurrentFile().IsOk());
}

TEST_F(FileTreeTest, DirectoryTreeSetsTheWorkingDirectory) {
    ASSERT_TRUE(wxMkdir(Path("lab 1")));
    ASSERT_TRUE(wxMkdir(Path("lab 2")));
    Write("lab 1/one.stavro", "\n");
    Write("lab 2/two.lst", "\n");
    DirectoryTreeCtrl* dirs = frame->m_dirTree;
    // The directory tree starts at the workspace directory that the fixture runs in.
    EXPECT_EQ(dirs->GetPath(), dir);
    // Without the rebuild, the two directories made after startup would have no nodes for SetPath
    // to select.
    dirs->ReCreateTree();  // as the file commands do; it shows the new directories

    dirs->SetPath(Path("lab 1"));
    wxCommandEvent set(wxEVT_MENU, ID_SET_WORKING_DIRECTORY);
    // The menu command is what moves the process directory, the file tree's directory and the
    // default path all together.
    dirs->GetEventHandler()->ProcessEvent(set);
    EXPECT_EQ(wxGetCwd(), Path("lab 1"));
    EXPECT_EQ(Tree()->m_directory, Path("lab 1"));
    EXPECT_EQ(GroupLabels(0), Labels{"one.stavro"});
    EXPECT_EQ(dirs->GetDefaultPath(), Path("lab 1"));

    // Activating a directory (double-click, Return) does the same.
    dirs->SetPath(Path("lab 2"));
    // The event names the node that SetPath just selected, as a real activation of that node
    // would.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, dirs->GetTreeCtrl(), dirs->GetTreeCtrl()->GetSelection());
    dirs->GetTreeCtrl()->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(wxGetCwd(), Path("lab 2"));
    // lab 2 holds no assembler source, so group 0 empties out while its listfile shows up in group
    // 4.
    EXPECT_EQ(GroupLabels(0), Labels{});
    EXPECT_EQ(GroupLabels(4), Labels{"two.lst"});

    // The file commands rebuild the tree at the chosen directory.
    dirs->ReCreateTree();
    // The rebuild lands on lab 2, so activating a directory must also have set it as the default
    // path.
    EXPECT_EQ(dirs->GetPath(), Path("lab 2"));
}
