/*
 * Character tests, case-folding name comparison and bounded copies for scanning NUL-terminated
 * text lines; each extractor returns the position just past what it took, so calls can be chained
 * along a line. Copies given a size keep at most size - 1 bytes and always end dst with a NUL.
 */
#include <cctype>
#include <cstring>

#include "hwqlib/hwqlib.h"

namespace {

bool isNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 128 && (std::isalnum(u) || c == '_');
}

bool isControl(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

// Backslash becomes slash and ASCII letters lower case, so "A\B" matches "a/b"; bytes from 128
// stay as they are.
char foldChar(char c) {
    if (c == '\\') return '/';
    unsigned char u = static_cast<unsigned char>(c);
    return u < 128 ? static_cast<char>(std::tolower(u)) : c;
}

// Copies n characters of src into dst (size > 0), cut to fit.
void boundedCopy(char* dst, size_t size, const char* src, size_t n) {
    if (size == 0) return;
    if (n >= size) n = size - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

}  // namespace

// Read as signed char, bytes 128..255 are negative and so count as blank, together with space and
// every control byte below it.
int isblanc(char ch) { return static_cast<signed char>(ch) <= 32 ? 1 : 0; }

bool isAsciiSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

const char* skipblanc(const char* s) {
    while (*s != '\0' && isblanc(*s)) ++s;
    return s;
}

const char* skipnonblanc(const char* s) {
    while (*s != '\0' && !isblanc(*s)) ++s;
    return s;
}

// Returns 1 only when both names end together, a at a blank and b at a control byte or NUL: "MOV
// r1" against "mov" gives 1, "MOVE r1" gives 0.
int namecomparei(const char* a, const char* b) {
    while (!isblanc(*a) && !isControl(*b)) {
        if (foldChar(*a) != foldChar(*b)) return 0;
        ++a;
        ++b;
    }
    return (isblanc(*a) && isControl(*b)) ? 1 : 0;
}

int line_divided(const char* s) {
    size_t n = std::strlen(s);
    return (n >= 2 && s[n - 1] == '\n' && s[n - 2] == '+') ? 1 : 0;
}

size_t nlstrcpy(char* dst, size_t size, const char* src) {
    size_t n = std::strcspn(src, "\r\n");
    boundedCopy(dst, size, src, n);
    // The length actually copied: at most size - 1, and 0 when size is 0.
    return n < size ? n : (size ? size - 1 : 0);
}

// No size is checked here, so dst must hold max + 1 bytes.
const char* extractsizedname(char* dst, const char* src, size_t max) {
    size_t n = 0;
    while (n < max && isNameChar(src[n])) ++n;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return src + n;
}

const char* extractsizedtoblanc(char* dst, const char* src, size_t max) {
    size_t n = 0;
    while (n < max && src[n] != '\0' && !isblanc(src[n])) ++n;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return src + n;
}

const char* extracttoskip(char* dst, size_t size, const char* src, char ch) {
    size_t n = 0;
    while (src[n] != '\0' && src[n] != ch) ++n;
    boundedCopy(dst, size, src, n);
    return src + n;
}

const char* copyquotedopt(char* dst, size_t size, const char* src) {
    if (*src == '"') {
        const char* end = std::strchr(src + 1, '"');
        size_t n = end ? static_cast<size_t>(end - (src + 1)) : std::strlen(src + 1);
        boundedCopy(dst, size, src + 1, n);
        // An unclosed quote takes the rest of the text; a closed one is consumed along with its
        // contents.
        return end ? end + 1 : src + 1 + n;
    }
    const char* end = skipnonblanc(src);
    boundedCopy(dst, size, src, static_cast<size_t>(end - src));
    return end;
}

const char* copyLabel(char* dst, size_t size, const char* src) {
    size_t n = 0;
    while (src[n] != '\0' && src[n] != ':' && !isblanc(src[n])) ++n;
    boundedCopy(dst, size, src, n);
    return src + n;
}
