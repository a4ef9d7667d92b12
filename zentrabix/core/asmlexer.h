// The colouring lexer of TAVRO assembler sources: it gives every character
// of a range one of the style numbers below.  Plain code over StyleContext;
// asmstyling.h runs it inside the editor.
#pragma once

#include <vector>

#include "zentrabix/core/stylecontext.h"

namespace zx {

enum AsmStyle {
    ASM_DEFAULT = 0,  // blanks, line ends, anything not listed
    ASM_COMMENT = 1,
    ASM_NUMBER = 2,
    ASM_STRING = 3,
    ASM_OPERATOR = 4,
    ASM_IDENTIFIER = 5,  // labels and symbols
    ASM_MNEMONIC = 6,
    ASM_REGISTER = 8,
    ASM_DIRECTIVE = 9,
    ASM_CHARACTER = 12,
    ASM_STRINGEOL = 13,  // string or character constant without its closing quote
};

// 1 when `word` is in the list, without regard to case; else 0.
int IsValidMnemonic(const char* word);
int IsValidRegister(const char* word);
int IsValidDirective(const char* word);

int IsCommentChar(int ch);
// ASCII letters, digits, "$", "." and "_"; above 0x7F as IsNationalChar.
bool IsAWordChar(int ch);
// The second bytes of the UTF-8 forms of the Swedish capital and small
// letters A-ring, A-umlaut and O-umlaut.
bool IsNationalChar(int ch);

// Styles `text.rangeLength` bytes into `styles`.  `initStyle` is the style of
// the byte before the range (0 at the start of the document).
void ColouriseAsmDoc(const LexText& text, int initStyle, std::vector<unsigned char>& styles);

}  // namespace zx
