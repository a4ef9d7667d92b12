// The tokenizer of memory-source command lines (".qmem"), for every reader
// of them: the core's converter and the board download.
//
// Blanks (isblanc: bytes whose signed value is at most 32) separate tokens;
// a token ends at a blank or an "=" and is at most kMemSourceMaxToken bytes.
#pragma once

#include <cstddef>

constexpr size_t kMemSourceMaxToken = 32;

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
