// What an assembly run passes to `mornasm` and shows the user.  The program
// is started with an argument vector, so any file name reaches it unchanged;
// the command line text is only shown in the status bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zx {

struct AssemblerCommand {
    std::vector<std::string> argv;  // program, "-L", source path
    std::string display;            // for the status bar
};

// `startDirectory` is the directory that holds zentrabix, without a trailing
// separator; `sourcePath` the absolute source path.
AssemblerCommand MakeAssemblerCommand(const std::string& startDirectory, const std::string& sourcePath);

// "command '<display>' terminated with exit code <status>."
std::string TerminationText(const std::string& display, int status);

// The Output page's first line: "Assembling: '<name.ext>'" and a line end.
std::string NamingLine(const std::string& fileNameWithExt);

// An Output page line as shown: the captured line and "\n".
std::string OutputLine(const std::string& line);

// Why the program cannot be started (missing, a directory, not executable),
// or nothing when it can.  The text names the path.
std::optional<std::string> ProgramProblem(const std::string& programPath);

// Any status other than 0 is a failed run.
inline bool RunFailed(int status) { return status != 0; }

}  // namespace zx
