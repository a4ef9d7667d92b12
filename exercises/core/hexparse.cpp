/*
 * Reads the hex numbers typed into exercise fields in two ways: parseHexField strictly,
 * sourceValueForFile leniently. Both skip leading blanks and a 0x prefix, then read digits with a
 * shared helper. hexText formats a value for display.
 */
#include "exercises/core/hexparse.h"

#include <cstdio>

#include "hwqlib/hwqlib.h"

namespace {

// Reads hex digits from text[i]; false when the value leaves 32 bits.
bool readDigits(const std::string& text, size_t& i, uint32_t& value, bool& any) {
    uint64_t v = 0;
    any = false;
    bool fits = true;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        any = true;
        v = v * 16 + static_cast<uint64_t>(hexDigit(text[i]));
        if (v > 0xFFFFFFFFull) {
            fits = false;
            // Holding v just past 32 bits keeps later digits from overflowing the 64-bit value and
            // wrapping back into range.
            v = 0xFFFFFFFFull + 1;  // stays beyond, no wrap
        }
    }
    value = static_cast<uint32_t>(v);
    return fits;
}

// An 0x prefix counts only when a hex digit follows it.
void skipPrefix(const std::string& text, size_t& i) {
    // The i + 2 bound makes text[i + 2] exist. A bare "0x" keeps its 0 as a digit, so
    // parseHexField then rejects the x.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0)
        i += 2;
}

}  // namespace

std::optional<uint32_t> parseHexField(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) ++i;
    skipPrefix(text, i);
    uint32_t value = 0;
    bool any = false;
    // Trailing characters leave i short of the end, so "1Fg" gives nothing.
    if (!readDigits(text, i, value, any) || !any || i != text.size()) return std::nullopt;
    return value;
}

int32_t sourceValueForFile(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    skipPrefix(text, i);
    uint32_t value = 0;
    bool any = false;
    if (!readDigits(text, i, value, any) || !any) return 0;
    // Unsigned negation wraps modulo 2^32: "-1" gives 0xFFFFFFFF, which is returned as -1.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string hexText(uint32_t value) {
    char buf[16];
    // At most eight digits plus the terminator, so 16 bytes always suffice.
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value));
    return buf;
}
