#include "hwqlib/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, WellFormedOnly) {
    const char* const valid[] = {"", "plain", "\xC3\xB6", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
    for (const char* v : valid) EXPECT_TRUE(IsValidUtf8(v)) << v;
    const char* const malformed[] = {
        "\xC3",              // cut short
        "\x80",              // lone continuation byte
        "\xC0\x80",          // overlong NUL
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\x80",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // no such lead byte
        "M\xF6",             // Latin-1 after ASCII
        "\xE9t\xE9",         // Latin-1 around ASCII
    };
    for (const char* m : malformed) EXPECT_FALSE(IsValidUtf8(m)) << m;
}

TEST(Utf8, OtherBytesReadAsLatin1) {
    EXPECT_EQ(Latin1ToUtf8("M\xF6 \x80\xFF"), "M\xC3\xB6 \xC2\x80\xC3\xBF");
    EXPECT_EQ(TextAsUtf8("M\xF6"), "M\xC3\xB6");
    EXPECT_EQ(TextAsUtf8("M\xC3\xB6"), "M\xC3\xB6");  // already UTF-8: unchanged
    EXPECT_EQ(TextAsUtf8(""), "");
}

}  // namespace
