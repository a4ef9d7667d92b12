/*
 * Turns text into 32-bit values. ascii_to_number picks the base from the first characters and
 * hands the digits to base_to_number, which checks each digit with hexDigit.
 */
#include "hwqlib/hwqlib.h"

namespace {

// Bytes with the high bit set are negative as signed char, so they end a number just as blanks do.
bool stopsNumber(char c) { return c == '\0' || c == ':' || static_cast<signed char>(c) <= 32; }

// Value of c as a digit in base, or -1.
int digitValue(char c, int base) {
    const int d = hexDigit(c);
    // In base 10, "a" gives 10, which is not below 10, so the result is -1. In base 2, "2" fails
    // the same way.
    return d < base ? d : -1;
}

}  // namespace

int base_to_number(const char* text, int32_t* value, int base) {
    if (text == nullptr || *text == '\0') return -1;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (base == 16) {
        if (*p == '0') {
            ++p;
            if (*p == 'x' || *p == 'X') ++p;
        } else if (*p == '$') {
            ++p;
        }
    } else if (base != 10) {
        base = 2;
    }
    uint32_t v = 0;  // unsigned so that overflow wraps without UB
    for (; !stopsNumber(*p); ++p) {
        int d = digitValue(*p, base);
        if (d < 0) return -1;
        // Wraps modulo 2^32, so "4294967297" in base 10 stores 1.
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    // For "-5", v is 5, and 0u - 5 is 0xFFFFFFFB, which is stored as -5.
    if (negative) v = 0u - v;
    *value = static_cast<int32_t>(v);
    return 0;
}

int ascii_to_number(const char* text, int32_t* value) {
    if (text == nullptr) return -1;
    if (text[0] == '$') return base_to_number(text + 1, value, 16);
    if (text[0] == '0' && text[1] == 'x') return base_to_number(text + 2, value, 16);
    if (text[0] == '0' || text[0] == '-' || (text[0] >= '1' && text[0] <= '9')) return base_to_number(text, value, 10);
    return -1;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int asciiToBin(unsigned char ch) {
    const int d = hexDigit(static_cast<char>(ch));
    return d < 0 ? 0 : d;
}

int hexToBin(const unsigned char* text) {
    if (!text || !text[0]) return 0;
    if (!text[1]) return asciiToBin(text[0]);
    // "A3" gives 10 * 16 + 3 = 163. A non-hex first byte counts as 0.
    return asciiToBin(text[0]) * 16 + asciiToBin(text[1]);
}
