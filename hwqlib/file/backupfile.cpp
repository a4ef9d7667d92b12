#include "hwqlib/file/backupfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hwqlib/file/filecalls.h"
#include "hwqlib/file/fileparts.h"

namespace {

using namespace fileparts;

// O_NOFOLLOW and O_EXCL: a link planted under the name fails the open
// instead of being followed.  The file is its maker's alone, whatever the
// umask or the folder's default ACL would give, until it has `group` (where
// its maker may give it that) and the access that lets in nobody whom
// `source` or `within` keeps out: whoever opens a file keeps reading it,
// whatever access it takes later.  It is still empty meanwhile.
int createExclusive(const std::string& name, const FileAccess& source, const FileAccess& within, gid_t group) {
    const int fd = saveFileCalls().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    gid_t has = kNewFileGroup;
    if (TakeGroup(fd, group, &has)) GiveAccess(fd, NoMoreOpenThan(source, within, ::geteuid(), has));
    return fd;
}

// A copy stands in for its source: the umask and the folder's default ACL,
// which are for new files, take nothing from it.
const FileAccess kAsTheSource = AccessOfMode(0666);

// Writes, flushes and closes `fd`; on failure the file `name` is removed.
bool finish(int fd, const std::string& name, const std::string& bytes, int* error) {
    const bool ok = SyncAndClose(fd, WriteAll(fd, bytes, ::write, error), error);
    if (!ok) ::unlink(name.c_str());
    return ok;
}

// Reads all of `fd`, at most `limit` bytes; false on an error or past it.
bool readAll(int fd, std::size_t limit, std::string* bytes) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || static_cast<size_t>(n) > limit - bytes->size()) return false;
        if (n == 0) return true;
        bytes->append(buf, static_cast<size_t>(n));
    }
}

// True where `name` already keeps exactly `bytes` as a plain file of the
// caller's, with one name, that lets in nobody whom `allowed` keeps out: a
// kept copy made earlier, which the caller may take as kept now.  Somebody
// else's file, or one reached through a link, could change or go; it is
// never taken.
bool keepsAlready(const std::string& name, const std::string& bytes, const FileAccess& allowed) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        static_cast<unsigned long long>(st.st_size) != bytes.size())
        return false;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened;
    std::string there;
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                      LetsInNoMoreThan(AccessOfFile(fd), allowed) && readAll(fd, bytes.size(), &there) &&
                      there == bytes;
    ::close(fd);
    return same;
}

// A name a copy can take: not empty, not a folder's.
bool namesAFile(const std::string& path, int* error) {
    if (!path.empty() && path.back() != '/') return true;
    SetError(error, ENOENT);
    return false;
}

enum class Series { KeptAside, PagesOwn };
constexpr int kSeriesLength = 999;

// The n-th name of `series` beside the backup name `path` (backupfile.h).
std::string seriesName(const std::string& path, Series series, int n) {
    return path + (series == Series::PagesOwn ? "-" : "") + std::to_string(n);
}

// Writes `bytes` under the first free name of `series`, made as
// createExclusive makes a file; `*name` gets it.  A link or a file under a
// name is taken as it is: the next one.
bool writeInSeries(const std::string& path, Series series, const std::string& bytes, const FileAccess& source,
                   const FileAccess& within, gid_t group, std::string* name, int* error) {
    for (int n = 1; n <= kSeriesLength; ++n) {
        const std::string candidate = seriesName(path, series, n);
        const int fd = createExclusive(candidate, source, within, group);
        if (fd < 0) {
            if (errno == EEXIST || errno == ELOOP) continue;
            SetError(error, errno);
            return false;
        }
        if (!finish(fd, candidate, bytes, error)) return false;
        SyncFolder(candidate);
        *name = candidate;
        return true;
    }
    SetError(error, EEXIST);
    return false;
}

}  // namespace

