#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "hwqlib/hwqlib.h"

namespace {

TEST(Paths, NamesAndExtensions) {
    EXPECT_STREQ(FilenameFromPath("/a/b/c.stavro"), "c.stavro");
    EXPECT_STREQ(FilenameFromPath("c.stavro"), "c.stavro");
    // A backslash is an ordinary file-name character here.
    EXPECT_STREQ(FilenameFromPath("dir\\c.stavro"), "dir\\c.stavro");
    EXPECT_EQ(StringHasPath("abc"), nullptr);

    std::string n = "a.b.stavro";
    RemoveExtension(n);
    EXPECT_EQ(n, "a.b");
    n = ".hidden";
    RemoveExtension(n);
    EXPECT_EQ(n, ".hidden");

    EXPECT_EQ(PathFromPathName("/w/sub/a.stavro"), "/w/sub");
    EXPECT_EQ(PathFromPathName("/a.stavro"), "/");
    EXPECT_EQ(PathFromPathName("mornasm"), "");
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
    for (const auto& c : cases) EXPECT_EQ(PathCanonicalizeA(winfilename(c.in)), c.out) << c.in;
    EXPECT_EQ(winfilename("//dir//f"), "/dir/f");
    EXPECT_TRUE(PathHasRoot("/x"));
    EXPECT_FALSE(PathHasRoot("x/y"));
    EXPECT_FALSE(PathHasRoot("C:/x"));
}

TEST(Paths, AbsoluteFromWorkingDirectory) {
    EXPECT_EQ(makePathAbsoluteUX("sub/../a.stavro", "/w"), "/w/a.stavro");
    EXPECT_EQ(makePathAbsoluteUX("/r//x.stavro", "/w"), "/r/x.stavro");
    EXPECT_EQ(makePathAbsoluteUX("a.stavro", ""), "a.stavro");
}

// The working directory is not limited to a fixed buffer.
TEST(Paths, LongWorkingDirectory) {
    std::string start = getMyDirectory();
    ASSERT_FALSE(start.empty());
    char tmpl[] = "/tmp/hwqlib-cwd-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string deep = tmpl;
    ASSERT_EQ(chdir(tmpl), 0);
    std::string part(100, 'd');
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(mkdir(part.c_str(), 0700), 0);
        ASSERT_EQ(chdir(part.c_str()), 0);
        deep += "/" + part;
    }
    EXPECT_EQ(getMyDirectory(), deep);
    EXPECT_EQ(makePathAbsoluteUX("x.stavro"), deep + "/x.stavro");
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(chdir(".."), 0);
        rmdir(part.c_str());
    }
    ASSERT_EQ(chdir(start.c_str()), 0);
    rmdir(tmpl);
}

}  // namespace
