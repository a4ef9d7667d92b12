// hwqlib: small helpers over C strings shared by mornasm and zentrabix:
// number parsing, word and line scanning, path handling.
//
// A character is "blank" when its code, read as a signed byte, is at most 32:
// control characters and bytes with the high bit set count as blank too.
// The functions write into caller buffers and report only through results.
#pragma once

#include <cstdint>

// Parses text in `base` (16 with optional "0x"/"0X"/"$" prefix, 10, anything
// else binary) with an optional leading "-".  Stops at the end, a blank or
// ":".  Returns 0 and stores the value (wrapping at 32 bits), or -1 for an
// empty text or a bad digit, storing nothing.
int base_to_number(const char *text, int32_t *value, int base);
