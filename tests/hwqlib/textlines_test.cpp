#include "hwqlib/textlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each line as read, followed by "|" when it had an end of its own.
using L = std::vector<std::string>;

template <class In>
L linesOf(In& in) {
    L out;
    std::string line;
    bool ended = false;
    while (ReadTextLine(in, line, &ended)) out.push_back(ended ? line + "|" : line);
    return out;
}

L linesOfStream(const std::string& text) {
    std::istringstream in(text);
    return linesOf(in);
}

// The same through the walk in place; "|" stands for any end.
L linesInPlace(const std::string& text, LoneCr loneCr = LoneCr::EndsLine) {
    L out;
    TextLines lines(text.data(), text.size(), loneCr);
    while (lines.Advance()) {
        const std::string line(lines.begin(), lines.size());
        out.push_back(lines.end() == LineEnd::None ? line : line + "|");
    }
    return out;
}

L linesOfFile(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    L out = linesOf(f);
    EXPECT_FALSE(std::ferror(f));
    std::fclose(f);
    return out;
}

TEST(TextLines, EveryLineEndEndsOneLine) {
    const struct {
        const char* name;
        std::string text;
        L lines;
    } cases[] = {
        {"LF", "a\nb\n", L{"a|", "b|"}},
        {"CR LF", "a\r\nb\r\n", L{"a|", "b|"}},
        {"lone CR", "a\rb\r", L{"a|", "b|"}},
        {"mixed", "a\rb\r\nc\nd", L{"a|", "b|", "c|", "d"}},
        {"empty lines", "\n\r\r\n\r", L{"|", "|", "|", "|"}},
        {"CR LF split as CR, LF", "a\r\n\nb", L{"a|", "|", "b"}},
        {"no end", "abc", L{"abc"}},
        {"nothing", "", L{}},
        {"long", std::string(5000, 'x') + "\ry", L{std::string(5000, 'x') + "|", "y"}},
        {"NUL kept", std::string("a\0b\n", 4), L{std::string("a\0b|", 4)}},
        {"CR at the very end", "a\nb\r", L{"a|", "b|"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOfStream(c.text), c.lines) << c.name;
        EXPECT_EQ(linesOfFile(c.text), c.lines) << c.name;
        EXPECT_EQ(linesInPlace(c.text), c.lines) << c.name;
    }
}

// The control-store source's rule: a lone CR is a byte of its line, and the
// kind of each end is told (a comment's bare LF from a record's CR LF).
TEST(TextLines, InPlaceALoneCrCanBeKeptAndEachEndIsTold) {
    using E = std::vector<LineEnd>;
    const struct {
        const char* name;
        std::string text;
        L lines;
        E ends;
    } cases[] = {
        {"lone CR kept", "a\rb\r\nc", L{"a\rb|", "c"}, E{LineEnd::CrLf, LineEnd::None}},
        {"CR at the end kept", "a\r", L{"a\r"}, E{LineEnd::None}},
        {"CR CR LF", "a\r\r\nb\n", L{"a\r|", "b|"}, E{LineEnd::CrLf, LineEnd::Lf}},
        {"empty lines", "\r\n\n", L{"|", "|"}, E{LineEnd::CrLf, LineEnd::Lf}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesInPlace(c.text, LoneCr::InLine), c.lines) << c.name;
        TextLines lines(c.text.data(), c.text.size(), LoneCr::InLine);
        E ends;
        while (lines.Advance()) ends.push_back(lines.end());
        EXPECT_EQ(ends, c.ends) << c.name;
    }
    // By the common rule the ends are the same, and a lone CR is one more.
    const std::string text = "a\rb\r\nc\n";
    TextLines lines(text.data(), text.size());
    E ends, before;
    while (lines.Advance()) {
        ends.push_back(lines.end());
        before.push_back(lines.before());
    }
    EXPECT_EQ(ends, (E{LineEnd::Cr, LineEnd::CrLf, LineEnd::Lf}));
    EXPECT_EQ(before, (E{LineEnd::Cr, LineEnd::Cr, LineEnd::CrLf}));
}

// A stream whose reads give `good` and then fail.
std::FILE* failingAfter(std::string good) {
    auto* rest = new std::string(std::move(good));
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
        auto* r = static_cast<std::string*>(cookie);
        if (r->empty()) return -1;
        const size_t n = std::min(size, r->size());
        r->copy(buf, n);
        r->erase(0, n);
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<std::string*>(cookie);
        return 0;
    };
    return fopencookie(rest, "r", io);
}

// A failed read is no end of the input, and the line it cut is no line.
TEST(TextLines, AFailedReadEndsWithTheStreamsError) {
    const struct {
        const char* name;
        std::string before;
        L lines;
    } cases[] = {
        {"at once", "", L{}},
        {"after whole lines", "a\nb\r\n", L{"a|", "b|"}},
        {"part-way through a line", "a\nhalf", L{"a|"}},
    };
    for (const auto& c : cases) {
        std::FILE* f = failingAfter(c.before);
        ASSERT_NE(f, nullptr);
        std::string line = "untouched";
        EXPECT_EQ(linesOf(f), c.lines) << c.name;
        EXPECT_TRUE(std::ferror(f)) << c.name;
        EXPECT_FALSE(ReadTextLine(f, line)) << c.name;
        EXPECT_EQ(line, "") << c.name;
        std::fclose(f);
    }
    // A file that passes for regular and cannot be read.
    std::FILE* mem = std::fopen("/proc/self/mem", "r");
    ASSERT_NE(mem, nullptr);
    std::string line;
    EXPECT_FALSE(ReadTextLine(mem, line));
    EXPECT_TRUE(std::ferror(mem));
    std::fclose(mem);
}

}  // namespace
