#include "hwqlib/backupfile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(int* error, int value) {
    if (error) *error = value;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A short hidden name with "~" in it, unique enough that a handful of tries
// always finds a free one; O_EXCL makes sure no existing name is opened.
std::string temporaryName(const std::string& folder) {
    static unsigned long counter = 0;
    const auto now = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long mix = now ^ (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15UL);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/.zxcopy~";
    for (int i = 0; i < 8; ++i) {
        name += digits[mix % 36];
        mix /= 36;
    }
    return name;
}

// O_NOFOLLOW and O_EXCL: a link planted under the name fails the open
// instead of being followed.
int createExclusive(const std::string& name, mode_t mode) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    // The umask may narrow the mode, but the owner must be able to replace
    // the copy next time.  Where the file system keeps no modes this fails
    // and changes nothing.
    struct stat st;
    if (::fstat(fd, &st) == 0 && (st.st_mode & 0600) != 0600) (void)::fchmod(fd, (st.st_mode & 0666) | 0600);
    return fd;
}

bool writeAll(int fd, const std::string& bytes, int* error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setError(error, n < 0 ? errno : EIO);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes, flushes and closes `fd`; on failure the file `name` is removed.
bool finish(int fd, const std::string& name, const std::string& bytes, int* error) {
    bool ok = writeAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        setError(error, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        setError(error, errno);
        ok = false;
    }
    if (!ok) ::unlink(name.c_str());
    return ok;
}

// The rename is only on disk once the folder is.
void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteBackupCopy(const std::string& path, const std::string& bytes, mode_t sourceMode, int* error) {
    if (path.empty() || path.back() == '/') {
        setError(error, ENOENT);
        return false;
    }
    // The rename would replace any name; only links and regular files may
    // be replaced by a copy.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        setError(error, S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        return false;
    }
    const std::string folder = folderOf(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder);
        fd = createExclusive(temporary, BackupCopyMode(sourceMode));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, errno);
        return false;
    }
    if (!finish(fd, temporary, bytes, error)) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        setError(error, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

OldBackupCopy ExamineOldBackup(const std::string& path, const std::string& sourceBytes, std::size_t limit) {
    OldBackupCopy old;
    // Looked at before it is opened: opening a device can do something.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return old;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return old;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return old;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || static_cast<size_t>(n) > limit - bytes.size()) {
            ::close(fd);
            return old;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (bytes == sourceBytes) {
        old.state = OldBackupCopy::Same;
        return old;
    }
    old.state = OldBackupCopy::Differs;
    old.bytes = std::move(bytes);
    old.mode = st.st_mode & 07777;
    return old;
}

bool KeepBackupAside(const std::string& path, const OldBackupCopy& old, mode_t sourceMode, std::string* kept,
                     int* error) {
    const mode_t mode = BackupCopyMode(sourceMode) & BackupCopyMode(old.mode);
    for (int n = 1; n <= 999; ++n) {
        const std::string name = path + std::to_string(n);
        const int fd = createExclusive(name, mode);
        if (fd < 0) {
            // A link or a file of that name is taken as it is: the next one.
            if (errno == EEXIST || errno == ELOOP) continue;
            setError(error, errno);
            return false;
        }
        if (!finish(fd, name, old.bytes, error)) return false;
        syncFolder(name);
        *kept = name;
        return true;
    }
    setError(error, EEXIST);
    return false;
}

void RemoveBackupCopy(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) (void)::unlink(path.c_str());
}
