/*
 * Exercises the hwqlib path helpers. They split a file name from its folder, find and remove an
 * extension, canonicalize a path, make it absolute against a working folder, and read the current
 * directory. The last test builds a directory deeper than a few hundred bytes and returns to the
 * start directory afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "hwqlib/hwqlib.h"
#include "tests/support/scratchfolder.h"

namespace {

TEST(Paths, NamesAndExtensions) {
    EXPECT_STREQ(FilenameFromPath("/a/b/c.stavro"), "c.stavro");
    EXPECT_STREQ(FilenameFromPath("c.stavro"), "c.stavro");
    // A backslash is an ordinary file-name character here.
    EXPECT_STREQ(FilenameFromPath("dir\\c.stavro"), "dir\\c.stavro");
    // A name with no slash has no path part, and the result is nullptr.
    EXPECT_EQ(StringHasPath("abc"), nullptr);

    // The last component is dropped together with its slash. A file at the root keeps "/", and a
    // bare name gives an empty string.
    EXPECT_EQ(PathFromPathName("/w/sub/a.stavro"), "/w/sub");
    EXPECT_EQ(PathFromPathName("/a.stavro"), "/");
    EXPECT_EQ(PathFromPathName("mornasm"), "");
}

// The one extension rule of every caller: the loaders, the file tree, the
// assembler's output names and the save.
TEST(Paths, ExtensionOfTheFileNameAfterItsLastDot) {
    // A dot that begins the file name is no extension dot (".profile", "/w/.hidden"), but a later
    // dot is ("/w/.b.qcs" gives "qcs"). A dot in a folder name never counts, a trailing dot gives
    // an empty extension, and everything after the last dot is the extension, "~~~" included.
    const struct {
        const char* path;
        bool has;
        const char* extension;
        const char* without;  // RemoveExtension
    } cases[] = {
        {"prog.stavro", true, "stavro", "prog"},
        {"a.b.stavro", true, "stavro", "a.b"},
        {"/w/sub/prog.S19", true, "S19", "/w/sub/prog"},
        {"x.", true, "", "x"},
        {"readme", false, "", "readme"},
        {"notes~", false, "", "notes~"},
        {"prog.stavro~~~", true, "stavro~~~", "prog"},
        {".profile", false, "", ".profile"},
        {".qcs", false, "", ".qcs"},
        {"/w/.hidden", false, "", "/w/.hidden"},
        {"/w/.b.qcs", true, "qcs", "/w/.b"},
        {"dir.d/notes", false, "", "dir.d/notes"},
        {"dir.d/", false, "", "dir.d/"},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        // ExtensionDot returns the position of the dot, or npos when the name has no extension.
        EXPECT_EQ(ExtensionDot(c.path) != std::string::npos, c.has) << c.path;
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
        std::string n = c.path;
        RemoveExtension(n);
        EXPECT_EQ(n, c.without) << c.path;
    }
    // Case is ignored, for ASCII letters alone; the whole extension counts.
    EXPECT_TRUE(ExtensionIs("/w/A.QcS", "qcs"));
    EXPECT_TRUE(ExtensionIs("x.", ""));
    // The whole extension must match, so a trailing "~" or a shorter extension fails.
    EXPECT_FALSE(ExtensionIs("a.qcs~", "qcs"));
    EXPECT_FALSE(ExtensionIs("a.qc", "qcs"));
    EXPECT_FALSE(ExtensionIs(".qcs", "qcs"));
    // Bytes outside ASCII are compared exactly, so these differing sequences do not match.
    EXPECT_FALSE(ExtensionIs("a.q\xC3\x87s", "q\xC3\xA7s"));
}

TEST(Paths, Canonical) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"//dir//f", "/dir/f"}, {"/w/sub/../a.stavro", "/w/a.stavro"},
        {"/w/./a", "/w/a"},     {"/../a", "/a"},
        {"/a/b/../../..", "/"}, {"a/../../b", "../b"},
        {"a\\b/../c", "c"},
    };
    // Each input passes through winfilename first, which is how the backslash in "a\b/../c" ends
    // up as a separator. A ".." above the root is dropped ("/../a" gives "/a"), but in a relative
    // path it is kept ("a/../../b" gives "../b").
    for (const auto& c : cases) EXPECT_EQ(PathCanonicalizeA(winfilename(c.in)), c.out) << c.in;
    EXPECT_EQ(winfilename("//dir//f"), "/dir/f");
    EXPECT_TRUE(PathHasRoot("/x"));
    EXPECT_FALSE(PathHasRoot("x/y"));
    // A drive-letter path does not count as rooted here.
    EXPECT_FALSE(PathHasRoot("C:/x"));
}

TEST(Paths, AbsoluteFromWorkingDirectory) {
    // A relative path is joined to the folder and canonicalized, and an absolute one is only
    // canonicalized. With an empty folder, a relative path comes back unchanged.
    EXPECT_EQ(makePathAbsoluteUX("sub/../a.stavro", "/w"), "/w/a.stavro");
    EXPECT_EQ(makePathAbsoluteUX("/r//x.stavro", "/w"), "/r/x.stavro");
    EXPECT_EQ(makePathAbsoluteUX("a.stavro", ""), "a.stavro");
}

// The working directory is not limited to a fixed buffer.
TEST(Paths, LongWorkingDirectory) {
    // The start directory is kept so the test can chdir back to it at the end.
    std::string start = getMyDirectory();
    ASSERT_FALSE(start.empty());
    const ScratchFolder scratch("hwqlib-cwd-");
    std::string deep = scratch.dir.string();
    ASSERT_EQ(chdir(deep.c_str()), 0);
    std::string part(100, 'd');
    // Six nested folders of 100 bytes each add over 600 bytes below the scratch folder.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(mkdir(part.c_str(), 0700), 0);
        ASSERT_EQ(chdir(part.c_str()), 0);
        deep += "/" + part;
    }
    EXPECT_EQ(getMyDirectory(), deep);
    // The one-argument form resolves against the current directory.
    EXPECT_EQ(makePathAbsoluteUX("x.stavro"), deep + "/x.stavro");
    // Climbing out and removing the innermost folder first empties the tree, so the scratch folder
    // can then be removed.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(chdir(".."), 0);
        rmdir(part.c_str());
    }
    ASSERT_EQ(chdir(start.c_str()), 0);
}

}  // namespace
