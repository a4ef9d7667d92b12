// Reading the hexadecimal numbers that students type into the exercise
// fields.  Limits are 32 bits on every platform (unsigned long is wider on
// 64-bit Linux).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The page's own reading of a field: optional leading blanks, an optional
// 0x or 0X, then hex digits up to the end of the text, the value fitting 32
// bits.  Anything else (empty text, a stray character, 9 significant digits)
// gives nothing.
std::optional<uint32_t> parseHexField(const std::string& text);

// The control file's reading of a Source field, as an unsigned string-to-
// number conversion in base 16: leading blanks, an optional sign and 0x,
// the hex digits that follow (the rest is ignored).  No digit, or a value
// beyond 32 bits, gives 0; a minus negates modulo 2^32.  Returned as the
// signed 32-bit number the file holds.
int32_t sourceValueForFile(const std::string& text);

// "%2.2X": at least two upper-case hex digits.
std::string hexText(uint32_t value);
