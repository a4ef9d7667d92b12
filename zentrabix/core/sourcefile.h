// Reading and writing source files byte for byte.  The editor holds text as
// UTF-8; a file that is not valid UTF-8 is taken as Latin-1, and Save writes
// it back as Latin-1, so bytes the student did not touch never change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zx {

enum class SourceEncoding { Utf8, Latin1 };

struct DecodedSource {
    std::string utf8;  // the text as the editor holds it
    SourceEncoding encoding = SourceEncoding::Utf8;
};

DecodedSource DecodeSource(const std::string& bytes);

// Encodes editor text for writing.  A Latin-1 source that now holds a
// character Latin-1 cannot store is written as UTF-8 instead (nothing is
// lost); `used` tells which encoding the bytes are in.
std::string EncodeSource(const std::string& utf8, SourceEncoding wanted, SourceEncoding* used);

enum class LineEnd { CrLf, Cr, Lf };
// The line end of the first line, as the editor takes over a file's mode;
// none when the text has no line end.
std::optional<LineEnd> DetectLineEnd(const std::string& bytes);

// The backup name of a source: its full path with "~~~" appended.  A path
// with no bytes (a name the file system cannot take) has none: no file step
// takes the empty name, where "~~~" alone would be a file in the current
// folder.
std::string BackupPathFor(const std::string& path);

// The largest source the editor opens: far beyond any program for a 256-byte
// machine, and a device or a huge file picked by mistake cannot fill the
// memory.
constexpr std::size_t kSourceFileLimit = std::size_t(64) << 20;

}  // namespace zx
