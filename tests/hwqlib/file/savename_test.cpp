#include "hwqlib/file/savename.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

// The name a save dialog gave, the extension the tool adds, the files that
// are there: what is written, and whether the user is asked first.
TEST(SaveName, ExtensionAddedAndTheQuestionOnlyForAFileTheDialogDidNotSee) {
    const struct {
        const char* why;
        std::string chosen, extension;
        std::set<std::string> existing;
        std::string path;
        bool ask;
    } cases[] = {
        {"no extension: added", "/w/run", "vq2", {}, "/w/run.vq2", false},
        {"the added name is taken", "/w/run", "vq2", {"/w/run.vq2"}, "/w/run.vq2", true},
        {"only the typed name is taken", "/w/run", "vq2", {"/w/run"}, "/w/run.vq2", false},
        {"the dialog asked about this one", "/w/run.vq2", "vq2", {"/w/run.vq2"}, "/w/run.vq2", false},
        {"another extension is kept", "/w/run.txt", "vq2", {"/w/run.txt"}, "/w/run.txt", false},
        {"a bare dot is an extension", "/w/run.", "tb", {}, "/w/run.", false},
        {"a dot in a folder is none", "/w/a.b/run", "tb", {"/w/a.b/run.tb"}, "/w/a.b/run.tb", true},
        {"a leading dot is none", "/w/.hidden", "tb", {"/w/.hidden.tb"}, "/w/.hidden.tb", true},
        // A Latin-1 "\u00FCbung": \374 is its first byte.
        {"bytes that are no UTF-8", "/w/\374bung", "vq2", {"/w/\374bung.vq2"}, "/w/\374bung.vq2", true},
        {"no extension to add", "/w/notes", "", {"/w/notes"}, "/w/notes", false},
        {"no file name", "/w/", "tb", {"/w/.tb"}, "/w/", false},
        {"nothing chosen", "", "tb", {".tb"}, "", false},
    };
    for (const auto& c : cases) {
        const SavePlan plan =
            PlanSave(c.chosen, c.extension, [&](const std::string& p) { return c.existing.count(p) > 0; });
        EXPECT_EQ(plan.path, c.path) << c.why;
        EXPECT_EQ(plan.askFirst, c.ask) << c.why;
    }
}

// A file written beside the chosen one (an export's other half).
TEST(SaveName, AFileBesideTheChosenOneIsAskedAboutWhenItIsThere) {
    const std::set<std::string> existing = {"/w/cu.c", "/w/cu.h"};
    auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
    EXPECT_TRUE(PlanSaveOf("/w/cu.h", "/w/cu.c", exists).askFirst);
    EXPECT_FALSE(PlanSaveOf("/w/cu.h", "/w/cu.h", exists).askFirst);
    EXPECT_FALSE(PlanSaveOf("/w/cu", "/w/cu.c", [](const std::string&) { return false; }).askFirst);
}

// Only a file whose text a save replaces is asked about; a folder or a
// dangling link is refused by the save itself.
TEST(SaveName, RegularFileExistsFollowsLinksToFilesOnly) {
    const ScratchFolder scratch("zxsavename");
    const fs::path& dir = scratch.dir;
    std::ofstream(dir / "file") << "kept";
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_symlink(dir / "gone", dir / "dangling");
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {(dir / "file").string(), true},      {(dir / "link").string(), true},     {(dir / "folder").string(), false},
        {(dir / "dangling").string(), false}, {(dir / "missing").string(), false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RegularFileExists(c.path), c.exists) << c.path;
}

}  // namespace
