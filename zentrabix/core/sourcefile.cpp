/*
 * Turns source bytes into the editor's UTF-8 and back, keeping a Latin-1 file in Latin-1 wherever
 * its text allows. It also finds a file's first line end and forms the backup name.
 */
#include "zentrabix/core/sourcefile.h"

#include "hwqlib/utf8.h"

namespace zx {

namespace {

bool Trail(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

DecodedSource DecodeSource(const std::string& bytes) {
    if (IsValidUtf8(bytes)) return {bytes, SourceEncoding::Utf8};
    return {Latin1ToUtf8(bytes), SourceEncoding::Latin1};
}

std::string EncodeSource(const std::string& utf8, SourceEncoding wanted, SourceEncoding* used) {
    *used = SourceEncoding::Utf8;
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
            // Only the C2 and C3 leads map to Latin-1 U+0080..U+00FF. Example: é is C3 A9, and
            // ((0xC3 & 3) << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9.
            out += static_cast<char>(((b0 & 0x03) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            // A single character outside Latin-1 sends back the whole text unchanged as UTF-8;
            // `used` keeps the Utf8 value set on entry.
            return utf8;  // not representable in Latin-1
        }
    }
    *used = SourceEncoding::Latin1;
    return out;
}

std::optional<LineEnd> DetectLineEnd(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i++) {
        if (bytes[i] == '\n') return LineEnd::Lf;
        // Only the first line end decides. A CR as the very last byte counts as Cr.
        if (bytes[i] == '\r') return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return std::nullopt;
}

std::string BackupPathFor(const std::string& path) { return path.empty() ? path : path + "~~~"; }

}  // namespace zx
