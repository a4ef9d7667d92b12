#include "hwqlib/readfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadStatus ReadRegularFile(const std::string& path, std::size_t limit, std::string* bytes) {
    // Looked at before it is opened: opening a device can do something (a
    // serial line raises its modem lines), and a FIFO would wait for a writer.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return ReadStatus::CannotOpen;
    if (!S_ISREG(st.st_mode)) return ReadStatus::NotRegular;
    if (static_cast<unsigned long long>(st.st_size) > limit) return ReadStatus::TooLarge;
    // Non-blocking as well, in case the name was swapped for a FIFO meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ReadStatus::CannotOpen;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size) < limit ? static_cast<std::size_t>(st.st_size) : limit);
    char buf[65536];
    ReadStatus status = ReadStatus::Ok;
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
