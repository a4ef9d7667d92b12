// Conditional assembly: nesting, the depth limit, #elif, #define and errors.
#include "tests/assembler/asm_fixture.h"

namespace {

// The fixture as it stands; the alias only names the test group.
class Conditional : public AsmTest {};

TEST_F(Conditional, IfElseEndifWithNesting) {
    AsmResult r = assemble(
        "#if 0\n        FCB 1\n#if 1\n        FCB 2\n#else\n        FCB 3\n#endif\n#else\n"
        "        FCB 4\n#if 1\n        FCB 5\n#else\n        FCB 6\n#endif\n#endif\n        FCB 7\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), (std::vector<int>{4, 5, 7}));
    // Values and symbols; "#" may be followed by blanks and any case.
    r = assemble("N       EQU 3\n  #  IF N-3\n        FCB 1\n#ELSE\n        FCB 2\n#endif\n");
    EXPECT_EQ(s19Bytes(), std::vector<int>{2});
}

TEST_F(Conditional, IfdefIfndefAndCommandLineSymbols) {
    const std::string src = "#ifdef DEBUG\n        FCB 1\n#endif\n#ifndef DEBUG\n        FCB 2\n#endif\n";
    assemble(src);
    EXPECT_EQ(s19Bytes(), std::vector<int>{2});
    assemble(src, {"-D", "DEBUG"});
    EXPECT_EQ(s19Bytes(), std::vector<int>{1});
    // -D accepts the symbol as the next word or joined to the option.
    assemble(src, {"-DDEBUG"});
    EXPECT_EQ(s19Bytes(), std::vector<int>{1});
    // #define takes effect from its line on.
    assemble(
        "#define FAST 1\n"
        "#ifdef FAST\n        FCB 3\n#endif\n#if FAST+1\n        FCB 4\n#endif\n");
    EXPECT_EQ(s19Bytes(), (std::vector<int>{3, 4}));
}

TEST_F(Conditional, ElifTestsDefinednessNotValue) {
    const std::string src =
        "ZERO    EQU 0\n#if 0\n        FCB 1\n#elif ZERO\n        FCB 2\n#elif ZERO\n        FCB 3\n"
        "#else\n        FCB 4\n#endif\n";
    // ZERO is defined although its value is 0, so the first #elif is taken and the second is not
    // tried; NOTHERE is not defined, so #else is taken.
    AsmResult r = assemble(src);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), std::vector<int>{2});
    r = assemble("#if 0\n#elif NOTHERE\n        FCB 1\n#else\n        FCB 2\n#endif\n");
    EXPECT_EQ(s19Bytes(), std::vector<int>{2});
}

TEST_F(Conditional, DepthLimit) {
    std::string nineteen, twenty;
    for (int i = 0; i < 19; ++i) nineteen += "#if 1\n";
    std::string closing;
    for (int i = 0; i < 19; ++i) closing += "#endif\n";
    // Nineteen nested levels are within the limit.
    AsmResult r = assemble(nineteen + "        FCB 1\n" + closing);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), std::vector<int>{1});
    r = assemble(nineteen + "#if 1\n        FCB 1\n#endif\n" + closing);
    EXPECT_EQ(r.out, errorLine(20, "#if too deeply nested") + "-- 1 error(s).\n");
    r = assemble(nineteen + "#ifndef X\n#endif\n" + closing);
    EXPECT_EQ(r.out, errorLine(20, "#ifndef too deeply nested") + "-- 1 error(s).\n");
    // #else and #elif beyond the limit change nothing; the lines are assembled.
    r = assemble(nineteen + "#if 0\n#else\n#elif X\n        FCB 2\n#endif\n" + closing);
    // The single error is the refused twentieth #if; with errors no load file is written, so the
    // bytes are read from t.qmem.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(qmemBytes(), std::vector<int>{2});
    std::string many;
    for (int i = 0; i < 40; ++i) many += "#if 0\n#else\n#elif A\n";
    for (int i = 0; i < 40; ++i) many += "#endif\n";
    r = assemble(many);
    // Forty levels, each with #else and #elif, push well past the limit.
    EXPECT_GT(r.status, 0);  // errors, but no crash and no runaway index
}

TEST_F(Conditional, Errors) {
    AsmResult r = assemble("#else\n#elif X\n#endif\n#if 1\n#else\n#else\n#elif X\n#endif\n#error stop here\n");
    EXPECT_EQ(r.out, errorLine(1, "#else with no #if") + errorLine(2, "#elif with no #if") +
                         errorLine(3, "#endif with no #if") + errorLine(6, "#else after #else") +
                         errorLine(7, "#elif after #else") + errorLine(9, "Message Directive") + "-- 6 error(s).\n");
    // #error inside a skipped part says nothing.
    r = assemble("#if 0\n#error no\n#endif\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Conditional, DefineMessages) {
    // -w makes warnings visible; the same value again only warns, a new value warns and is an
    // error, and a define with parameters is ignored with a warning.
    AsmResult r = assemble("#define A1 1\n#define A1 1\n#define A1 2\n#define M(x) x\n", {"-w"});
    EXPECT_EQ(r.out, warningLine(2, "symbol 'A1' previously defined at line 1") +
                         warningLine(3, "symbol 'A1' previously defined at line 1") +
                         errorLine(3, "symbol 'A1' redefined at line 3") +
                         warningLine(4, "Macro Expansions is NOT supported, 'define' igored") +
                         "-- 1 error(s).\n3 warning(s).\n");
}

TEST_F(Conditional, NopureTurnsDirectivesOff) {
    AsmResult r = assemble("#if 0\n        #if 0\n");
    EXPECT_EQ(r.out, errorLine(2, "#if with no #endif") + "-- 1 error(s).\n");
    r = assemble("#if 0\n        #if 0\n", {"-C", "nopure"});
    EXPECT_EQ(r.out, errorLine(1, "Illegal label") + errorLine(2, "Illegal mnemonic") + "-- 2 error(s).\n");
}

}  // namespace
