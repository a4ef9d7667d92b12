#include "hwqlib/savefile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hwqlib/filecalls.h"
#include "hwqlib/readfile.h"

SaveFileCalls& saveFileCalls() {
    static SaveFileCalls calls{::write, ::fchmod, ::rename};
    return calls;
}

namespace {

void setError(int* error, int value) {
    if (error) *error = value;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save writes: the path with its links followed, and what stood
// there before.
struct Target {
    std::string path;
    bool exists = false;
    struct stat old {};
};

bool followLinks(std::string path, std::string* out, int* error) {
    for (int hops = 0; hops < 40; ++hops) {
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n < 0) {
            // Not a link, or nothing there yet: this is the file.
            if (errno == EINVAL || errno == ENOENT) {
                *out = path;
                return true;
            }
            setError(error, errno);
            return false;
        }
        if (n == static_cast<ssize_t>(sizeof buf)) {
            setError(error, ENAMETOOLONG);
            return false;
        }
        std::string next(buf, static_cast<size_t>(n));
        if (next.empty()) {
            setError(error, ENOENT);
            return false;
        }
        path = next[0] == '/' ? next : folderOf(path) + "/" + next;
    }
    setError(error, ELOOP);
    return false;
}

// Everything that can refuse the save is checked here, before any byte is
// written.
bool prepare(const std::string& path, Target* target, int* error) {
    if (path.empty()) {
        setError(error, ENOENT);
        return false;
    }
    if (!followLinks(path, &target->path, error)) return false;
    if (::lstat(target->path.c_str(), &target->old) != 0) {
        if (errno != ENOENT) {
            setError(error, errno);
            return false;
        }
        target->exists = false;
        return true;
    }
    target->exists = true;
    if (!S_ISREG(target->old.st_mode)) {
        setError(error, S_ISDIR(target->old.st_mode) ? EISDIR : ENODEV);
        return false;
    }
    if (::faccessat(AT_FDCWD, target->path.c_str(), W_OK, AT_EACCESS) != 0) {
        setError(error, errno == EROFS ? EROFS : EACCES);
        return false;
    }
    return true;
}

// A short name, unique enough that a handful of tries always finds a free
// one; O_EXCL makes sure no existing file is opened.
std::string candidateName(const std::string& folder) {
    static unsigned long counter = 0;
    const auto now = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long mix = now ^ (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15UL);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/.zxsave-";
    for (int i = 0; i < 8; ++i) {
        name += digits[mix % 36];
        mix /= 36;
    }
    return name;
}

int createUnique(const std::string& folder, mode_t mode, std::string* name, int* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = candidateName(folder);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    setError(error, errno);
    return -1;
}

// A file system without modes (a FAT memory stick) refuses the change; the
// save goes on there as long as the new file lets nobody read or write more
// than the old one did.
bool giveMode(int fd, mode_t mode, int* error) {
    if (saveFileCalls().fchmod(fd, mode) == 0) return true;
    const int refused = errno;
    struct stat st;
    if (::fstat(fd, &st) == 0 && (st.st_mode & 0777 & ~mode) == 0) return true;
    setError(error, refused);
    return false;
}

bool writeAll(int fd, const std::string& bytes, int* error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = saveFileCalls().write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setError(error, errno);
            return false;
        }
        if (n == 0) {
            setError(error, EIO);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the new contents beside the target; the temporary's name, or empty
// (nothing left behind).
std::string writeTemporary(const Target& target, const std::string& bytes, mode_t newFileMode, int* error) {
    std::string name;
    const int fd = createUnique(folderOf(target.path), newFileMode, &name, error);
    if (fd < 0) return std::string();
    bool ok = true;
    if (target.exists) {
        // Owner first: a change of owner clears the set-id bits of the mode.
        if (target.old.st_uid != ::geteuid() || target.old.st_gid != ::getegid())
            (void)::fchown(fd, target.old.st_uid, target.old.st_gid);
        ok = giveMode(fd, target.old.st_mode & 07777, error);
    }
    ok = ok && writeAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        setError(error, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        setError(error, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(name.c_str());
        return std::string();
    }
    return name;
}

// The rename is only on disk once the folder is.
void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool renameOver(const std::string& temporary, const std::string& path, int* error) {
    if (saveFileCalls().rename(temporary.c_str(), path.c_str()) == 0) return true;
    setError(error, errno);
    return false;
}

// Keeps the old file under a second name until the pair is complete: a hard
// link where the file system has them, else a copy.
std::string keepAside(const Target& target, int* error) {
    const std::string folder = folderOf(target.path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = candidateName(folder);
        if (::link(target.path.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        break;
    }
    std::string old;
    if (ReadRegularFile(target.path, SIZE_MAX / 2, &old) != ReadStatus::Ok) {
        setError(error, EIO);
        return std::string();
    }
    return writeTemporary(target, old, 0600, error);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* error, mode_t newFileMode) {
    Target target;
    if (!prepare(path, &target, error)) return false;
    const std::string temporary = writeTemporary(target, bytes, newFileMode, error);
    if (temporary.empty()) return false;
    if (!renameOver(temporary, target.path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.path);
    return true;
}

bool ReplaceFilePair(const std::string& firstPath, const std::string& firstBytes, const std::string& secondPath,
                     const std::string& secondBytes, int* error) {
    Target first, second;
    if (!prepare(firstPath, &first, error) || !prepare(secondPath, &second, error)) return false;
    if (first.path == second.path) {
        setError(error, EINVAL);
        return false;
    }
    const std::string firstTemporary = writeTemporary(first, firstBytes, kNewFileMode, error);
    if (firstTemporary.empty()) return false;
    const std::string secondTemporary = writeTemporary(second, secondBytes, kNewFileMode, error);
    std::string kept;
    if (!secondTemporary.empty() && first.exists) kept = keepAside(first, error);
    if (secondTemporary.empty() || (first.exists && kept.empty())) {
        ::unlink(firstTemporary.c_str());
        if (!secondTemporary.empty()) ::unlink(secondTemporary.c_str());
        return false;
    }
    if (!renameOver(firstTemporary, first.path, error)) {
        ::unlink(firstTemporary.c_str());
        ::unlink(secondTemporary.c_str());
        if (!kept.empty()) ::unlink(kept.c_str());
        return false;
    }
    if (!renameOver(secondTemporary, second.path, error)) {
        // Put the first file back as it was: neither file is new.  Should
        // even that fail, the old contents stay under the kept name rather
        // than being thrown away.
        ::unlink(secondTemporary.c_str());
        if (kept.empty())
            ::unlink(first.path.c_str());
        else
            (void)saveFileCalls().rename(kept.c_str(), first.path.c_str());
        syncFolder(first.path);
        return false;
    }
    if (!kept.empty()) ::unlink(kept.c_str());
    syncFolder(first.path);
    if (folderOf(second.path) != folderOf(first.path)) syncFolder(second.path);
    return true;
}
