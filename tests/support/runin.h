// Runs a program in a folder without a shell, so that the paths of the
// checkout and of the scratch folder reach it as they are, whatever they
// hold (blanks, quotes).  Its standard output goes to `output`; its standard
// error stays the test's, so that what it said shows in a failure's report.
// Gives its exit status: 126 where the child could not open `output` or
// enter `dir`, 127 where the program could not be started, -1 where it did
// not run to an end.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline int RunIn(const std::string& dir, const std::vector<std::string>& args,
                 const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(out, 1) < 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
