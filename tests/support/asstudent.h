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
// A step of the program under test whose outcome depends on permissions
// cannot go to a child when it needs the toolkit (a Save through the menu
// shows its message in the test's own window).  FilesAs(Student()) lets the
// calling thread reach files as the student while it lives: Linux's
// filesystem uid and gid, which only file access checks use and which a
// thread keeps to itself, so the toolkit's other threads and the display
// connection go on as before.  The supplementary groups stay the suite's.
//
// The users have no entry in /etc/passwd: permissions go by numbers only.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/fsuid.h>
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
// Somebody of another course: in none of this course's groups.
inline Identity Outsider() { return {64013, 64013, {}}; }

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

class FilesAs {
public:
    explicit FilesAs(const Identity& who) {
        if (!CanSwitchUsers()) return;
        m_gid = static_cast<gid_t>(::setfsgid(who.gid));
        m_uid = static_cast<uid_t>(::setfsuid(who.uid));
        // Both calls return the old id, whether or not they took the new
        // one; an id the calls cannot take (-1) only tells the current one.
        const bool switched = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == who.uid &&
                              static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))) == who.gid;
        EXPECT_TRUE(switched) << "could not reach files as uid " << who.uid;
    }
    ~FilesAs() {
        if (!CanSwitchUsers()) return;
        ::setfsuid(m_uid);
        ::setfsgid(m_gid);
    }
    FilesAs(const FilesAs&) = delete;
    FilesAs& operator=(const FilesAs&) = delete;

private:
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

// In a forked child: takes on `who` for good (as root; any other user stays
// who it is).  False where that failed.
inline bool BecomeUser(const Identity& who) {
    if (!CanSwitchUsers()) return true;
    // Groups first: once the uid is dropped they can no longer change.
    return ::setgroups(who.groups.size(), who.groups.data()) == 0 && ::setgid(who.gid) == 0 && ::setuid(who.uid) == 0;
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
        if (!BecomeUser(who)) ::_exit(125);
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

// Whether `who` may open `path` for reading: who may read a file, as the
// kernel decides it from the mode, the ACL and the folders on the way.
inline bool OpensAs(const Identity& who, const std::string& path) {
    return RunAs(who,
                 [&](std::string*) {
                     const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                     if (fd >= 0) ::close(fd);
                     return fd >= 0 ? 0 : 1;
                 })
        .ok();
}

}  // namespace asstudent
