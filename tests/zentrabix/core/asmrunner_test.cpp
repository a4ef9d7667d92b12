/*
 * Tests the helpers that start the assembler: the argument list and display text built from a tool
 * folder and a source path, the messages shown to the user, the exit-code failure check, and the
 * check that reports why a program path cannot be started.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/scratchfolder.h"
#include "zentrabix/core/asmrunner.h"

namespace {

TEST(AssemblerCommand, PathReachesTheAssemblerAsOneArgument) {
    // The path holds a space, quotes, a backslash, an apostrophe and $HOME, so the test passes
    // only if argv keeps it as one unaltered element.
    const std::string source = "/home/u/my \"odd\" dir\\x/it's $HOME.stavro";
    const zx::AssemblerCommand c = zx::MakeAssemblerCommand("/opt/zx bin", source);
    ASSERT_EQ(c.argv.size(), 3u);
    EXPECT_EQ(c.argv[0], "/opt/zx bin/mornasm");
    EXPECT_EQ(c.argv[1], "-L");
    EXPECT_EQ(c.argv[2], source);
    EXPECT_EQ(c.display, "/opt/zx bin/mornasm -L \"" + source + "\"");
}

TEST(AssemblerCommand, TextsShownToTheUser) {
    EXPECT_EQ(zx::TerminationText("/x/mornasm -L \"/w/p.stavro\"", 2),
              "command '/x/mornasm -L \"/w/p.stavro\"' terminated with exit code 2.");
    EXPECT_EQ(zx::TerminationText("c", -1), "command 'c' terminated with exit code -1.");
    EXPECT_EQ(zx::NamingLine("prog.stavro"), "Assembling: 'prog.stavro'\n");
    EXPECT_EQ(zx::OutputLine("No errors."), "No errors.\n");
    // Only exit code 0 counts as success; -1 and 1 both fail.
    EXPECT_FALSE(zx::RunFailed(0));
    EXPECT_TRUE(zx::RunFailed(-1));
    EXPECT_TRUE(zx::RunFailed(1));
}

TEST(AssemblerCommand, ProgramThatCannotStartIsNamed) {
    const ScratchFolder scratch("zx-runner-");
    const std::string dir = scratch.dir.string();
    const std::string plain = dir + "/mornasm.txt", exe = dir + "/mornasm";
    std::ofstream(plain) << "x";
    std::ofstream(exe) << "#!/bin/sh\n";
    // owner_all makes the script executable, so it alone should pass the check.
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);

    const auto missing = zx::ProgramProblem(dir + "/nothing");
    ASSERT_TRUE(missing.has_value());
    // The problem text must name the missing path.
    EXPECT_NE(missing->find(dir + "/nothing"), std::string::npos);
    EXPECT_TRUE(zx::ProgramProblem(dir).has_value());    // a directory
    EXPECT_TRUE(zx::ProgramProblem(plain).has_value());  // not executable
    EXPECT_FALSE(zx::ProgramProblem(exe).has_value());
}

}  // namespace
