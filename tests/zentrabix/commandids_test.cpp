// The command numbers of the main window and of the windows inside it, read
// from the running program: what each window's menus, bars and pop-ups offer
// and what it binds.  A menu command that such a window does not take goes
// on up to the main window, so each inner window keeps to numbers of its
// own, apart from the main window's, and its pop-up offers exactly what it
// binds.  Windows side by side never see each other's commands and may share
// numbers (the exercise and toolbox pages do).  The task tree and the editor
// pages carry the main window's own commands and so have no set here.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/aui.h>

#include "exercises/pages/dpcanvas.h"
#include "terminal/ux64terminal.h"
#include "tests/support/menucommands.h"
#include "tests/zentrabix/harness/harness.h"
#include "toolbox/tavrotoolbox.h"
#include "toolbox/tavrotoolboxcanvas.h"
#include "zentrabix/commandids.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"

using zxtest::CommandsOffered;
using zxtest::MainWindowTest;
using zxtest::MenuCommandsTakenBy;

namespace {

std::set<int> AsSet(const std::vector<int>& ids) { return std::set<int>(ids.begin(), ids.end()); }

void Append(std::vector<int>& to, const std::vector<int>& ids) { to.insert(to.end(), ids.begin(), ids.end()); }

// The commands of a pop-up, which owns nothing once read.
std::vector<int> Offered(wxMenu* menu) {
    const std::unique_ptr<wxMenu> owned(menu);
    return CommandsOffered(*menu);
}

// Every item the file tree's context menu can hold, one id per label.
std::vector<int> FileTreeOffers() {
    using zx::TreeItemKind;
    std::set<int> ids;
    for (TreeItemKind kind : {TreeItemKind::None, TreeItemKind::Root, TreeItemKind::Group, TreeItemKind::File})
        for (const char* name : {"p.stavro", "p.qmem", "p.qcs", "p.s19", "p.lst", "readme"})
            for (bool inEditor : {false, true})
                for (int open = 0; open < 8; ++open) {
                    const zx::ToolWindows tools{(open & 1) != 0, (open & 2) != 0, (open & 4) != 0};
                    if (const auto entries = zx::FileTreeMenu(kind, name, inEditor, tools)) {
                        const std::vector<int> menu = Offered(FileTreeCntrl::NewContextMenu(*entries));
                        EXPECT_EQ(AsSet(menu).size(), menu.size()) << name << ": two items share a number";
                        ids.insert(menu.begin(), menu.end());
                    }
                }
    return std::vector<int>(ids.begin(), ids.end());
}

// The page of the editor area that a task command opens.
template <class Page>
Page* OpenPage(ZentrabixFrame* frame, int command) {
    frame->ProcessMenuCommand(command);
    wxWindow* page = frame->m_editorNotebook->GetCurrentPage();
    if (auto* p = dynamic_cast<Page*>(page)) return p;
    for (wxWindow* child : page ? page->GetChildren() : wxWindowList())
        if (auto* p = dynamic_cast<Page*>(child)) return p;
    return nullptr;
}

const int kDatapathPages[] = {ID_DATAPATH_WITH_ALU, ID_DATAPATH_WITH_ALU_AND_MEMORY,
                              ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY};

// A window inside the main window: what it takes, and what its pop-ups
// offer (none for a window without one).
struct Inner {
    std::string window;
    std::vector<int> taken;
    std::vector<int> offered;
    bool hasPopup;
};

std::vector<Inner> InnerWindows(ZentrabixFrame* frame) {
    std::vector<Inner> inner;
    inner.push_back({"file tree", MenuCommandsTakenBy(*frame->m_fileTree), FileTreeOffers(), true});
    inner.push_back(
        {"directory tree", MenuCommandsTakenBy(*frame->m_dirTree), Offered(DirectoryTreeCtrl::NewContextMenu()), true});
    if (auto* page = OpenPage<TavroToolbox>(frame, ID_TAVRO_TOOLBOX)) {
        // The pop-up on a component reaches the canvas first, then the page.
        std::vector<int> taken = MenuCommandsTakenBy(*page);
        Append(taken, MenuCommandsTakenBy(*page->m_canvas));
        std::vector<int> offered = Offered(page->BuildCatalogue());
        Append(offered, Offered(page->m_canvas->BuildComponentMenu()));
        inner.push_back({"toolbox page", taken, offered, true});
        // Its button bar hands its commands to the page directly.
        inner.push_back({"toolbox page's bar", TavroToolbox::ButtonCommands(), {}, false});
    } else {
        ADD_FAILURE() << "no toolbox page";
    }
    for (int command : kDatapathPages) {
        auto* canvas = OpenPage<DatapathCanvas>(frame, command);
        if (!canvas) {
            ADD_FAILURE() << "no datapath page for " << command;
            continue;
        }
        std::vector<int> taken = MenuCommandsTakenBy(*canvas);
        Append(taken, MenuCommandsTakenBy(*canvas->GetParent()));
        inner.push_back({"exercise page " + std::to_string(command), taken, Offered(newControlMenu()), true});
    }
    // Its pop-up follows the connection: tests/terminal checks it.
    inner.push_back({"Console page", MenuCommandsTakenBy(*frame->m_terminal), {}, false});
    return inner;
}

// The commands of the main window's menus.
std::vector<int> MainMenuCommands(ZentrabixFrame* frame) {
    std::vector<int> ids;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) Append(ids, CommandsOffered(*bar->GetMenu(m)));
    return ids;
}

}  // namespace

TEST_F(MainWindowTest, EachWindowInsideTheMainWindowHasNumbersOfItsOwn) {
    const std::vector<int> menus = MainMenuCommands(frame);
    ASSERT_FALSE(menus.empty());
    std::set<int> mainIds = AsSet(menus);
    EXPECT_EQ(mainIds.size(), menus.size()) << "two commands of the main window share a number";
    // Its tool bar and what it binds beyond its menus are its too.
    for (size_t t = 0; t < frame->m_toolBar->GetToolCount(); ++t)
        mainIds.insert(frame->m_toolBar->FindToolByIndex(int(t))->GetId());
    for (int id : MenuCommandsTakenBy(*frame)) mainIds.insert(id);
    for (const Inner& w : InnerWindows(frame)) {
        EXPECT_FALSE(w.taken.empty()) << w.window;
        for (int id : AsSet(w.taken))
            EXPECT_EQ(mainIds.count(id), 0u) << w.window << ": " << id << " is a main window command too";
    }
}

// An item nobody in the window takes would rise to the main window; a
// binding nothing offers is left over.  Each is named by its number: the
// toolbox page's sets are too long for a failure to show them whole.
TEST_F(MainWindowTest, EachPopupInsideTheMainWindowOffersExactlyWhatItsWindowBinds) {
    for (const Inner& w : InnerWindows(frame)) {
        if (!w.hasPopup) continue;
        const std::set<int> offered = AsSet(w.offered), taken = AsSet(w.taken);
        for (int id : offered)
            EXPECT_EQ(taken.count(id), 1u) << w.window << ": its pop-up offers " << id << ", which it does not bind";
        for (int id : taken)
            EXPECT_EQ(offered.count(id), 1u) << w.window << ": it binds " << id << ", which its pop-up does not offer";
        EXPECT_EQ(offered.size(), w.offered.size()) << w.window << ": two items share a number";
    }
}
