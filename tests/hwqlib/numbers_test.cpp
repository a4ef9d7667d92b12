/*
 * Checks the number parsers in hwqlib against tables of inputs. base_to_number is given an
 * explicit base, ascii_to_number picks the base from a prefix, and hexDigit, hexToBin and
 * asciiToBin convert single digits. Each parse writes into an output that holds a sentinel, so the
 * tests can show that a failed parse leaves it alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "hwqlib/hwqlib.h"

namespace {

// result is the return code, 0 on success and -1 on failure; value is what must be stored, and it
// is checked only when result is 0.
struct NumberCase {
    const char* text;
    int base;
    int result;
    int32_t value;
};

TEST(BaseToNumber, TableOfCases) {
    // A colon, a blank or a high-bit byte ends the number and the parse succeeds, but a letter
    // that is no digit of the base fails it. Values wrap to 32 bits: "FFFFFFFF" gives -1, and
    // 4294967297 = 2^32 + 1 gives 1.
    const NumberCase cases[] = {
        {"-10", 16, 0, -16},      {"$", 16, 0, 0},      {"0", 16, 0, 0},         {"G", 16, -1, 0},
        {"A:", 16, 0, 10},        {"0x1f", 16, 0, 31},  {"0X1F", 16, 0, 31},     {"$1F", 16, 0, 31},
        {"1f", 16, 0, 31},        {"0x", 16, 0, 0},     {"-", 10, 0, 0},         {"12:34", 10, 0, 12},
        {"1A", 10, -1, 0},        {"-42", 10, 0, -42},  {"101", 2, 0, 5},        {"102", 2, -1, 0},
        {"101", 7, 0, 5},         {"12 34", 10, 0, 12}, {"FFFFFFFF", 16, 0, -1}, {"100000000", 16, 0, 0},
        {"4294967297", 10, 0, 1}, {"7\x80", 10, 0, 7},  // a byte with the high bit set ends the number
    };
    for (const NumberCase& c : cases) {
        // 12345 is the sentinel: when a case expects -1, the check below requires v to still hold
        // it.
        int32_t v = 12345;
        EXPECT_EQ(base_to_number(c.text, &v, c.base), c.result) << c.text << " base " << c.base;
        EXPECT_EQ(v, c.result == 0 ? c.value : 12345) << c.text << " base " << c.base;
    }
}

// An empty text fails with -1, while "$" alone or "-" alone succeeds with 0.
TEST(BaseToNumber, EmptyTextStoresNothing) {
    int32_t v = 7;
    EXPECT_EQ(base_to_number("", &v, 10), -1);
    EXPECT_EQ(v, 7);
}

// Only "$" and a lowercase "0x" choose hex, since "0X10" fails here. A leading zero does not
// choose octal, so "010" gives 10.
TEST(AsciiToNumber, PrefixChoosesTheBase) {
    const struct {
        const char* text;
        int result;
        int32_t value;
    } cases[] = {{"$10", 0, 16}, {"0x10", 0, 16}, {"0X10", -1, 0}, {"010", 0, 10},
                 {"-5", 0, -5},  {"99", 0, 99},   {"x1", -1, 0},   {"", -1, 0}};
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(ascii_to_number(c.text, &v), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(HexDigit, TheSixteenDigitsInEitherCase) {
    const std::string digits = "0123456789abcdefABCDEF";
    // The uppercase letters sit at indexes 16 to 21, so i - 6 maps them to 10 to 15. For example,
    // 'A' at index 16 gives 10.
    for (size_t i = 0; i < digits.size(); ++i)
        EXPECT_EQ(hexDigit(digits[i]), static_cast<int>(i < 16 ? i : i - 6)) << digits[i];
    // The neighbours of each range, a NUL and bytes with the high bit set.
    for (char c : std::string("/:`g@G x\0\xC1\xE6", 11)) EXPECT_EQ(hexDigit(c), -1) << int(c);
}

// The memory-source rule: what is no hex digit counts as 0.
TEST(HexToBin, TwoDigitsAtMostAnythingElseIsZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"7", 7}, {"aF", 0xAF}, {"Fa9", 0xFA}, {"g1", 0x01}, {"1z", 0x10}};
    // At most two digits are read, so "Fa9" gives 0xFA. A byte that is no hex digit counts as 0,
    // so "g1" gives 0x01 and "1z" gives 0x10. A single digit followed by the end gives its own
    // value, 7.
    for (const Case& c : cases) EXPECT_EQ(hexToBin(reinterpret_cast<const unsigned char*>(c.text)), c.value) << c.text;
    EXPECT_EQ(asciiToBin('9'), 9);
    EXPECT_EQ(asciiToBin('f'), 15);
    EXPECT_EQ(asciiToBin('G'), 0);
    EXPECT_EQ(asciiToBin(0xC1), 0);
    // A null pointer yields 0 rather than being read.
    EXPECT_EQ(hexToBin(nullptr), 0);
}

}  // namespace
