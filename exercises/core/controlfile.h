// Control files of the datapath exercise pages (.vq1, .vq2, .vq3): the
// eleven rows of a page, each its Source field text and its lever states.
//
//   line 1       header (the reader ignores it)
//   lines 2-12   S,c0,c1,...     S the Source value as signed 32-bit decimal,
//                                then every lever as 0 or 1 in column order
//   line 13      "##<"
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class ControlKind { Alu = 1, Memory = 2, Flags = 3 };

constexpr int kControlRows = 11;
constexpr int kMaxColumns = 25;

// Levers per row: 13, 14, 25.
int controlColumns(ControlKind kind);
const char* controlHeader(ControlKind kind);
// "vq1", "vq2", "vq3".
const char* controlExtension(ControlKind kind);
// The file dialogs' filter of the page.
const char* controlWildcard(ControlKind kind);

struct ControlRows {
    std::array<std::string, kControlRows> source;
    std::array<std::array<uint8_t, kMaxColumns>, kControlRows> lever{};
};

// The whole file text, lines ending in "\n".
std::string writeControlFile(ControlKind kind, const ControlRows& rows);

// Applies a file's rows to `rows` by position, whatever page wrote it.  A
// row line sets the Source text (as hex, "%2.2X") from its first number and
// the levers of the columns that received a number (non-zero as 1); a line
// without a number, and every row after the end of the file, is left as it
// was.  Blanks may precede a number; reading a line stops at the first place
// that is not ",<number>", and at a number outside -2^31 .. 2^32-1.
void readControlFile(const std::string& text, int columns, ControlRows& rows);

// Reads the file at `path` into `rows` as readControlFile does.  False, with
// `rows` untouched, when it cannot be read: a file larger than
// kControlFileLimit (a real one is far smaller), a device, a FIFO or a folder
// picked by mistake is no control file.
constexpr size_t kControlFileLimit = 1 << 20;
bool loadControlFile(const std::string& path, int columns, ControlRows& rows);
