// Command line, message lines, totals and exit statuses.
#include <filesystem>

#include "tests/assembler/asm_fixture.h"

namespace {

class Driver : public AsmTest {};

// The exact text expected when mornasm runs with no arguments at all.
const char kUsage[] =
    "Mornasm - TAVRO Absolute crossassembler, Version 1.2\n\n"
    "Mornasm creates a S-record format file named 'file.s19'\n"
    "from an assembly source file e.g. \"file.stavro\"\n"
    "Usage: Mornasm [ options ] file\n"
    "options: -L Create list file \"file.lst\"\n"
    "         -w Print warnings\n"
    "         -S Print symbol table\n"
    "         -g Generate source level debug information\n"
    "         -o [FILENAME] Rename output file\n"
    "         -d [DIRECTORY] Set directory for source (debugger info)\n"
    "         -D SYMBOL Enter 'SYMBOL' as defined in symbol table\n"
    "         -I [FILENAME] Include file\n"
    "         -S1 Force generation of S1-records\n"
    "         -S2 Force generation of S2-records\n"
    "         -S3 Force generation of S3-records\n"
    "compatibility options: -C option\n"
    "         nocase - Turn case sensivity OFF\n"
    "         nopure - Turn recognition of 'pure' assembler directives OFF \n"
    "         notrad - Turn recognition of 'traditional' assembler directives OFF\n";

TEST_F(Driver, UsageAndNoSource) {
    AsmResult r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kUsage);
    // Options with no source file print nothing and return 0.
    r = run({"-L"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // A value option as the last word is ignored.
    r = run({"-o"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(Driver, UnknownOptions) {
    write("t.stavro", "        NOP\n");
    // A value option does not take a joined value, so -ofile is unknown; -Cnonative and the extra
    // word after the source draw no message.
    AsmResult r = run({"-x", "-Lx", "-C", "notrad", "-Cnonative", "-ofile", "t.stavro", "extra"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Mornasm: Unknown option 'x' is ignored.\n"
              "Mornasm: Unknown option 'Lx' is ignored.\n"
              "Mornasm: Unknown compatibility option -C 'notrad' is ignored.\n"
              "Mornasm: Unknown option 'ofile' is ignored.\n"
              "-- No errors.\n");
    EXPECT_TRUE(exists("t.s19"));
}

TEST_F(Driver, CannotOpen) {
    AsmResult r = run({"-L", "missing.stavro"});
    // Nothing is written when the source cannot be opened.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Mornasm: Can't open 'missing.stavro'\n");
    EXPECT_FALSE(exists("missing.s19"));
    EXPECT_FALSE(exists("missing.qmem"));
}

TEST_F(Driver, ErrorLinesTotalsAndStatus) {
    // One error on line 3, two on line 7: one line each, status 2, no load file.
    AsmResult r = assemble("        NOP\n\n        ZAP\n\n\n\n        LDA #UNDEF1+UNDEF2,Q\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, errorLine(3, "Illegal mnemonic") + errorLine(7, "Undefined symbol 'UNDEF2'") + "-- 2 error(s).\n");
    EXPECT_FALSE(exists("t.s19"));
    EXPECT_TRUE(exists("t.qmem"));

    r = assemble("        NOP\n", {"-w"});
    // With -w the clean total has no "-- " prefix.
    EXPECT_EQ(r.out, "No errors.\n");
    r = assemble("        NOP\n");
    EXPECT_EQ(r.out, "-- No errors.\n");
    // A warning on a line that has an error is still reported and counted.
    r = assemble("        ZAP\n        FCS \"\xE9\n        END NOSTART\n", {"-w"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, errorLine(1, "Illegal mnemonic") + warningLine(2, "Illegal ASCII character") +
                         errorLine(2, "Bad operand syntax") + warningLine(3, "start symbol 'NOSTART' is defined") +
                         "-- 2 error(s).\n2 warning(s).\n");
}

TEST_F(Driver, MultipleDefinitions) {
    AsmResult r = assemble("L       NOP\nL       NOP\n        JMP L\n");
    // Both definitions of L are reported, and the JMP still emits 33 00.
    EXPECT_EQ(r.out, errorLine(1, "Multiple definition") + errorLine(2, "Multiple definition") + "-- 2 error(s).\n");
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0x00, 0x00, 0x33, 0x00}));
    // A symbol from -D clashes with a label of the same name.
    r = assemble("DBG     NOP\n", {"-D", "DBG"});
    EXPECT_EQ(r.out, errorLine(1, "Multiple definition") + "-- 1 error(s).\n");
}

TEST_F(Driver, PathsInMessages) {
    std::filesystem::create_directory("sub");
    write("sub/e.stavro", "        ZAP\n");
    // Relative: the absolute path; rooted: as given, normalised.
    AsmResult r = run({"sub/../sub/e.stavro"});
    EXPECT_EQ(r.out, errorLine(1, "Illegal mnemonic", "sub/e.stavro") + "-- 1 error(s).\n");
    // The leading "/" doubles the slash before dir_; the message still shows the normalised path.
    r = run({"/" + dir_ + "//sub/./e.stavro"});
    EXPECT_EQ(r.out, errorLine(1, "Illegal mnemonic", "sub/e.stavro") + "-- 1 error(s).\n");
    // Outputs go to the working directory; include directories are searched.
    r = run({"-I", "sub", "e.stavro"});
    EXPECT_EQ(r.out, errorLine(1, "Illegal mnemonic", "sub/e.stavro") + "-- 1 error(s).\n");
    EXPECT_TRUE(exists("e.qmem"));
    // A backslash is a file-name character, not a separator.
    write("a\\b.stavro", "        NOP\n");
    r = run({"a\\b.stavro"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(exists("a\\b.s19"));
}

TEST_F(Driver, RepeatedRunsStartFresh) {
    // This run leaves an #if open, turns case off and defines X1; b proves none of it carries
    // over.
    AsmResult a = assemble("#if 0\nV EQU 1\n", {"-C", "nocase", "-DX1"});
    AsmResult b = assemble("        NOP\n");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.out, "-- No errors.\n");
    EXPECT_EQ(read("t.s19"), "S104000000FB\nS9030001FB\n");
}

TEST_F(Driver, ExamplesAssembleWithoutErrors) {
    for (const char* name : {"count", "subroutine", "table"}) {
        // ZX_EXAMPLES is the examples folder given at build time; an empty read fails the test
        // before assembling.
        std::ifstream f(std::string(ZX_EXAMPLES) + "/" + name + ".stavro");
        std::stringstream s;
        s << f.rdbuf();
        ASSERT_FALSE(s.str().empty()) << name;
        AsmResult r = assemble(s.str(), {"-L", "-w"});
        EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
        EXPECT_EQ(r.out, "No errors.\n") << name;
    }
}

}  // namespace
