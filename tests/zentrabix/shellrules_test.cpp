// Rules of the shell that need no window.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/event.h>

#include "appface/workarea.h"
#include "exercises/pages/dpcanvas.h"
#include "toolbox/core/catalogue.h"
#include "toolbox/tavrotoolbox.h"
#include "zentrabix/commandids.h"
#include "zentrabix/core/filegroups.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/menutable.h"
#include "zentrabix/tooltable.h"
#include "zentrabix/toolsizes.h"
#include "zentrabix/zentrabixapp.h"

TEST(InstalledMenuLabel, DropsOnlyTheKeysGtkMustNotBind) {
    struct Case {
        const char* label;
        const char* installed;
    } cases[] = {
        {"&Delete\tDel", "&Delete"},
        {"&Indent increase\tTab", "&Indent increase"},
        {"I&ndent reduce\tBksp", "I&ndent reduce"},
        {"&Undo\tCtrl+Z", "&Undo\tCtrl+Z"},
        {"Save all\tAlt+S", "Save all\tAlt+S"},
        {"Close All", "Close All"},
        {"Cut\tCtrl+Del", "Cut\tCtrl+Del"},  // only the bare key is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(installedMenuLabel(c.label), c.installed) << c.label;
}

TEST(ToolWindowSize, GtkMetricsOfMinusOneCountAsZero) {
    const SysMetrics m = clampedMetrics(-1, -1, -1, -1);
    EXPECT_EQ(m.borderX, 0);
    EXPECT_EQ(m.borderY, 0);
    EXPECT_EQ(m.captionY, 0);
    EXPECT_EQ(m.menuY, 0);
    const PixelSize s = toolOuterSize({870, 600}, m);
    EXPECT_EQ(s.width, 870);
    EXPECT_EQ(s.height, 600);
}

TEST(ToolWindowSize, OuterSizeAddsBordersCaptionAndMenu) {
    const SysMetrics m = clampedMetrics(1, 2, 20, 25);  // borders are four times the metric
    EXPECT_EQ(m.borderX, 4);
    EXPECT_EQ(m.borderY, 8);
    const PixelSize s = toolOuterSize({970, 300}, m);
    EXPECT_EQ(s.width, 970 + 2 * 4);
    EXPECT_EQ(s.height, 300 + 20 + 2 * 8 + 25);
}

// Where a tool window opens, in a work area of 1600 x 970 below a 30-pixel
// panel: kept where it is inside, moved in where it sticks out, cut where
// it is larger.
TEST(ToolWindowPlace, InsideTheWorkArea) {
    const wxRect area(0, 30, 1600, 970);
    struct Case {
        const char* what;
        wxRect window, expected;
    } const cases[] = {
        {"inside", {100, 100, 872, 646}, {100, 100, 872, 646}},
        {"under the panel", {0, 0, 872, 646}, {0, 30, 872, 646}},
        {"off the bottom", {0, 500, 972, 646}, {0, 354, 972, 646}},
        {"off the right", {900, 40, 872, 646}, {728, 40, 872, 646}},
        {"left of the screen", {-50, 40, 400, 300}, {0, 40, 400, 300}},
        {"too high", {10, 40, 872, 1200}, {10, 30, 872, 970}},
        {"too large", {10, 40, 2000, 1200}, {0, 30, 1600, 970}},
    };
    for (const Case& c : cases) EXPECT_EQ(RectInArea(c.window, area), c.expected) << c.what;
}

TEST(StartupDirectory, OnlyASingleArgumentCounts) {
    wxArrayString none, one, two;
    none.push_back("zentrabix");
    one.push_back("zentrabix");
    one.push_back("/tmp/work");
    two = one;
    two.push_back("/tmp/other");
    EXPECT_EQ(StartupDirectoryArgument(1, none), "");
    EXPECT_EQ(StartupDirectoryArgument(2, one), "/tmp/work");
    EXPECT_EQ(StartupDirectoryArgument(3, two), "");
}

// The command sets of the windows inside the main window.  A menu command
// that such a window does not take goes on up to the main window, so each
// set must keep to numbers of its own, apart from the main window's; within
// a set, each command has its number.  Windows side by side never see each
// other's commands and may share numbers (the exercise and toolbox pages
// do).  The task tree and the editor pages carry the main window's own
// commands and so have no set here; nor has the Console page, whose
// commands the toolkit numbers by name, negative, where no fixed number
// lies.  Each set is read from what its window builds its menus and buttons
// from, or from its event table, so that a number changed in a header
// shows whatever it is.
struct CommandSet {
    const char* window;
    std::vector<int> ids;  // one per command
};

// The menu commands that a window's static event table binds, one per entry.
template <class Window>
std::vector<int> MenuCommandsBoundBy() {
    struct Table : Window {
        static const wxEventTable& Get() { return Window::sm_eventTable; }
    };
    std::vector<int> ids;
    for (const wxEventTableEntry* e = Table::Get().entries; e->m_fn; ++e)
        if (e->m_eventType == wxEVT_MENU && e->m_id != wxID_ANY) ids.push_back(e->m_id);
    return ids;
}

std::vector<int> MainWindowCommands() {
    std::vector<int> ids;
    for (std::size_t m = 0; m < mainMenuCount(); ++m)
        for (std::size_t i = 0; i < mainMenus()[m].count; ++i)
            if (mainMenus()[m].entries[i].id != 0) ids.push_back(mainMenus()[m].entries[i].id);
    for (std::size_t r = 0; r < toolRowCount(); ++r) ids.push_back(toolRows()[r].commandId);
    return ids;
}

// Every item the file tree's context menu can hold, one id per label.
std::vector<int> FileTreeMenuCommands() {
    using zx::TreeItemKind;
    std::map<std::string, int> byLabel;
    for (TreeItemKind kind : {TreeItemKind::None, TreeItemKind::Root, TreeItemKind::Group, TreeItemKind::File})
        for (const char* name : {"p.stavro", "p.qmem", "p.qcs", "p.s19", "p.lst", "readme"})
            for (bool inEditor : {false, true})
                for (int open = 0; open < 8; ++open) {
                    const zx::ToolWindows tools{(open & 1) != 0, (open & 2) != 0, (open & 4) != 0};
                    if (const auto menu = zx::FileTreeMenu(kind, name, inEditor, tools))
                        for (const zx::MenuEntry& e : *menu) byLabel.emplace(e.label, e.id);
                }
    std::vector<int> ids;
    for (const auto& [label, id] : byLabel) ids.push_back(id);
    return ids;
}

// The catalogue, the pop-up on a component and the button bar.
std::vector<int> ToolboxPageCommands() {
    std::vector<int> ids;
    for (const switchnet::CatalogueItem& item : switchnet::Catalogue()) ids.push_back(item.id);
    for (const switchnet::ComponentMenuItem& item : switchnet::ComponentMenu()) ids.push_back(item.id);
    for (int id : TavroToolbox::ButtonCommands()) ids.push_back(id);
    return ids;
}

std::vector<int> ExercisePageCommands() {
    std::vector<int> ids;
    for (const ControlMenuItem& item : kControlMenu) ids.push_back(item.id);
    return ids;
}

TEST(CommandIds, EachWindowInsideTheMainWindowHasNumbersOfItsOwn) {
    const CommandSet main{"main window", MainWindowCommands()};
    const CommandSet inside[] = {
        {"file tree", MenuCommandsBoundBy<FileTreeCntrl>()},
        {"directory tree", MenuCommandsBoundBy<DirectoryTreeCtrl>()},
        {"toolbox page", ToolboxPageCommands()},
        {"exercise page", ExercisePageCommands()},
    };
    ASSERT_FALSE(main.ids.empty());
    std::set<int> mainIds(main.ids.begin(), main.ids.end());
    EXPECT_EQ(mainIds.size(), main.ids.size()) << "two commands of the main window share a number";
    // What the main window binds beyond its menus is its too.
    for (int id : MenuCommandsBoundBy<ZentrabixFrame>()) mainIds.insert(id);
    for (const CommandSet& set : inside) {
        EXPECT_FALSE(set.ids.empty()) << set.window;
        std::set<int> seen;
        for (int id : set.ids) {
            EXPECT_TRUE(seen.insert(id).second) << set.window << ": two commands share " << id;
            EXPECT_EQ(mainIds.count(id), 0u) << set.window << ": " << id << " is a main window command too";
        }
    }
}

// The file tree's menu offers exactly the commands its event table binds:
// an item nobody takes would rise to the main window.
TEST(CommandIds, TheFileTreeBindsEveryItemItsMenuOffers) {
    const std::vector<int> offered = FileTreeMenuCommands(), bound = MenuCommandsBoundBy<FileTreeCntrl>();
    EXPECT_EQ(std::set<int>(offered.begin(), offered.end()), std::set<int>(bound.begin(), bound.end()));
}
