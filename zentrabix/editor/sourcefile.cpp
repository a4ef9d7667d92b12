/*
 * Decides how a file's bytes reach the editor and go back to disk. Strict UTF-8 text is kept as it
 * is; anything else is read as Latin-1 and widened to UTF-8. On saving, Latin-1 is asked for, and
 * used only when every character fits in it. It also finds the first line end and names the backup
 * file.
 */
#include "zentrabix/editor/sourcefile.h"

namespace zx {

namespace {

// Continuation bytes have 10 as their top two bits.
bool Trail(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at `i`, 0 when it is malformed.
std::size_t SequenceLength(const std::string& s, std::size_t i) {
    // Past the end this yields 0, which is never a continuation byte.
    const auto at = [&](std::size_t k) -> unsigned char { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0; };
    const unsigned char b0 = at(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    // C0, C1 and F5 and above are refused as lead bytes, as are stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; k++)
        if (!Trail(at(i + k))) return 0;
    const unsigned char b1 = at(i + 1);
    // These bounds on the second byte reject overlong forms, surrogates (ED A0 and above) and code
    // points beyond U+10FFFF.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return n;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

DecodedSource DecodeSource(const std::string& bytes) {
    // Empty and pure-ASCII input count as UTF-8.
    if (IsValidUtf8(bytes)) return {bytes, SourceEncoding::Utf8};
    std::string out;
    // Each byte from 0x80 upward becomes two bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            // For example 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return {out, SourceEncoding::Latin1};
}

std::string EncodeSource(const std::string& utf8, SourceEncoding wanted, SourceEncoding* used) {
    *used = SourceEncoding::Utf8;
    // *used says what was produced, so the caller learns when a Latin-1 request fell back.
    if (wanted == SourceEncoding::Utf8) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char>(b0);
            i++;
        } else if ((b0 == 0xC2 || b0 == 0xC3) && i + 1 < utf8.size() &&
                   Trail(static_cast<unsigned char>(utf8[i + 1]))) {
            // 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
            out += static_cast<char>(((b0 & 0x03) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            // A single character above U+00FF returns the whole text unchanged, still in UTF-8.
            return utf8;  // not representable in Latin-1
        }
    }
    *used = SourceEncoding::Latin1;
    return out;
}

std::optional<LineEnd> DetectLineEnd(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i++) {
        // The first line end decides; a CR as the very last byte counts as Cr, and text with no
        // line end gives nothing.
        if (bytes[i] == '\n') return LineEnd::Lf;
        if (bytes[i] == '\r') return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return std::nullopt;
}

std::string BackupPathFor(const std::string& path) { return path + "~~~"; }

}  // namespace zx
