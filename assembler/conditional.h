// Conditional assembly: #if, #ifdef, #ifndef, #elif, #else, #endif,
// #define and #error.
#pragma once

namespace mornasm {

enum CondCode {
    C_IF = 44,
    C_ELSE = 45,
    C_ENDIF = 46,
    C_ELIF = 47,
    C_IFDEF = 48,
    C_DEFINE = 49,
    C_IFNDEF = 50,
    C_ERROR = 51
};

// Clears the conditional state (start of every pass).
void condReset();
// The directive's code when p (at "#") starts one, else 0; moves p behind
// the word.
int is_conditional_macro_directive(const char*& p);
// Carries out the directive whose operands start at rest.
int DoCond(int code, const char* rest);
int is_true_level();
// End of pass 2: reports a conditional left open.
void condCheckBalanced();

}  // namespace mornasm
