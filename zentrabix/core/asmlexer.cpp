/*
 * Assigns an AsmStyle to every byte of a range in one pass over a StyleContext. ColouriseAsmDoc
 * drives the loop: at each character EndToken first decides whether the current run ends, and only
 * when the state is back at ASM_DEFAULT does StartToken choose the style of a new run at that same
 * character. Identifiers are classified only once they end, by looking up their lowered text in
 * the mnemonic, register and directive lists. The only state carried in from outside is the style
 * of the byte before the range, passed as initStyle.
 */
#include "zentrabix/core/asmlexer.h"

#include <cstring>
#include <strings.h>

namespace zx {

namespace {

// Directive words, ended by nullptr as InList requires, and matched without regard to case.
const char* const pseudo_tavro[] = {"org", "equ", "rmb", "fcb", "fcs", nullptr};

// Only a whole identifier is looked up here, so "a" inside "abc" is no register.
const char* const register_tavro[] = {"a", "x", "y", "pc", "sp", nullptr};

// Four words stand twice; the list is kept as it was handed down.
const char* const instruction_tavro1[] = {
    "nop",  "andcc", "adda", "adca",  "orcc", "clra", "nega", "inca", "deca", "bita", "anda", "ora",   "eora",
    "tsta", "coma",  "lsla", "lsra",  "rola", "rora", "asra", "asla", "clra", "coma", "inca", "rola",  "psha",
    "pshx", "pshy",  "pshc", "pula",  "pulx", "puly", "pulc", "bcc",  "bhs",  "bcs",  "blo",  "beq",   "bge",
    "bgt",  "bhi",   "ble",  "bls",   "blt",  "bmi",  "bne",  "bpl",  "bra",  "bsr",  "bvc",  "bvs",   "clr",
    "cmpa", "cmpy",  "cmpx", "cmpsp", "com",  "neg",  "dec",  "tst",  "lsl",  "lsr",  "ror",  "asr",   "asl",
    "tfr",  "exg",   "inc",  "jmp",   "jsr",  "lda",  "ldsp", "ldx",  "ldy",  "leax", "leay", "leasp", "rol",
    "rts",  "rti",   "sbca", "sta",   "sts",  "stx",  "sty",  "stsp", "suba", nullptr};

// Walks the nullptr-ended list until a case-insensitive match is found; no match gives 0.
int InList(const char* const* list, const char* word) {
    for (; *list; list++)
        if (strcasecmp(*list, word) == 0) return 1;
    return 0;
}

// The ch != 0 test is needed because strchr also finds the terminating NUL, so a zero byte would
// otherwise count as an operator.
bool IsOperatorChar(int ch) { return ch != 0 && std::strchr("%&*+,-/<=>@[]^()|~", ch) != nullptr; }

bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

bool IsAsciiLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// A quoted token (string or character constant) closed by `quote`.
void EndQuoted(StyleContext& sc, int quote) {
    // A backslash before a quote, apostrophe or backslash steps onto that character, so the loop's
    // Forward passes it and it cannot close the constant: in "a\"b" the middle quote stays inside.
    if (sc.ch == '\\') {
        if (sc.chNext == '"' || sc.chNext == '\'' || sc.chNext == '\\') sc.Forward();
    } else if (sc.ch == quote) {
        // The closing quote keeps the constant's style before the run switches to default.
        sc.ForwardSetState(ASM_DEFAULT);
    } else if (sc.atLineEnd) {
        // No closing quote by the line end, so the whole run is restyled as ASM_STRINGEOL.
        sc.ChangeState(ASM_STRINGEOL);
        sc.ForwardSetState(ASM_DEFAULT);
    }
}

// Decides whether the current run stops at sc.ch; when it does, the state becomes ASM_DEFAULT so
// StartToken can begin a new run at that same character.
void EndToken(StyleContext& sc) {
    switch (sc.state) {
        case ASM_OPERATOR:
            if (!IsOperatorChar(sc.ch & 0xFF)) sc.SetState(ASM_DEFAULT);
            break;
        case ASM_NUMBER:
            // A number runs over all word characters, so letters and "$" after a digit or prefix
            // stay in it.
            if (!IsAWordChar(sc.ch)) sc.SetState(ASM_DEFAULT);
            break;
        case ASM_IDENTIFIER:
            if (!IsAWordChar(sc.ch)) {
                char s[100];
                sc.GetCurrentLowered(s, sizeof s);
                // The lists are tried in the order mnemonic, register, directive, so the first
                // list that holds the word decides; ChangeState recolours the finished run, and a
                // word in no list stays ASM_IDENTIFIER. For "LDA " the text "lda" is found among
                // the mnemonics.
                if (IsValidMnemonic(s))
                    sc.ChangeState(ASM_MNEMONIC);
                else if (IsValidRegister(s))
                    sc.ChangeState(ASM_REGISTER);
                else if (IsValidDirective(s))
                    sc.ChangeState(ASM_DIRECTIVE);
                sc.SetState(ASM_DEFAULT);
            }
            break;
        case ASM_COMMENT:
            if (sc.atLineEnd) sc.SetState(ASM_DEFAULT);
            break;
        case ASM_STRING: EndQuoted(sc, '"'); break;
        case ASM_CHARACTER: EndQuoted(sc, '\''); break;
        default: break;
    }
}

void StartToken(StyleContext& sc) {
    const int ch = sc.ch;
    if (IsCommentChar(ch)) {
        sc.SetState(ASM_COMMENT);
    } else if (IsDigit(ch & 0xFF) || ch == '$' || ch == '%' || ch == '@') {
        sc.SetState(ASM_NUMBER);
    } else if (ch == '#') {
        // No new run: the blanks since the last token join the number.
        if (!sc.atLineStart) sc.ChangeState(ASM_NUMBER);
    } else if (ch <= 0x7F) {
        if (IsAsciiLetter(ch) || ch == '_' || ch == '.')
            sc.SetState(ASM_IDENTIFIER);
        else if (ch == '"')
            sc.SetState(ASM_STRING);
        else if (ch == '\'')
            sc.SetState(ASM_CHARACTER);
        else if (IsOperatorChar(ch))
            sc.SetState(ASM_OPERATOR);
    } else if (IsNationalChar(ch)) {
        sc.SetState(ASM_IDENTIFIER);
    } else if (IsOperatorChar(ch & 0xFF)) {
        sc.SetState(ASM_OPERATOR);
    }
}

}  // namespace

int IsValidMnemonic(const char* word) { return InList(instruction_tavro1, word); }
int IsValidRegister(const char* word) { return InList(register_tavro, word); }
int IsValidDirective(const char* word) { return InList(pseudo_tavro, word); }

// Only ";" opens a comment, and EndToken ends it at the line end.
int IsCommentChar(int ch) { return ch == ';' ? 1 : 0; }

bool IsNationalChar(int ch) { return ch == 0x84 || ch == 0x85 || ch == 0x96 || ch == 0xA4 || ch == 0xA5 || ch == 0xB6; }

bool IsAWordChar(int ch) {
    if (ch > 0x7F) return IsNationalChar(ch);
    return IsAsciiLetter(ch) || IsDigit(ch) || ch == '$' || ch == '.' || ch == '_';
}

void ColouriseAsmDoc(const LexText& text, int initStyle, std::vector<unsigned char>& styles) {
    // An unclosed constant ends on its own line, so a range that starts after one starts in the
    // default style.
    if (initStyle == ASM_STRINGEOL) initStyle = ASM_DEFAULT;
    StyleContext sc(text, initStyle, styles);
    for (; sc.More(); sc.Forward()) {
        // A string or character constant carried over a continued line starts a new run of the
        // same style at the line start.
        if (sc.atLineStart && (sc.state == ASM_STRING || sc.state == ASM_CHARACTER)) sc.SetState(sc.state);

        // A "\" before the line end joins the next line; the state carries over.
        if (sc.ch == '\\' && (sc.chNext == '\n' || sc.chNext == '\r')) {
            // Steps onto the line end, and onto the LF of a CR LF pair, so the loop's Forward
            // lands on the next line's first character without EndQuoted or EndToken seeing the
            // line end.
            sc.Forward();
            if (sc.ch == '\r' && sc.chNext == '\n') sc.Forward();
            continue;
        }

        if (sc.atLineStart) {
            // In the first column a comment character or any word character starts a run before
            // EndToken runs, so a word there is styled as an identifier and classified when it
            // ends.
            if (IsCommentChar(sc.ch))
                sc.SetState(ASM_COMMENT);
            else if (IsAWordChar(sc.ch))
                sc.SetState(ASM_IDENTIFIER);
        }

        EndToken(sc);
        // A new run can start at this character only when EndToken has left or ended the current
        // one.
        if (sc.state == ASM_DEFAULT) StartToken(sc);
    }
    sc.Complete();
}

}  // namespace zx
