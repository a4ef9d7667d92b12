// A file that may not be replaced nor removed while the guard lives, not even
// by root: the refusal a shared sticky folder gives a student for another
// user's file, which root (who runs CI) passes, and one the folder's modes
// do not foretell.  `set` is false where the file system or the missing
// capability does not allow the flag; a test then skips.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

struct Immutable {
    explicit Immutable(std::string path) : path(std::move(path)) { set = flag(true); }
    ~Immutable() {
        if (set) flag(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool flag(bool on) const {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::string path;
    bool set = false;
};
