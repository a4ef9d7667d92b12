// The system calls through which the save writes, sets the mode and renames,
// so that a test can make one of them fail at the step it wants to check (a
// write that returns 0, an interrupted write, a file system that refuses
// modes, a rename that fails after another one succeeded).  Production code
// never changes them.
#pragma once

#include <sys/types.h>

struct SaveFileCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fchmod)(int fd, mode_t mode);
    int (*rename)(const char* from, const char* to);
};

// The calls in use; starts as the system's own.
SaveFileCalls& saveFileCalls();
