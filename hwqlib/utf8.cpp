/*
 * Checks the text sequence by sequence; if any sequence is malformed, the whole text is read as
 * Latin-1 instead, so a mixed text is never half converted.
 */
#include "hwqlib/utf8.h"

#include <cstddef>

namespace {

bool trail(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at i, 0 when it is malformed.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    std::size_t n;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is malformed as well.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!trail(static_cast<unsigned char>(s[i + k]))) return 0;
    // The second byte alone marks the excluded ranges: E0 80 80 would spell U+0000 in three bytes
    // and is refused.
    const unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    // Overlong three- and four-byte forms, surrogates, past U+10FFFF.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return n;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            // Here b >> 6 is 2 or 3, so 0xE9 becomes C3 A9; the reserve above covers this worst
            // case of two bytes per input byte.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string TextAsUtf8(const std::string& bytes) { return IsValidUtf8(bytes) ? bytes : Latin1ToUtf8(bytes); }
