/*
 * Tokenizes and evaluates the assembler's 32-bit integer expressions over the shared cursor
 * g.Col_Ptr and the scratch state in g.expr. Each evaluation takes two steps. First p00End walks
 * the tokens once to check the syntax and find where the expression ends, then puts the cursor
 * back. Then evaluate calls the recursive p0 until an end flag is set. ppexpr parses an operand of
 * the current line and leaves the cursor where the check ended; evalexp evaluates separate text
 * and restores the cursor. Values wrap modulo 2^32, and undefined symbols count as 0.
 */
#include "assembler/expr.h"

#include <cstring>
#include <string>

#include "assembler/asm_state.h"
#include "hwqlib/hwqlib.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

namespace {

// A chain of '/', '~', '!' or '(' recurses once per link; past this depth
// the expression is refused instead of exhausting the stack.
constexpr int kMaxEvalDepth = 1000;

// Column for messages: the offset of p in the checked text, plus that text's first column.
int columnOf(const char* p) { return g.expr.colBase + static_cast<int>(p - g.expr.colText); }

bool isIdentCont(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDelimiter(char c) {
    // Bytes above 127 are negative as signed char, so they are delimiters too.
    if (static_cast<signed char>(c) <= 32 || c == 127) return true;
    return std::strchr("!%&()*+,-./:;<=>[]^{|}~", c) != nullptr;
}

// After one of these, '*' and '%' are operators; elsewhere '*' is the location counter and '%'
// begins a binary number.
bool isOperandToken(int t) { return t == T_NUMBER || t == T_SYMBOL || t == T_RPAREN; }

int digitOf(char c, int base) {
    const int d = hexDigit(c);
    return d < base ? d : -1;
}

// A number in base after its prefix; Col_Ptr moves behind it.
int scanNumber(const char* p, int base) {
    static const char* const msg[] = {"Illegal binary digit", "Illegal decimal digit", "Illegal hexadecimal digit"};
    const char* text = base == 2 ? msg[0] : base == 10 ? msg[1] : msg[2];
    uint32_t v = 0;
    // An empty digit run, as in a bare '$', is an error. After a bad digit, the rest of the word
    // is still consumed, so '12a' reports one illegal decimal digit. Digits beyond 32 bits wrap.
    bool bad = isDelimiter(*p);
    while (!isDelimiter(*p)) {
        int d = digitOf(*p, base);
        if (d < 0)
            bad = true;
        else
            v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        ++p;
    }
    g.Col_Ptr = p;
    if (bad) {
        Error(text);
        return g.expr.ctoken = 0;
    }
    g.expr.yyval = static_cast<int32_t>(v);
    return g.expr.ctoken = T_NUMBER;
}

int registerWord(const char* p) {
    char u = upper(p[0]);
    // A single letter counts only if no identifier character follows, so 'Xval' stays a symbol;
    // p[1] is tested before p[2] is read.
    if (!isIdentCont(p[1])) {
        if (u == 'A') return T_REG_A;
        if (u == 'X') return T_REG_X;
        if (u == 'Y') return T_REG_Y;
    }
    if (p[1] != '\0' && !isIdentCont(p[2])) {
        char u1 = upper(p[1]);
        if (u == 'S' && u1 == 'P') return T_REG_SP;
        if (u == 'C' && u1 == 'C') return T_REG_CC;
    }
    return 0;
}

}  // namespace

// Mode 0 reads expression operators; mode 1 knows only '*'. Register words come first in both
// modes, so A, X, Y, SP and CC never become symbols.
int gettoken(int mode) {
    const char* p = g.Col_Ptr;
    g.expr.tokStart = p;
    char c = *p;
    if (c == '\0') return g.expr.ctoken = 0;  // the end of the text is never passed
    if (int r = registerWord(p)) {
        g.Col_Ptr = p + (r == T_REG_SP || r == T_REG_CC ? 2 : 1);
        return g.expr.ctoken = r;
    }
    int two = 0, one = 0;
    // Two-character operators win over their first character, e.g. '<=' over '<'; a lone '=' falls
    // through as a raw character.
    if (mode == 0) {
        switch (c) {
            case '!':
                two = p[1] == '=' ? T_NE : 0;
                one = T_NOT;
                break;
            case '&':
                two = p[1] == '&' ? T_ANDAND : 0;
                one = T_AND;
                break;
            case '(': one = T_LPAREN; break;
            case ')': one = T_RPAREN; break;
            case '-': one = T_MINUS; break;
            case '<':
                two = p[1] == '=' ? T_LE : p[1] == '<' ? T_SHL : 0;
                one = T_LT;
                break;
            case '=': two = p[1] == '=' ? T_EQ : 0; break;
            case '>':
                two = p[1] == '=' ? T_GE : p[1] == '>' ? T_SHR : 0;
                one = T_GT;
                break;
            case '^': one = T_XOR; break;
            case '|':
                two = p[1] == '|' ? T_OROR : 0;
                one = T_OR;
                break;
            case '~': one = T_COMPL; break;
            case '+': one = T_PLUS; break;
            case '*': one = T_MUL; break;
            case '/': one = T_DIV; break;
            default: break;
        }
    } else if (c == '*') {
        one = isOperandToken(g.expr.ctoken) ? T_MUL : T_LOCATION;
    }
    if (two) {
        g.Col_Ptr = p + 2;
        return g.expr.ctoken = two;
    }
    if (one) {
        g.Col_Ptr = p + 1;
        return g.expr.ctoken = one;
    }
    if (c == '%') {
        if (isOperandToken(g.expr.ctoken)) {
            g.Col_Ptr = p + 1;
            return g.expr.ctoken = T_MOD;
        }
        return scanNumber(p + 1, 2);
    }
    if (c == '$') return scanNumber(p + 1, 16);
    if (c >= '0' && c <= '9') return scanNumber(p, 10);
    // A quoted character gives its signed byte value, so bytes above 127 are negative.
    if (c == '\'' && p[1] != '\0' && p[2] == '\'') {
        g.expr.yyval = static_cast<signed char>(p[1]);
        g.Col_Ptr = p + 3;
        return g.expr.ctoken = T_NUMBER;
    }
    if (isSymStart(c)) {
        const char* q = p;
        if (valid_sym(q, g.expr.yytext)) {
            g.Col_Ptr = q;
            return g.expr.ctoken = T_SYMBOL;
        }
    }
    // Any other character becomes its own byte value, below 256, and p0 ends an expression at any
    // such token.
    g.Col_Ptr = p + 1;
    return g.expr.ctoken = static_cast<unsigned char>(c);
}

namespace {

// Checks syntax without evaluating: a three-state walk returns 0 or a code from 3000 to 3006
// (syntaxText index plus 3000). It sets end to the token where the expression stops and errCol and
// errChar to the last token seen, then puts Col_Ptr back to start.
int p00End(const char*& end, int& errCol, char& errChar) {
    const char* start = g.Col_Ptr;
    enum { START, AFTER_OP, AFTER_OPERAND } state = START;
    int depth = 0, code = 0;
    g.expr.ctoken = 0;
    for (;;) {
        int tk = gettoken(0);
        const char* at = g.expr.tokStart;
        errChar = *at;
        errCol = columnOf(at);
        if (tk >= T_REG_A && tk <= T_REG_SP) {
            code = 3006;
        } else if (tk == T_NUMBER || tk == T_SYMBOL) {
            if (state == AFTER_OPERAND)
                code = 3003;
            else {
                state = AFTER_OPERAND;
                continue;
            }
        } else if (tk == T_EQ || tk == T_NE || tk == T_LE || tk == T_GE || tk == T_OROR || tk == T_ANDAND ||
                   tk == T_XOR || tk == T_PLUS || tk == T_MUL || tk == T_DIV || tk == T_SHL || tk == T_SHR ||
                   tk == T_AND || tk == T_OR || tk == T_MOD) {
            if (state != AFTER_OPERAND)
                code = 3002;
            else {
                state = AFTER_OP;
                continue;
            }
        } else if (tk == T_NOT || tk == T_COMPL || tk == T_MINUS) {
            state = AFTER_OP;
            continue;
        } else if (tk == T_LPAREN) {
            ++depth;
            if (state == AFTER_OPERAND)
                code = 3000;
            else {
                state = AFTER_OP;
                continue;
            }
        } else if (tk == T_RPAREN) {
            if (--depth < 0)
                code = 3001;
            else {
                state = AFTER_OPERAND;
                continue;
            }
        } else {
            char ch = tk < 256 ? static_cast<char>(tk) : *at;
            unsigned char u = static_cast<unsigned char>(ch);
            if (u > 32 && u < 127 && !isDelimiter(ch))
                code = 3005;
            else if (state == AFTER_OPERAND) {
                end = at;
                break;
            } else
                code = 3004;
        }
        end = at;
        break;
    }
    // An unclosed '(' counts as a missing parenthesis unless a surplus ')' came first.
    if (depth > 0 && code != 3001) code = 3000;
    g.Col_Ptr = start;
    return code;
}

const char* syntaxText(int code) {
    static const char* const text[] = {"Missing Parenthesis",
                                       "Unexpected Parenthesis",
                                       "Operand expected",
                                       "Missing operator",
                                       "Unterminated expression",
                                       "Illegal character",
                                       "Illegal use of reserved word"};
    return text[code - 3000];
}

void reportSyntax(int code, int col) {
    Error((std::string(syntaxText(code)) + ", Position[" + std::to_string(col) + "]").c_str());
}

uint32_t p0(uint32_t cur);

uint32_t newStep() { return p0(0); }

// Returns S + M*C, where S is the sum so far, M the multiplier and C the current value; evaluate
// passes each result back in as cur. Example '1+2*3': the first call returns 1. The second folds 1
// into S at '+', holds 2 because '*' follows, makes M 2, and returns 1+2*3 = 7. The third call
// meets the end and returns 7.
uint32_t p0(uint32_t cur) {
    uint32_t S = 0, M = 1, C = cur;
    // The error stops this call and every enclosing call at the loop head; the guard undoes the
    // count on every return.
    if (++g.expr.depth > kMaxEvalDepth) {
        Error("Expression nested too deeply");
        g.expr.errorStatus = -1;
    }
    struct DepthGuard {
        ~DepthGuard() { --g.expr.depth; }
    } guard;
    for (;;) {
        if (g.expr.errorStatus < 0) {
            g.expr.endFlag = 1;
            return C;
        }
        int tk = gettoken(0);
        if (tk < 256) {
            g.Col_Ptr = g.expr.tokStart;
            g.expr.endFlag = 1;
            return S + M * C;
        }
        switch (tk) {
            case T_NUMBER:
            case T_SYMBOL: {
                uint32_t v;
                if (tk == T_NUMBER) {
                    v = static_cast<uint32_t>(g.expr.yyval);
                } else {
                    bool forward = false;
                    Symbol* s = refsym(g.expr.yytext, forward);
                    if (!s) {
                        g.expr.errorStatus = -1;
                        v = 0;
                    } else {
                        if (forward) {
                            ++g.expr.forwardRefs;
                            g.expr.lastUndefined = s;
                        }
                        if (g.expr.op) {
                            if (g.expr.op->symbolCount++ == 0) g.expr.op->firstSymbol = s->name;
                        }
                        v = (s->flags & S_UNDEFINED) ? 0 : static_cast<uint32_t>(s->value);
                    }
                }
                const char* n = g.Col_Ptr;
                // An operand is held as C only before a multiplicative operator, so '*' binds
                // tighter than '+' and '-'.
                if (n[0] == '*' || n[0] == '/' || (n[0] == '%' && n[1] == '%')) {
                    C = v;
                    continue;
                }
                return S + M * v;
            }
            case T_PLUS:
                S += M * C;
                C = 0;
                continue;
            case T_MINUS:
                S += M * C;
                C = 0;
                // M is negated modulo 2^32: '5-3' returns 5 + 0xFFFFFFFF*3, which wraps to 2.
                M = 0u - M;
                continue;
            case T_MUL:
                M *= C;
                C = 0;
                continue;
            case T_DIV:
            case T_MOD: {
                int32_t d = static_cast<int32_t>(newStep());
                if (d == 0) {
                    Error("Integer divide by zero");
                    g.expr.errorStatus = -1;
                    return S;
                }
                // Dividing in 64 bits keeps -2147483648 / -1 from overflowing; the quotient wraps
                // back to 0x80000000. Both results truncate toward zero: -7/2 is -3 and -7%2 is
                // -1.
                int64_t c = static_cast<int32_t>(C);
                int64_t r = tk == T_DIV ? c / d : c % d;
                return S + M * static_cast<uint32_t>(r);
            }
            case T_SHL:
            case T_SHR: {
                // Only the low five bits of the count apply, so 33 shifts by 1; '>>' keeps the
                // sign, e.g. -8>>1 is -4.
                uint32_t k = newStep() & 31u;
                uint32_t r = tk == T_SHL ? C << k : static_cast<uint32_t>(static_cast<int32_t>(C) >> k);
                return S + M * r;
            }
            case T_AND: return S + M * (C & newStep());
            case T_OR: return S + M * (C | newStep());
            case T_XOR: return S + M * (C ^ newStep());
            case T_ANDAND: {
                uint32_t r = newStep();
                return S + M * ((C != 0 && r != 0) ? 1u : 0u);
            }
            case T_OROR: {
                uint32_t r = newStep();
                return S + M * ((C != 0 || r != 0) ? 1u : 0u);
            }
            case T_EQ:
            case T_NE:
            case T_LE:
            case T_GE: {
                // Comparisons are signed and add 1 or 0.
                int32_t l = static_cast<int32_t>(C), r = static_cast<int32_t>(newStep());
                bool holds = tk == T_EQ ? l == r : tk == T_NE ? l != r : tk == T_LE ? l <= r : l >= r;
                return holds ? S + M : S;
            }
            case T_NOT: return S + M * (newStep() == 0 ? 1u : 0u);
            case T_COMPL: return S + M * ~newStep();
            case T_LPAREN: {
                // Steps repeat until the matching ')' drops parenCount below this level. For
                // '(1+2)*3' the inner steps give 1, then 3; ')' returns 3, and the later '*' makes
                // 9.
                int count = ++g.expr.parenCount;
                while (g.expr.parenCount >= count && !g.expr.endFlag && g.expr.errorStatus >= 0) C = p0(C);
                return S + M * C;
            }
            case T_RPAREN: --g.expr.parenCount; return S + M * C;
            default:
                Error("Reached unreacheable point in Parser..P0");
                g.expr.errorStatus = -1;
                return S;
        }
    }
}

// Evaluates from g.Col_Ptr until the end flag.
int32_t evaluate(Operand* op) {
    g.expr.endFlag = 0;
    g.expr.parenCount = 0;
    g.expr.forwardRefs = 0;
    g.expr.depth = 0;
    g.expr.lastUndefined = nullptr;
    g.expr.op = op;
    g.expr.ctoken = 0;
    uint32_t v = 0;
    while (!g.expr.endFlag) v = p0(v);
    g.expr.op = nullptr;
    return static_cast<int32_t>(v);
}

}  // namespace

int p00() {
    const char* end;
    int col;
    char ch;
    return p00End(end, col, ch);
}

// report governs only the syntax-check message; digit errors and undefined symbols are reported
// either way.
int ppexpr(Operand& op, int report) {
    g.expr.colText = g.Line_Ptr;
    g.expr.colBase = 0;
    const char* start = g.Col_Ptr;
    const char* end = start;
    int col = 0;
    char ch = 0;
    int code = p00End(end, col, ch);
    // The tolerated code below stays here, but it is positive, and p0 stops only on negative
    // values.
    g.expr.errorStatus = code;
    if (code) {
        // Quietly, a character that cannot belong to a name, e.g. '5@', still yields the value,
        // with the cursor left on it for the caller to refuse.
        bool anyway = !report && code == 3005 && !isIdentCont(ch);
        if (!anyway) {
            if (report) reportSyntax(code, col);
            return 1;
        }
    }
    op = Operand();
    op.value = evaluate(&op);
    // Parsing goes on where the syntax check ended, whatever the evaluation
    // stopped at, so that both passes read the line alike.
    g.Col_Ptr = end;
    // Only the last forward-referenced symbol is checked, and only in pass 2.
    if (g.Pass == 2 && g.expr.lastUndefined && (g.expr.lastUndefined->flags & S_UNDEFINED))
        Error(("Undefined symbol '" + g.expr.lastUndefined->name + "'").c_str());
    op.forwardRefs = g.expr.forwardRefs;
    return 0;
}

// column0 is the column of text's first character. The cursor is restored on every path, and a
// syntax error gives 0.
int32_t evalexp(const char* text, int check, int column0) {
    const char* saved = g.Col_Ptr;
    g.expr.colText = text;
    g.expr.colBase = column0;
    g.Col_Ptr = text;
    const char* end;
    int col = 0;
    char ch = 0;
    int code = p00End(end, col, ch);
    if (code) {
        reportSyntax(code, col);
        g.Col_Ptr = saved;
        return 0;
    }
    // p00End leaves errorStatus untouched, and a stale negative value would stop p0 at once.
    g.expr.errorStatus = 0;
    int32_t v = evaluate(nullptr);
    if (g.Pass == 2 && check && g.expr.lastUndefined && (g.expr.lastUndefined->flags & S_UNDEFINED))
        Error(("Undefined symbol '" + g.expr.lastUndefined->name + "'").c_str());
    g.Col_Ptr = saved;
    return v;
}

}  // namespace mornasm
