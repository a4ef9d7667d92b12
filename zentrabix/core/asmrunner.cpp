/*
 * Builds the argument vector and the display text for an assembler run, the messages shown around
 * that run, and a check made before the program is started. The display puts the source path in
 * quotes only for showing; argv carries the path as a single element.
 */
#include "zentrabix/core/asmrunner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zx {

AssemblerCommand MakeAssemblerCommand(const std::string& startDirectory, const std::string& sourcePath) {
    AssemblerCommand c;
    const std::string program = startDirectory + "/mornasm";
    c.argv = {program, "-L", sourcePath};
    c.display = program + " -L \"" + sourcePath + "\"";
    return c;
}

std::string TerminationText(const std::string& display, int status) {
    return "command '" + display + "' terminated with exit code " + std::to_string(status) + ".";
}

std::string NamingLine(const std::string& fileNameWithExt) { return "Assembling: '" + fileNameWithExt + "'\n"; }

std::string OutputLine(const std::string& line) { return line + "\n"; }

std::optional<std::string> ProgramProblem(const std::string& programPath) {
    struct stat st {};
    // Any stat failure is reported as a missing program.
    if (stat(programPath.c_str(), &st) != 0) return "The assembler '" + programPath + "' does not exist.";
    // A directory or other non-regular file, or one this process may not execute, is reported as
    // not executable.
    if (!S_ISREG(st.st_mode) || access(programPath.c_str(), X_OK) != 0)
        return "The assembler '" + programPath + "' is not an executable file.";
    return std::nullopt;
}

}  // namespace zx
