// The board monitor's commands with a fixed pause after each, and the
// replies the system reads.  ASCII without a terminator; hexadecimal as two
// upper-case digits.
//
//   "q"          first command of a download       200 ms pause
//   "wm" AA VV   write VV at memory address AA
//   "wr" R VV    write VV to register R (a x y p s c)
//   "id"         last command of a download
//   "d"          dump memory: 514 bytes back (one character, 512 hex digits
//                for addresses 00..FF, one character)
//   "e"          zero-fill memory (the monitor's Zerofill button)
#pragma once

#include <cstddef>
#include <string>

class BoardLink;

constexpr int kBoardPauseMs = 200;
constexpr size_t kMemoryDumpLength = 514;

// Sends `command` and pauses.  Without a reply buffer returns 1 when the
// write went out and `length` is 0.  With one, first shows the bytes already
// waiting in the console (so they cannot start the reply), then reads until
// `length` bytes have come or `replyTimeoutMs` after the pause has passed,
// with the console's polling stopped meanwhile; 1 when exactly `length`
// bytes came.  0 when no port is open, a write fails or a read fails; the
// polling runs again whenever this returns.
int doBoardCommand(BoardLink& link, const char* command, char* reply, size_t length, int replyTimeoutMs = 500);

// The 256 bytes of a dump reply; false unless it has the full length and
// 512 hexadecimal digits (either case) between its first and last character.
bool decodeMemoryDump(const char* reply, size_t n, unsigned char memory[256]);

// The byte an edited cell writes: the text read as a hexadecimal number by
// the C library's rules (leading blanks, a sign and "0x" allowed; no digits
// gives 0), cut to its low 8 bits.
unsigned char cellTextToByte(const std::string& text);

// "wmAAVV".
std::string memoryWriteCommand(int address, int value);
