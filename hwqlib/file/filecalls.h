// The system calls through which the save creates and opens, writes, sets the
// mode and the extended attributes, and renames (and through which the backup
// copies are created), so that a test can make one
// of them fail at the step it wants to check (a write that returns 0, an
// interrupted write, a file system that refuses modes or attributes, a rename
// that fails after another one succeeded) or watch what the save asks for
// (the mode a new file is created with).  Production code never changes them.
#pragma once

#include <sys/types.h>

struct SaveFileCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fchmod)(int fd, mode_t mode);
    int (*rename)(const char* from, const char* to);
    int (*open)(const char* path, int flags, mode_t mode);
    int (*fsetxattr)(int fd, const char* name, const void* value, size_t size, int flags);
};

// The calls in use; starts as the system's own.
SaveFileCalls& saveFileCalls();
