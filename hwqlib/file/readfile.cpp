#include "hwqlib/file/readfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor of a regular file opened for reading, still non-blocking;
// -1 with the reason in *status.  `st` describes what was opened.
int openRegular(const std::string& path, struct stat& st, ReadStatus* status) {
    // Looked at before it is opened: opening a device can do something (a
    // serial line raises its modem lines), and a FIFO would wait for a writer.
    if (::stat(path.c_str(), &st) != 0) {
        *status = ReadStatus::CannotOpen;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        *status = ReadStatus::NotRegular;
        return -1;
    }
    // Non-blocking as well, in case the name was swapped for a FIFO meanwhile;
    // what counts is what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *status = ReadStatus::CannotOpen;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *status = ReadStatus::NotRegular;
        return -1;
    }
    *status = ReadStatus::Ok;
    return fd;
}

}  // namespace

ReadStatus ReadRegularFile(const std::string& path, std::size_t limit, std::string* bytes) {
    struct stat st;
    ReadStatus status;
    const int fd = openRegular(path, st, &status);
    if (fd < 0) return status;
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size) < limit ? static_cast<std::size_t>(st.st_size) : limit);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = ReadStatus::CannotOpen;
            break;
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > limit - data.size()) {
            status = ReadStatus::TooLarge;  // it grew while we read
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (status == ReadStatus::Ok) *bytes = std::move(data);
    return status;
}

std::FILE* OpenRegularFile(const std::string& path, ReadStatus* status) {
    ReadStatus why;
    if (!status) status = &why;
    struct stat st;
    const int fd = openRegular(path, st, status);
    if (fd < 0) return nullptr;
    // A regular file never makes a read wait; blocking reads again, so that
    // stdio never mistakes EAGAIN for a read error.
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* f = nullptr;
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) f = ::fdopen(fd, "r");
    if (!f) {
        ::close(fd);
        *status = ReadStatus::CannotOpen;
    }
    return f;
}
