#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zentrabix/core/asmlexer.h"

namespace {

// One character per byte: the style number, 'c' for 12, 'd' for 13.
std::string StyleString(const std::vector<unsigned char>& styles) {
    std::string s;
    for (unsigned char st : styles) s += st == 12 ? 'c' : st == 13 ? 'd' : static_cast<char>('0' + st);
    return s;
}

std::string Lex(const std::string& text, int initStyle = 0) {
    zx::LexText t;
    t.bytes = text;
    t.rangeLength = text.size();
    std::vector<unsigned char> styles;
    zx::ColouriseAsmDoc(t, initStyle, styles);
    return StyleString(styles);
}

struct Case {
    const char* name;
    std::string text;
    std::string styles;
};

class LexerCases : public ::testing::TestWithParam<Case> {};

TEST_P(LexerCases, StylesEveryByte) {
    const Case& c = GetParam();
    EXPECT_EQ(Lex(c.text), c.styles) << "text: " << c.text;
}

const Case kCases[] = {
    {"LabelMnemonicImmediateComment", "loop: lda #$10 ; c", "555500666222220111"},
    {"MnemonicInFirstColumnAnyCase", "LDA\nStA\n", "66606660"},
    {"PrefixOfMnemonicIsIdentifier", " ldaz", "05555"},
    {"RegisterAndDirective", " x org", "080999"},
    {"FirstColumnDigitWordIsLabel", "1abc 1abc", "555502222"},
    {"FirstColumnDollarWordIsLabel", "$10 $10", "5550222"},
    {"HashInFirstColumnStaysDefault", "#1", "02"},
    {"PercentAfterOperatorContinuesOperator", " ,%101", "044222"},
    {"PercentAfterBlankStartsNumber", " %101", "02222"},
    {"OperatorRunThenIdentifier", " a+-b", "08445"},
    {"ColonAndDotAreNoOperators", " .x:", "0550"},
    {"NumberKeepsTrailingLettersAndPoint", " 12.5h", "022222"},
    {"UnterminatedStringTakesLineEnd", " fcs \"ab\n1", "09990dddd2"},
    {"EscapedQuoteStaysInString", " \"a\\\"b\" x", "033333308"},
    {"QuoteAfterEscapedBackslashCloses", " \"a\\\\\" x", "03333308"},
    {"CharacterConstant", " 'a' x", "0ccc08"},
    {"ContinuedCommentEndsAtFirstColumnWord", "; a\\\nb c", "11111505"},
    {"ContinuedCommentGoesOnAfterBlank", "; a\\\n xyz", "111111111"},
    // The lexer sees the code point 0xE4, which is no word character.
    {"Utf8LetterSplitsIdentifier",
     " ab\xC3\xA4"
     "cd",
     "0550055"},
    {"HighCodePointWithDigitLowByteIsNumber", " \xC4\xB0", "022"},
    {"HighCodePointWithOperatorLowByteIsOperator", " \xC4\xAB", "044"},
    {"CommentKeepsCrOfCrLf", "; c\r\nlda\r\n", "1111066600"},
    {"LoneCrEndsLine", "; c\rx", "11108"},
    {"FirstColumnWordInsideContinuedString", " \"a\\\nb\"", "033335d"},
};

// A case prints as its name: gtest's default is the struct's raw bytes,
// pointers included, which differ at every build.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Asm, LexerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lexer, InitialStyleCarriesIntoRange) {
    EXPECT_EQ(Lex(" b\" x", zx::ASM_STRING), "33308");
    EXPECT_EQ(Lex(" xyz", zx::ASM_COMMENT), "1111");
    // A string that lost its quote on the line before starts afresh.
    EXPECT_EQ(Lex(" ab", zx::ASM_STRINGEOL), "055");
}

TEST(Lexer, RangeShorterThanTextStylesOnlyTheRange) {
    const std::string text = "lda\nsta\n";
    zx::LexText t;
    t.bytes = text;
    t.rangeLength = 4;
    t.endsDocument = false;
    std::vector<unsigned char> styles;
    zx::ColouriseAsmDoc(t, 0, styles);
    EXPECT_EQ(StyleString(styles), "6660");
}

TEST(Lexer, IdentifierAtDocumentEndIsClassified) {
    EXPECT_EQ(Lex(" rts"), "0666");
    EXPECT_EQ(Lex(""), "");
}

TEST(Lexer, SingleByteDocumentSeesNationalBytes) {
    // In a single-byte document 0xE5 is a byte of its own; 0xA4 and 0xB6 are
    // national characters and so belong to identifiers.
    zx::LexText t;
    const std::string text = " a\xA4\xB6 b\xE5";
    t.bytes = text;
    t.rangeLength = text.size();
    t.utf8 = false;
    std::vector<unsigned char> styles;
    zx::ColouriseAsmDoc(t, 0, styles);
    EXPECT_EQ(StyleString(styles), "0555050");
}

TEST(Lexer, WordTestsIgnoreCase) {
    EXPECT_EQ(zx::IsValidMnemonic("LeaSP"), 1);
    EXPECT_EQ(zx::IsValidMnemonic("ld"), 0);
    EXPECT_EQ(zx::IsValidRegister("PC"), 1);
    EXPECT_EQ(zx::IsValidDirective("Fcs"), 1);
    EXPECT_EQ(zx::IsValidDirective("end"), 0);
}

}  // namespace
