// Running part of a test as an ordinary user.
//
// The suite often runs as root (CI does), and root passes every permission
// check: a save into a folder nobody may write, a read of a 0600 file of
// somebody else, all succeed.  A test whose outcome depends on permissions
// or ownership therefore does that step in a forked child that drops to one
// of the test users below, whatever user runs the suite:
//
//   RunAs(Student(), [&](std::string* say) { ...; return ok ? 0 : 1; });
//
// The child runs `body` and exits with its result; whatever the body puts in
// `*say` comes back in the outcome (an errno, a text to compare).  Nothing
// of the toolkit may be touched in the child: it shares the parent's display
// connection.
//
// As root, the child takes the test user's uid, gid and groups.  As any
// other user the child stays who it is, which is already unprivileged; a
// test that needs two distinct users (a teacher's file saved by a student)
// starts with ZX_NEED_USER_SWITCH(), which skips it with its reason.
//
// The users have no entry in /etc/passwd: permissions go by numbers only.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace asstudent {

// The group a course's students and its teacher share.
constexpr gid_t kCourseGid = 64020;

struct Identity {
    uid_t uid;
    gid_t gid;                  // primary group
    std::vector<gid_t> groups;  // supplementary groups
};

// A student in the course group, with a group of its own as primary group.
inline Identity Student() { return {64010, 64010, {kCourseGid}}; }
// A second student: the same course, another person.
inline Identity OtherStudent() { return {64012, 64012, {kCourseGid}}; }
// The teacher who owns the course folder's files.
inline Identity Teacher() { return {64011, 64011, {kCourseGid}}; }

// True when the children can take the test users' identities.
inline bool CanSwitchUsers() { return ::geteuid() == 0; }

#define ZX_NEED_USER_SWITCH()                                                                     \
    do {                                                                                          \
        if (!asstudent::CanSwitchUsers())                                                         \
            GTEST_SKIP() << "needs two distinct users: run as root to let the test take them on"; \
    } while (0)

struct Outcome {
    bool exited = false;  // the body returned (else a signal ended it)
    int status = -1;      // what the body returned
    int signal = 0;       // the signal that ended it
    std::string said;     // what the body put in *say

    bool ok() const { return exited && status == 0; }
};

// Gives `path` to `who` (only where we may: as root).
inline void GiveTo(const std::string& path, const Identity& who) {
    if (CanSwitchUsers() && ::lchown(path.c_str(), who.uid, who.gid) != 0) std::perror(path.c_str());
}

inline Outcome RunAs(const Identity& who, const std::function<int(std::string* say)>& body) {
    Outcome outcome;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return outcome;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return outcome;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (CanSwitchUsers()) {
            // Groups first: once the uid is dropped they can no longer change.
            if (::setgroups(who.groups.size(), who.groups.data()) != 0 || ::setgid(who.gid) != 0 ||
                ::setuid(who.uid) != 0)
                ::_exit(125);
        }
        std::string said;
        const int status = body(&said);
        const char* p = said.data();
        size_t left = said.size();
        while (left > 0) {
            const ssize_t n = ::write(pipeFds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::_exit(status & 0xFF);
    }
    ::close(pipeFds[1]);
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        outcome.said.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return outcome;
    }
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace asstudent
