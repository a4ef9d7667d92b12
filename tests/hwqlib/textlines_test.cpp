#include "hwqlib/textlines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> linesOfStream(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string line;
    while (ReadTextLine(in, line)) out.push_back(line);
    return out;
}

std::vector<std::string> linesOfFile(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    std::vector<std::string> out;
    std::string line;
    while (ReadTextLine(f, line)) out.push_back(line);
    std::fclose(f);
    return out;
}

TEST(TextLines, EveryLineEndEndsOneLine) {
    using L = std::vector<std::string>;
    const struct {
        const char* name;
        std::string text;
        L lines;
    } cases[] = {
        {"LF", "a\nb\n", L{"a", "b"}},
        {"CR LF", "a\r\nb\r\n", L{"a", "b"}},
        {"lone CR", "a\rb\r", L{"a", "b"}},
        {"mixed", "a\rb\r\nc\nd", L{"a", "b", "c", "d"}},
        {"empty lines", "\n\r\r\n\r", L{"", "", "", ""}},
        {"CR LF split as CR, LF", "a\r\n\nb", L{"a", "", "b"}},
        {"no end", "abc", L{"abc"}},
        {"nothing", "", L{}},
        {"long", std::string(5000, 'x') + "\ry", L{std::string(5000, 'x'), "y"}},
        {"NUL kept", std::string("a\0b\n", 4), L{std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOfStream(c.text), c.lines) << c.name;
        EXPECT_EQ(linesOfFile(c.text), c.lines) << c.name;
    }
}

}  // namespace
