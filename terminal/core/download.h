// Downloading a memory-source file (".qmem") to the board as monitor
// commands.
//
// A line is a command when its first non-blank byte is "#"; the keyword
// after it may be shortened to any prefix (case ignored) and is tried in the
// order ClearAllMemory, ClearAllRegisters, setmemory, setregister -- not the
// simulator's order, so "#c" clears memory here.  Tokens follow the core's
// memory-source reader.
//
//   #ClearAllMemory        "wm" AA "00" for AA 00..FF
//   #ClearAllRegisters     "wra00" "wrx00" "wry00" "wrp00" "wrs00" "wrc10"
//   #setmemory AA = VV     "wm" AA VV
//   #setregister R = VV    "wr" r VV, R one of A X Y P(C) S(P) C(C)
//
// An empty keyword ("#=...") is no command: it would otherwise mean clear
// all memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class BoardLink;

// The board commands of one line (without its line feed or with it); none
// when the line is no command.
std::vector<std::string> boardCommandsForLine(const char* line, size_t length);

// Sends "q", pauses, sends every command of the file's lines (read as lines
// of at most 511 characters) without pausing, then "id".  False when no port
// is open or a write failed; the download stops at the failed write.
bool downloadMemorySource(const std::string& text, BoardLink& link);

// A memory-source file is read whole before anything is sent; one larger
// than this, or one that is no regular file, is not downloaded.
constexpr std::size_t kDownloadFileLimit = std::size_t(16) << 20;
