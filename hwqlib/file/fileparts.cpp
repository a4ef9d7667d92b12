/*
 * Each function is a separate step: FolderOf and BaseOf split paths, CreateUnique takes names from
 * UniqueName until an O_EXCL open succeeds, WriteAll, SyncAndClose and SyncFolder put the bytes
 * and the name on disk, and FileSizeSignalHeld holds SIGXFSZ for one scope. The only state kept
 * between calls is UniqueName's counter.
 */
#include "hwqlib/file/fileparts.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace fileparts {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at position 0 is the root, so "/a" gives "/" rather than an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UniqueName(const std::string& folder, const char* prefix) {
    static unsigned long counter = 0;
    // The clock, the process id and a per-call counter are mixed so that calls in one clock tick,
    // or in two processes, still differ; eight base-36 digits are then taken from the low end.
    const auto now = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long mix = now ^ (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15UL);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/" + prefix;
    for (int i = 0; i < 8; ++i) {
        name += digits[mix % 36];
        mix /= 36;
    }
    return name;
}

int CreateUnique(const std::string& folder, const char* prefix, mode_t mode, OpenCall open, std::string* name,
                 int* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = UniqueName(folder, prefix);
        const int fd = open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        // Only a name already taken is retried; any other failure ends the loop at once, with that
        // errno reported.
        if (errno != EEXIST) break;
    }
    SetError(error, errno);
    return -1;
}

bool WriteAll(int fd, const std::string& bytes, WriteCall write, int* error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, n < 0 ? errno : EIO);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncAndClose(int fd, bool ok, int* error) {
    if (ok && ::fsync(fd) != 0) {
        SetError(error, errno);
        ok = false;
    }
    // The descriptor is closed even after a failure, but a close error is only stored where
    // nothing failed before, so *error keeps the first error.
    if (::close(fd) != 0 && ok) {
        SetError(error, errno);
        ok = false;
    }
    return ok;
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

FileSizeSignalHeld::FileSizeSignalHeld() {
    sigemptyset(&only_);
    sigaddset(&only_, SIGXFSZ);
    sigset_t pending;
    // A SIGXFSZ already pending is noted before the block, so that the destructor takes back only
    // one raised during the hold.
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    pthread_sigmask(SIG_BLOCK, &only_, &previous_);
}

FileSizeSignalHeld::~FileSizeSignalHeld() {
    const int saved = errno;
    sigset_t pending;
    // A zero timeout makes sigtimedwait consume the pending signal without waiting; errno is
    // restored afterwards, so the caller still sees the write's EFBIG.
    if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
        const timespec now{0, 0};
        while (sigtimedwait(&only_, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
}

}  // namespace fileparts
