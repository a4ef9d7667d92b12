// Expression rules: precedence that is not C's, 32-bit wrap, and the errors.
#include "tests/assembler/asm_fixture.h"

namespace {

// Fixture whose value() helper assembles a one-line EQU and returns what the symbol table shows
// for V, so each expression can be checked as a plain number.
class Expressions : public AsmTest {
protected:
    // Value of expr as the EQU symbol V, read from the -S symbol table.
    uint32_t value(const std::string& expr, std::string* messages = nullptr) {
        // The -S option prints the symbol table to standard output, which is where the value is
        // read from.
        AsmResult r = assemble("V       EQU     " + expr + "\n", {"-S"});
        // Keeps everything printed before the first "-- " summary line, so callers can inspect the
        // error lines.
        if (messages) *messages = r.out.substr(0, r.out.find("-- "));
        // A table row has the form tab, hex value, tab, name, newline, so this finds the row for
        // V.
        auto p = r.out.find("\tV\n");
        EXPECT_NE(p, std::string::npos) << expr << "\n" << r.out;
        // Returns a sentinel after EXPECT_NE has already recorded the failure, so the caller's
        // comparison fails too.
        if (p == std::string::npos) return 0xDEADBEEF;
        // Searches back from just before V's tab to the tab that opens the row; the hex text
        // between the two tabs is parsed in base 16.
        auto start = r.out.rfind('\t', p - 1);
        return static_cast<uint32_t>(std::stoul(r.out.substr(start + 1, p - start - 1), nullptr, 16));
    }
};

// The cases pin down the assembler's own precedence. "8/2*3" gives 1 because it groups as 8/(2*3),
// and "1<<2+1" gives 5 as (1<<2)+1. Arithmetic wraps at 32 bits: "$7FFFFFFF+1" gives INT32_MIN.
// "1<<33" gives 2, so the shift count is taken modulo 32. Division truncates toward zero: "7/-2"
// gives -3 and "-7%3" gives -1.
TEST_F(Expressions, EvaluationOrder) {
    const struct {
        const char* expr;
        int32_t value;
    } cases[] = {
        {"2+3*4", 14},
        {"10-2*3", 4},
        {"8/2*3", 1},
        {"2*7/3", 4},
        {"2*7%3", 2},
        {"1<<2+1", 5},
        {"1&3+4", 5},
        {"(2+3)*4", 20},
        {"-3*2", -6},
        {"~0+1", 0},
        {"-5", -5},
        {"'A'", 65},
        {"%101", 5},
        {"7%3", 1},
        {"7%%11", 1},
        {"$FFFFFFFF+1", 0},
        {"-7%3", -1},
        {"7/-2", -3},
        {"1<<33", 2},
        {"-8>>1", -4},
        {"3==3", 1},
        {"3!=3", 0},
        {"2<=3", 1},
        {"2>=3", 0},
        {"!0", 1},
        {"!5", 0},
        {"0||2", 1},
        {"2&&0", 0},
        {"6^3", 5},
        {"6|1", 7},
        {"2*(3+4)", 14},
        {"((1))", 1},
        {"5--3", 8},
        {"$7FFFFFFF+1", INT32_MIN},
        {"-$80000000/-1", INT32_MIN},
    };
    // The cast to int32_t lets negative expected values compare against the unsigned table value.
    for (const auto& c : cases) EXPECT_EQ(static_cast<int32_t>(value(c.expr)), c.value) << c.expr;
}

// Positions count from column 0 of the line. "5+" reports 18, one past the last character. "6/2/3"
// groups as 6/(2/3), which is 6/0.
TEST_F(Expressions, SyntaxErrorsWithPosition) {
    // The operand starts in column 16.
    const struct {
        const char* expr;
        const char* message;
    } cases[] = {
        {"+5", "Operand expected, Position[16]"},
        {"5+", "Unterminated expression, Position[18]"},
        {"(5", "Missing Parenthesis, Position[18]"},
        {"5)", "Unexpected Parenthesis, Position[17]"},
        {"5(1)", "Missing Parenthesis, Position[17]"},
        {"5 5", "-"},  // a blank ends the expression: no error
        {"5'", "Illegal decimal digit"},
        {"Q'", "Illegal character, Position[17]"},
        {"X", "Illegal use of reserved word, Position[16]"},
        {"1+sp", "Illegal use of reserved word, Position[18]"},
        {"1+cc", "Illegal use of reserved word, Position[18]"},
        {"a", "Illegal use of reserved word, Position[16]"},
        {"$1G", "Illegal hexadecimal digit"},
        {"12ab", "Illegal decimal digit"},
        {"%102", "Illegal binary digit"},
        {"$", "Illegal hexadecimal digit"},
        {"5<3", "Reached unreacheable point in Parser..P0"},
        {"6/2/3", "Integer divide by zero"},
        {"4%0", "Integer divide by zero"},
    };
    for (const auto& c : cases) {
        AsmResult r = assemble(std::string("V       EQU     ") + c.expr + "\n");
        // The "-" marker means the line must assemble with no message at all.
        if (std::string(c.message) == "-") {
            EXPECT_EQ(r.out, "-- No errors.\n") << c.expr;
        } else {
            // Comparing the whole output proves there is exactly one error line, followed by the
            // count.
            EXPECT_EQ(r.out, errorLine(1, c.message) + "-- 1 error(s).\n") << c.expr;
        }
    }
}

// After 8/0 the evaluation stops with 3 already summed, so "+100" is never added.
TEST_F(Expressions, DivisionByZeroKeepsTheSumBeforeIt) {
    std::string messages;
    EXPECT_EQ(value("3+8/0+100", &messages), 3u);
    EXPECT_EQ(messages.substr(0, messages.find("\n\n--")),
              errorLine(1, "Integer divide by zero").substr(0, messages.find("\n\n--")));
    // When find and rfind agree, "Error" appears at most once, so the division is reported only
    // one time.
    EXPECT_EQ(messages.find("Error"), messages.rfind("Error"));
}

TEST_F(Expressions, UndefinedSymbols) {
    // EQU takes 0 for an undefined symbol without a message; an operand reports it.
    EXPECT_EQ(value("NOWHERE+2"), 2u);
    AsmResult r = assemble("        LDA #NOWHERE+2\n");
    EXPECT_EQ(r.out, errorLine(1, "Undefined symbol 'NOWHERE'") + "-- 1 error(s).\n");
    // Symbols may hold "$" and "." after the first character.
    r = assemble("b.c$    NOP\n        JMP b.c$\n");
    EXPECT_EQ(r.status, 0);
    // NOP assembles at address 0, so the JMP's operand byte is 0 once the label with "." and "$"
    // in its name resolves.
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x00, 0x33, 0x00}));
}

// Checks that 5000 stacked unary operators and 3000 nested parentheses both end with status 1 and
// are refused rather than crashing.
TEST_F(Expressions, DeepNestingIsRefusedNotACrash) {
    std::string deep(5000, '~');
    AsmResult r = assemble("V       EQU     " + deep + "0\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, errorLine(1, "Expression nested too deeply") + "-- 1 error(s).\n");
    std::string parens = std::string(3000, '(') + "1" + std::string(3000, ')');
    r = assemble("V       EQU     " + parens + "\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace
