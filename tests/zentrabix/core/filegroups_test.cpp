/*
 * Checks how a folder's file names are sorted into groups by extension, how a folder is listed,
 * and what a double-click or a context menu offers for a file-tree item, given its kind, its file
 * name, whether the file is open and which tool windows are open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/scratchfolder.h"
#include "zentrabix/core/filegroups.h"

namespace {

using zx::FileGroups;

// The names mix the case of each extension and add tilde backups, a tilde inside a name, a lone
// trailing tilde and a name with no extension.
const std::vector<std::string> kFixtureNames = {"prog.stavro",    "B.STAVRO", "a.qmem", "c.QCS",    "x.s19",
                                                "X.S19",          "y.lst",    "Y.LST",  "a~b.txt",  "notes~",
                                                "prog.stavro~~~", "readme",   "z.s19~", "m.Stavro", "PROG.stavro"};

TEST(FileGroups, NamesGoToTheirGroupsSorted) {
    const FileGroups g = zx::GroupFileNames(kFixtureNames);
    using V = std::vector<std::string>;
    // Sorting is by byte, so upper-case names come first; .stavro and .qcs match in any case,
    // while X.S19 and Y.LST fall to the last group, unlike lower-case .s19 and .lst.
    EXPECT_EQ(g[0], (V{"B.STAVRO", "PROG.stavro", "m.Stavro", "prog.stavro"}));
    EXPECT_EQ(g[1], (V{"a.qmem"}));
    EXPECT_EQ(g[2], (V{"c.QCS"}));
    EXPECT_EQ(g[3], (V{"x.s19"}));
    EXPECT_EQ(g[4], (V{"y.lst"}));
    // Neither prog.stavro~~~ nor z.s19~ appears in any group, while notes~ and a~b.txt, which have
    // no known extension before the tilde, are kept here.
    EXPECT_EQ(g[5], (V{"X.S19", "Y.LST", "a~b.txt", "notes~", "readme"}));
}

TEST(FileGroups, ABackupCopyIsNotListed) { EXPECT_FALSE(zx::ClassifyFileName("prog.stavro~~~").has_value()); }

TEST(FileGroups, ListingSkipsDirectoriesAndHiddenFiles) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("zx-files-");
    const fs::path& dir = scratch.dir;
    for (const char* n : {"prog.stavro", ".hidden", "x.s19"}) std::ofstream(dir / n) << "x";
    fs::create_directory(dir / "sub.stavro");
    fs::create_symlink(dir / "prog.stavro", dir / "link.stavro");
    fs::create_symlink(dir / "gone", dir / "broken.stavro");

    auto names = zx::ListPlainFiles(dir.string());
    ASSERT_TRUE(names.has_value());
    // Sorted first, because the listing follows the directory's own order, which is not fixed.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"link.stavro", "prog.stavro", "x.s19"}));
    // A missing folder gives no value rather than an empty list.
    EXPECT_FALSE(zx::ListPlainFiles((dir / "missing").string()).has_value());
}

// Unlike grouping, routing reads extensions in any case: PROG.S19 and p.LST still get their
// actions.
TEST(FileGroups, DoubleClickRoutesByExtension) {
    using zx::FileAction;
    using zx::TreeItemKind;
    struct Case {
        TreeItemKind kind;
        const char* name;
        bool open;
        FileAction action;
    } cases[] = {
        {TreeItemKind::Root, "", false, FileAction::Refresh},
        {TreeItemKind::Group, "", false, FileAction::Nothing},
        {TreeItemKind::None, "", false, FileAction::Nothing},
        {TreeItemKind::File, "p.stavro", false, FileAction::Open},
        {TreeItemKind::File, "P.STAVRO", true, FileAction::Assemble},
        {TreeItemKind::File, "p.LST", false, FileAction::Open},
        {TreeItemKind::File, "PROG.S19", false, FileAction::LoadComputer},
        {TreeItemKind::File, "p.qmem", true, FileAction::LoadDatapath},
        {TreeItemKind::File, "p.Qcs", false, FileAction::LoadBuilder},
        {TreeItemKind::File, "readme", false, FileAction::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(zx::DoubleClickAction(c.kind, c.name, c.open), c.action) << c.name;
}

// Returns the ids of FileTreeMenu's entries in order, or just -1 when there is no menu, so that no
// menu and an empty menu (readme) differ.
std::vector<int> MenuIds(zx::TreeItemKind kind, const char* name, bool open, zx::ToolWindows t = {}) {
    std::vector<int> ids;
    if (const auto menu = zx::FileTreeMenu(kind, name, open, t))
        for (const zx::MenuEntry& e : *menu) ids.push_back(e.id);
    else
        ids.push_back(-1);  // no menu at all
    return ids;
}

TEST(FileGroups, ContextMenuPerKindOfFile) {
    using zx::TreeItemKind;
    using V = std::vector<int>;
    // Opening all three tool windows swaps the id offered for .s19, .qmem and .qcs files, as the
    // paired lines below show.
    const zx::ToolWindows allOpen{true, true, true};
    EXPECT_EQ(MenuIds(TreeItemKind::Root, "", false), (V{23396}));
    EXPECT_EQ(MenuIds(TreeItemKind::Group, "", false), (V{-1}));
    EXPECT_EQ(MenuIds(TreeItemKind::None, "", false), (V{-1}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.stavro", false), (V{23397, 23398}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.stavro", true), (V{23398}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.lst", false), (V{23397}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "readme", true), (V{}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "P.S19", false), (V{23397, 23402}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.s19", true, allOpen), (V{23399}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.qmem", true), (V{23403}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.qmem", true, allOpen), (V{23400}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.qcs", true), (V{23404}));
    EXPECT_EQ(MenuIds(TreeItemKind::File, "p.qcs", true, allOpen), (V{23401}));
}

}  // namespace
