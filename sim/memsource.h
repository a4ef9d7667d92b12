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

// The tokenizer of these lines, shared with the board download's reader.
constexpr size_t kMemSourceMaxToken = 32;

// True for a byte that separates tokens (signed value at most 32).
bool isMemSourceSeparator(unsigned char c);

// A cursor over a line; the line ends at its terminator or at `end`.
struct MemSourceReader {
    const char* p;
    const char* end;

    bool atEnd() const;
    void skipSeparators();
    // Reads the next token into `out`.  False when the line ends first or
    // the token is too long.  An "=" right away gives an empty token.
    bool token(char (&out)[kMemSourceMaxToken + 1]);
    // Skips separators and one "="; false when the next byte is not "=".
    bool expectEquals();
};

// The first character's value, times 16 plus the second when there is one.
int hexToBin(const unsigned char* text);
// 0..15 for a hex digit, 0 for anything else.
int asciiToBin(unsigned char ch);
