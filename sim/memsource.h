// memsource: reading memory-source command lines (".qmem").
//
//   #setmemory AA = VV      -> "wmAAVV"   (length 6)
//   #setregister R = VV     -> "wrVV"     (length 4), r one of a c p s x y
//   #clearallregisters      -> "car"
//   #clearallmemory         -> "cam"
//
// The keyword may be shortened to any prefix, case ignored, tried in the
// order setmemory, setregister, clearallregisters, clearallmemory.  Bytes
// whose signed value is at most 32 separate tokens; a token is at most 32
// bytes; only the first two hex digits of an address or value count.
#pragma once

#include <cstddef>

// Capacity the two-argument form assumes for `line`: callers read lines of at
// most 255 characters into 256-byte buffers.
constexpr size_t TAVRO_COMMAND_LINE = 256;

// Removes the line's last newline, then returns 1 and rewrites the line in
// place with its short command when it is a command (storing 6 or 4 in
// *length for memory and register commands), else 0.  A set-register line
// without a register or with an unknown one gives 1 and stays as it is.
// Reads and writes at most `capacity` bytes of `line`; a command that would
// not fit leaves the line unchanged and gives 0.
int convertTavroCommand(char* line, int* length, size_t capacity);
int convertTavroCommand(char* line, int* length);

// The tokens of these lines: hwqlib/memsourcereader.h; hexToBin and
// asciiToBin, which read their hex digits: hwqlib/hwqlib.h.
