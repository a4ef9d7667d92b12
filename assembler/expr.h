// Expressions: scanner, syntax check and the evaluator.  The rules are not
// C's: a product binds tighter than a sum, every other binary operator takes
// a single term on its right and applies left to right.  Arithmetic wraps at
// 32 bits.
#pragma once

#include <cstdint>

#include "assembler/operand.h"
#include "assembler/symtab.h"

namespace mornasm {

struct Symbol;

// The scanner's and the evaluator's state.
struct ExprState {
    // Evaluation of one expression.
    int endFlag = 0;
    int parenCount = 0;
    int forwardRefs = 0;
    int errorStatus = 0;
    int depth = 0;
    Symbol* lastUndefined = nullptr;
    Operand* op = nullptr;
    // The scanner.
    int ctoken = 0;                    // last token read
    int32_t yyval = 0;                 // value of the last number
    char yytext[kMaxSymLen + 1] = {};  // text of the last symbol
    const char* tokStart = nullptr;
    // Where columns of messages are counted from.
    const char* colText = nullptr;
    int colBase = 0;
};

enum Token {
    T_EQ = 258,
    T_NE = 259,
    T_LE = 260,
    T_GE = 261,
    T_OROR = 262,
    T_ANDAND = 264,
    T_NOT = 265,
    T_COMPL = 266,
    T_XOR = 267,
    T_MINUS = 268,
    T_PLUS = 269,
    T_MUL = 270,
    T_DIV = 271,
    T_SHL = 272,
    T_SHR = 273,
    T_AND = 274,
    T_OR = 275,
    T_NUMBER = 276,
    T_SYMBOL = 277,
    T_LT = 284,
    T_GT = 285,
    T_MOD = 286,
    T_LPAREN = 287,
    T_RPAREN = 288,
    T_REG_A = 289,
    T_REG_CC = 291,
    T_REG_X = 292,
    T_REG_Y = 293,
    T_REG_SP = 294,
    T_LOCATION = 295,
};

// One token at g.Col_Ptr; mode 1 reads register words for the operand parser.
int gettoken(int mode);
// Syntax check at g.Col_Ptr: 0 or an error code 3000..3006.  g.Col_Ptr is left
// at the start.
int p00();
// Checks and evaluates the operand expression at g.Col_Ptr (leaving it behind
// the expression); 0 on success, 1 on a syntax error (reported when report).
int ppexpr(Operand& op, int report);
// Checks (always reporting) and evaluates text; column0 is the column of text
// in the source line.  g.Col_Ptr is kept.  0 after a syntax error.
int32_t evalexp(const char* text, int check, int column0);

}  // namespace mornasm