BackupSource BackupSourceOf(const std::string& sourcePath) {
    struct stat st;
    // Not on disk yet: it will be made like any new file of its maker's.
    if (::stat(sourcePath.c_str(), &st) != 0 && errno == ENOENT) return NewFileAccess(FolderOf(sourcePath));
    return AccessOfPath(sourcePath);
}

bool WriteBackupCopy(const std::string& path, const std::string& bytes, const BackupSource& source, int* error) {
    FileSizeSignalHeld held;
    if (!namesAFile(path, error)) return false;
    // The rename would replace any name; only links and regular files may
    // be replaced by a copy.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        SetError(error, S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        return false;
    }
    const std::string folder = FolderOf(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = UniqueName(folder, ".zxcopy~");
        fd = createExclusive(temporary, source, kAsTheSource, source.group);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
    if (!finish(fd, temporary, bytes, error)) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        SetError(error, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

OldBackupCopy ExamineOldBackup(const std::string& path, const std::string& sourceBytes, std::size_t limit) {
    OldBackupCopy old;
    // Looked at before it is opened: opening a device can do something.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return old;
    old.regular = true;
    old.mine = st.st_uid == ::geteuid();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return old;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return old;
    }
    std::string bytes;
    if (!readAll(fd, limit, &bytes)) {
        ::close(fd);
        return old;
    }
    const FileAccess access = AccessOfFile(fd);
    ::close(fd);
    // Whose is the file read, should another have taken the name meanwhile.
    old.mine = st.st_uid == ::geteuid();
    if (bytes == sourceBytes) {
        old.state = OldBackupCopy::Same;
        return old;
    }
    old.state = OldBackupCopy::Differs;
    old.bytes = std::move(bytes);
    old.access = access;
    return old;
}

bool KeepBackupAside(const std::string& path, const OldBackupCopy& old, const BackupSource& source, KeptAside* kept,
                     int* error) {
    FileSizeSignalHeld held;
    // Of the source's group, as its copies are, where that can be; the
    // access lets in nobody whom the source or the old copy keeps out.
    const gid_t group = source.group != kNewFileGroup ? source.group : old.access.group;
    const FileAccess allowed = NoMoreOpenThan(source, old.access, ::geteuid(), group);
    for (int n = 1; n <= kSeriesLength; ++n) {
        const std::string name = seriesName(path, Series::KeptAside, n);
        if (keepsAlready(name, old.bytes, allowed)) {
            *kept = {name, false};
            return true;
        }
    }
    std::string name;
    if (!writeInSeries(path, Series::KeptAside, old.bytes, source, old.access, group, &name, error)) return false;
    *kept = {name, true};
    return true;
}

bool WriteBackupCopyBeside(const std::string& path, const std::string& bytes, const BackupSource& source,
                           std::string* written, int* error) {
    FileSizeSignalHeld held;
    if (!namesAFile(path, error)) return false;
    return writeInSeries(path, Series::PagesOwn, bytes, source, kAsTheSource, source.group, written, error);
}

std::vector<std::string> PagesOwnNamesTaken(const std::string& path) {
    std::vector<std::string> taken;
    if (!namesAFile(path, nullptr)) return taken;
    struct stat st;
    for (int n = 1; n <= kSeriesLength; ++n) {
        std::string name = seriesName(path, Series::PagesOwn, n);
        if (::lstat(name.c_str(), &st) == 0) taken.push_back(std::move(name));
    }
    return taken;
}

bool MayReplaceName(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    const std::string folder = FolderOf(path);
    // The rename that replaces a name writes the folder.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0) return false;
    if ((dir.st_mode & S_ISVTX) == 0) return true;
    // A sticky folder lets only the owner of the name or of the folder (and
    // root) replace a name that is there.
    const uid_t me = ::geteuid();
    if (me == 0 || dir.st_uid == me) return true;
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 || st.st_uid == me;
}

void RemoveBackupCopy(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) (void)::unlink(path.c_str());
}
