/*
 * Reads a file name and a line number out of an assembler message line. Trailing whitespace is
 * trimmed first. Then either the quoted rule or the parenthesis rule finds the file and the text
 * between the parentheses, and ParseDecimal must accept that text in full.
 */
#include "zentrabix/core/messageline.h"

#include <cerrno>
#include <cstdlib>

namespace zx {

namespace {

std::optional<unsigned long> ParseDecimal(const std::string& s) {
    // The digit check keeps strtoul from accepting leading blanks, a sign or a trailing tail.
    // Nineteen digits always fit a 64-bit unsigned long; ERANGE catches overflow where unsigned
    // long is narrower.
    if (s.empty() || s.size() > 19) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    errno = 0;
    const unsigned long v = std::strtoul(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Start of the last UTF-8 character of s[0, end).
std::size_t LastCharStart(const std::string& s, std::size_t end) {
    // Steps back over continuation bytes (10xxxxxx), so the cut removes one whole character. `end`
    // must be at least 1, which the caller's open > 0 test ensures.
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i--;
    return i;
}

}  // namespace

std::optional<MessageTarget> ParseMessageLine(std::string text) {
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    if (text.empty()) return std::nullopt;

    std::string file, number;
    const std::size_t q1 = text.find('"');
    if (q1 != std::string::npos) {
        const std::size_t q2 = text.find('"', q1 + 1);
        if (q2 == std::string::npos) return std::nullopt;
        // Example: for "\"my prog.stavro\" (3) Error" the file is "my prog.stavro" and the number
        // is "3".
        file = text.substr(q1 + 1, q2 - q1 - 1);
        const std::size_t open = text.find('(', q2 + 1);
        if (open == std::string::npos) return std::nullopt;
        const std::size_t close = text.find(')', open + 1);
        if (close == std::string::npos) return std::nullopt;
        number = text.substr(open + 1, close - open - 1);
    } else {
        const std::size_t open = text.find('(');
        if (open == std::string::npos) return std::nullopt;
        // Example: for "a.stavro (12) Error: x" the "(" is at index 9 and LastCharStart gives 8,
        // the blank, so the file is "a.stavro".
        if (open > 0) file = text.substr(0, LastCharStart(text, open));
        const std::size_t close = text.find(')', open + 1);
        if (close == std::string::npos) return std::nullopt;
        number = text.substr(open + 1, close - open - 1);
    }
    const auto n = ParseDecimal(number);
    // A line such as "(5) x" leaves the file empty, and "(x)" fails the digit check; both give
    // nullopt.
    if (!n || file.empty()) return std::nullopt;
    return MessageTarget{file, *n};
}

}  // namespace zx
