/*
 * Tests the character scanners in hwqlib. These are the broad isblanc test and the narrower
 * isAsciiSpace, the skip helpers, and the bounded copies that stop at a delimiter and return where
 * they stopped. The file also covers the line_divided check and the namecomparei name match.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "hwqlib/hwqlib.h"

namespace {

// Every byte whose signed value is at most 32 counts as blank: NUL, tab, space, and any byte with
// the high bit set, which is negative as a signed char.
TEST(Scanning, BlankIsASignedByteAtMost32) {
    EXPECT_TRUE(isblanc(' '));
    EXPECT_TRUE(isblanc('\t'));
    EXPECT_TRUE(isblanc('\0'));
    EXPECT_TRUE(isblanc(static_cast<char>(0xC3)));  // high bit: blank
    EXPECT_FALSE(isblanc('!'));
    EXPECT_FALSE(isblanc('~'));
    const char* s = "  \t abc def";
    EXPECT_STREQ(skipblanc(s), "abc def");
    EXPECT_STREQ(skipnonblanc(skipblanc(s)), " def");
    // A string of blanks alone gives a pointer to its terminating NUL.
    EXPECT_STREQ(skipblanc("   "), "");
}

// The blanks scanf skips, as the C locale's isspace has them; unlike
// isblanc, no other control byte and no byte with the high bit set.
TEST(Scanning, AsciiSpaceIsWhatScanfSkips) {
    // Passing c as an int from 0 to 255 keeps isspace within its defined range.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(isAsciiSpace(static_cast<char>(c)), std::isspace(c) != 0) << "byte " << c;
    // These bytes are blanks to isblanc but are not spaces.
    for (char c : {'\0', '\x01', '\x1f', static_cast<char>(0xA0), static_cast<char>(0xC3)}) {
        EXPECT_TRUE(isblanc(c)) << int(c);
        EXPECT_FALSE(isAsciiSpace(c)) << int(c);
    }
}

TEST(Scanning, CopiesStopAtTheirDelimiterAndFitTheBuffer) {
    char buf[8];
    EXPECT_STREQ(copyLabel(buf, sizeof buf, "LOOP: NOP"), ": NOP");
    EXPECT_STREQ(buf, "LOOP");
    // A label longer than the buffer is cut, never written past it.
    const char* rest = copyLabel(buf, sizeof buf, "ABCDEFGHIJKLMNOP rest");
    EXPECT_STREQ(buf, "ABCDEFG");
    EXPECT_STREQ(rest, " rest");

    EXPECT_STREQ(copyquotedopt(buf, sizeof buf, "\"a b\"tail"), "tail");
    EXPECT_STREQ(buf, "a b");
    // An unclosed quote copies up to the end, and the result points at the terminating NUL.
    EXPECT_STREQ(copyquotedopt(buf, sizeof buf, "\"open"), "");
    EXPECT_STREQ(buf, "open");
    EXPECT_STREQ(copyquotedopt(buf, sizeof buf, "word next"), " next");
    EXPECT_STREQ(buf, "word");

    EXPECT_STREQ(extracttoskip(buf, sizeof buf, "key=value", '='), "=value");
    EXPECT_STREQ(buf, "key");
    // The copy stops at the CR and returns the 2 bytes it copied.
    EXPECT_EQ(nlstrcpy(buf, sizeof buf, "ab\r\ncd"), 2u);
    EXPECT_STREQ(buf, "ab");

    char name[5];
    // The name stops at the dot.
    EXPECT_STREQ(extractsizedname(name, "a_1.b", 4), ".b");
    EXPECT_STREQ(name, "a_1");
    // With a limit of 4, the copy stops at the fifth character and returns a pointer there,
    // without skipping the rest of the word.
    EXPECT_STREQ(extractsizedname(name, "abcdefg", 4), "efg");
    EXPECT_STREQ(name, "abcd");
    EXPECT_STREQ(extractsizedtoblanc(name, "org $10", 4), " $10");
    EXPECT_STREQ(name, "org");
}

TEST(Scanning, LineDividedAndNameCompare) {
    // The result is true only when '+' is the last byte before the final newline.
    EXPECT_TRUE(line_divided("abc+\n"));
    EXPECT_TRUE(line_divided("+\n"));
    EXPECT_FALSE(line_divided("\n"));
    EXPECT_FALSE(line_divided("abc+"));
    EXPECT_FALSE(line_divided("abc+ \n"));

    // Case is ignored and '/' equals '\'. The first word must end exactly where the second string
    // does, at a blank or at the end.
    EXPECT_TRUE(namecomparei("Dir/File rest", "dir\\file"));
    EXPECT_TRUE(namecomparei("ORG", "org"));
    EXPECT_FALSE(namecomparei("ORGX", "org"));
    EXPECT_FALSE(namecomparei("OR", "org"));
}

}  // namespace
