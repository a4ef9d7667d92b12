/*
 * Walks a byte range the way the editing component's style context does and records one style byte
 * per byte of the range. The constructor fills ch and chNext, and Forward moves one character.
 * SetState and Complete write the finished run's state through ColourTo, with startSeg marking
 * where the run began. When the text does not end the document, lengthDocument is SIZE_MAX, so no
 * end-of-document test ever fires.
 */
#include "zentrabix/core/stylecontext.h"

#include <cstdint>

namespace zx {

namespace {
bool IsTrail(int b) { return (b & 0xC0) == 0x80; }
}  // namespace

StyleContext::StyleContext(const LexText& text_, int initStyle, std::vector<unsigned char>& styles_)
    : state(initStyle),
      text(text_),
      styles(styles_),
      lengthDocument(text_.endsDocument ? text_.bytes.size() : SIZE_MAX),
      endPos(text_.rangeLength) {
    styles.assign(text.rangeLength, 0);
    // The component lets a lexer see one character past the document's end.
    if (text.endsDocument && endPos == lengthDocument) endPos++;
    // Width 0 makes the first GetNextChar read position 0 into chNext, which becomes ch; the
    // second call then reads the character after it.
    width = 0;
    GetNextChar();
    ch = chNext;
    width = widthNext;
    GetNextChar();
}

int StyleContext::ByteAt(std::size_t pos) const {
    return pos < text.bytes.size() ? static_cast<unsigned char>(text.bytes[pos]) : 0;
}

// Decodes the character at `pos` as the component does: a malformed UTF-8
// sequence gives its lead byte alone, as 0xDC80 plus the byte.
int StyleContext::CharAt(std::size_t pos, std::size_t* w) const {
    *w = 1;
    const int lead = ByteAt(pos);
    if (!text.utf8 || lead < 0x80) return lead;
    std::size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    const int b1 = ByteAt(pos + 1);
    bool ok = n != 0 && IsTrail(b1);
    for (std::size_t i = 2; ok && i < n; i++) ok = IsTrail(ByteAt(pos + i));
    // These second-byte range checks reject overlong forms, surrogates and values above U+10FFFF.
    if (ok && lead == 0xE0 && b1 < 0xA0) ok = false;   // overlong
    if (ok && lead == 0xED && b1 >= 0xA0) ok = false;  // surrogate
    if (ok && lead == 0xF0 && b1 < 0x90) ok = false;   // overlong
    if (ok && lead == 0xF4 && b1 >= 0x90) ok = false;  // beyond U+10FFFF
    // Example: a lone 0xE9 in UTF-8 text has no trail byte after it, so it reads as 0xDC80 + 0xE9
    // = 0xDD69 with width 1.
    if (!ok) return 0xDC80 + lead;
    // The mask keeps the lead's payload bits: 0x1F for n=2, 0x0F for n=3 and 0x07 for n=4.
    int value = lead & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; i++) value = (value << 6) | (ByteAt(pos + i) & 0x3F);
    *w = n;
    return value;
}

bool StyleContext::LineEndsAt(std::size_t pos) const {
    if (pos >= lengthDocument) return true;
    const int b = ByteAt(pos);
    // A CR followed by LF is not a line end, so a CR LF pair ends on its LF.
    return b == '\n' || (b == '\r' && ByteAt(pos + 1) != '\n');
}

void StyleContext::GetNextChar() {
    chNext = CharAt(currentPos + width, &widthNext);
    atLineEnd = LineEndsAt(currentPos);
}

void StyleContext::Forward() {
    if (currentPos < endPos) {
        atLineStart = atLineEnd;
        currentPos += width;
        ch = chNext;
        width = widthNext;
        GetNextChar();
    } else {
        atLineStart = false;
        ch = ' ';
        chNext = ' ';
        atLineEnd = true;
    }
}

void StyleContext::ColourTo(std::size_t last) {
    // `last + 1 == startSeg` is an empty run.
    if (last + 1 != startSeg && last >= startSeg) {
        for (std::size_t i = startSeg; i <= last && i < styles.size(); i++)
            styles[i] = static_cast<unsigned char>(state);
    }
    startSeg = last + 1;
}

void StyleContext::SetState(int newState) {
    // On the extra character, currentPos becomes lengthDocument + 1, and subtracting 2 ends the
    // run at the document's last byte.
    ColourTo(currentPos - (currentPos > lengthDocument ? 2 : 1));
    state = newState;
}

void StyleContext::Complete() { ColourTo(currentPos - (currentPos > lengthDocument ? 2 : 1)); }

void StyleContext::GetCurrentLowered(char* s, std::size_t len) const {
    std::size_t i = 0;
    // Copies at most len-1 bytes and always writes the terminator, so len must be at least 1.
    for (; startSeg + i < currentPos && i + 1 < len; i++) {
        int b = ByteAt(startSeg + i);
        if (b >= 'A' && b <= 'Z') b += 'a' - 'A';
        s[i] = static_cast<char>(b);
    }
    s[i] = '\0';
}

}  // namespace zx
