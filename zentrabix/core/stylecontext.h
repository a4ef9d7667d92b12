// StyleContext: walks a run of document bytes one character at a time and
// gives styles to runs of them, the way the editing component's own lexers
// see a document.  The colouring lexer is written against it so that it runs
// the same in the editor (over the control's bytes) and in headless tests.
//
// Characters are whole code points when the text is UTF-8 (an invalid byte
// reads as 0xDC80 plus the byte), single bytes otherwise.  Lines end at LF, a
// lone CR or CR LF; `atLineEnd` is true on the last byte of a line (the LF of
// CR LF) and, on the document's last line, only past its last character.
// When the range reaches the end of the document one more character (0) is
// visited there, so a token that ends the document is closed like any other.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zx {

// The text a lexer call sees.  `bytes` starts at the first position to
// style, which must be the start of a line, and holds at least the range
// plus a few bytes of look-ahead, or runs to the end of the document.
struct LexText {
    std::string_view bytes;
    std::size_t rangeLength = 0;  // bytes to style, from the start of `bytes`
    bool endsDocument = true;     // `bytes` ends where the document ends
    bool utf8 = true;
};

class StyleContext {
public:
    // Styles land in `styles`, one entry per byte of the range.
    StyleContext(const LexText& text, int initStyle, std::vector<unsigned char>& styles);

    bool More() const { return currentPos < endPos; }
    void Forward();
    // Styles the run before the current character and starts a run in `state`.
    void SetState(int state);
    // Gives the current run another state; its characters take the new style.
    void ChangeState(int state) { this->state = state; }
    void ForwardSetState(int state) {
        Forward();
        SetState(state);
    }
    // Styles the last run; call once after the loop.
    void Complete();
    // The bytes of the current run, lowered (ASCII only), at most len-1 of them.
    void GetCurrentLowered(char* s, std::size_t len) const;

    int state;
    int ch = 0;
    int chNext = 0;
    bool atLineStart = true;
    bool atLineEnd = false;

private:
    int ByteAt(std::size_t pos) const;
    int CharAt(std::size_t pos, std::size_t* width) const;
    bool LineEndsAt(std::size_t pos) const;
    void GetNextChar();
    void ColourTo(std::size_t last);  // styles startSeg..last (inclusive)

    const LexText& text;
    std::vector<unsigned char>& styles;
    std::size_t lengthDocument;  // known only when the text ends the document
    std::size_t endPos;
    std::size_t currentPos = 0;
    std::size_t width = 0;
    std::size_t widthNext = 1;
    std::size_t startSeg = 0;
};

}  // namespace zx
