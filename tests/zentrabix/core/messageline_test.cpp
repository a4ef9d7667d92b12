/*
 * Checks that ParseMessageLine turns an assembler output line into a file and a line number only
 * when a path, plain or quoted, is followed by a parenthesised unsigned decimal number; any other
 * line gives no value.
 */
#include <gtest/gtest.h>

#include "zentrabix/core/messageline.h"

namespace {

struct Case {
    const char* line;
    const char* file;  // null: no jump
    // Expected line number, read only when file is set.
    unsigned long number;
};

TEST(MessageLine, FileAndLineOrNothing) {
    // Spaces inside the parentheses, signs, empty parentheses, a number too large for unsigned
    // long and a missing closing parenthesis all give no value, as do summary lines with no path.
    const Case cases[] = {
        {"/home/u/prog.stavro (12) Error: Undefined symbol 'x'", "/home/u/prog.stavro", 12},
        {"/home/u/prog.stavro (3)Fatal error: Cannot create output fil 'p.s19'", "/home/u/prog.stavro", 3},
        {"/home/u/prog.stavro (7) Warning: start symbol 'start' is defined  \r", "/home/u/prog.stavro", 7},
        {"prog.stavro (1) Error: x", "prog.stavro", 1},
        {"/w/p.stavro (0) Error: x", "/w/p.stavro", 0},
        {"\"/w/a b.stavro\" (5) Error", "/w/a b.stavro", 5},
        // The quoted rule takes the quoted word and finds no "(" after it.
        {"/w/p.stavro (4) Error: Label missing for \"equ\"", nullptr, 0},
        // A "(" in the path cuts the name; "old" is no number.
        {"/my (old) files/prog.stavro (7) Error: x", nullptr, 0},
        {"/w/p.stavro (12 ) Error", nullptr, 0},
        {"/w/p.stavro (-1) Error", nullptr, 0},
        {"/w/p.stavro (+1) Error", nullptr, 0},
        {"/w/p.stavro () Error", nullptr, 0},
        {"/w/p.stavro (99999999999999999999999) Error", nullptr, 0},
        {"/w/p.stavro (12 Error", nullptr, 0},
        {"\"/w/p.stavro (12) Error", nullptr, 0},
        {"x(1)", nullptr, 0},
        {"(1)", nullptr, 0},
        {"Assembling: 'prog.stavro'", nullptr, 0},
        {"-- ", nullptr, 0},
        {"No errors.", nullptr, 0},
        {"2 error(s).", nullptr, 0},
        {"   ", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto t = zx::ParseMessageLine(c.line);
        if (!c.file) {
            EXPECT_FALSE(t.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(t.has_value()) << c.line;
        EXPECT_EQ(t->file, c.file) << c.line;
        EXPECT_EQ(t->line, c.number) << c.line;
    }
}

TEST(MessageLine, DropsWholeCharacterBeforeParenthesis) {
    // The bytes right before "(" form one multi-byte character, and all of them are cut from the
    // path, not just the last byte.
    const auto t = zx::ParseMessageLine("/w/prog.stavro\xC3\xA4(5) Error");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->file, "/w/prog.stavro");
}

}  // namespace
