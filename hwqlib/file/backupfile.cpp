#include "hwqlib/file/backupfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "hwqlib/file/filecalls.h"
#include "hwqlib/file/fileparts.h"

namespace {

using namespace fileparts;

const char kAclName[] = "system.posix_acl_access";

// Gives the new, still empty copy `fd` the source's ACL, or none: what the
// folder's default ACL gave it goes.  False where that cannot be done.
bool giveAcl(int fd, const BackupSource& source) {
    switch (source.acl) {
        case BackupSource::Inherited: return true;
        case BackupSource::None: return ::fremovexattr(fd, kAclName) == 0 || errno == ENODATA || errno == ENOTSUP;
        case BackupSource::Some:
            return ::fsetxattr(fd, kAclName, source.aclBytes.data(), source.aclBytes.size(), 0) == 0;
        case BackupSource::Unknown: break;
    }
    return false;
}

// O_NOFOLLOW and O_EXCL: a link planted under the name fails the open
// instead of being followed.  The file is still empty while its group, ACL
// and mode are set.
int createExclusive(const std::string& name, mode_t mode, const BackupSource& source) {
    // The copy of a source still to be made is made as that source will be:
    // `mode` less the umask, or what the folder's default ACL gives.  Any
    // other copy is its maker's alone until its group and ACL are the
    // source's: whoever opens a file keeps reading it, whatever mode it
    // takes later.
    const bool asNew = source.acl == BackupSource::Inherited;
    const int fd =
        saveFileCalls().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, asNew ? mode : 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) return fd;
    mode_t wanted = (asNew ? st.st_mode : mode) & 0666;
    // The group bits let in the file's group, which is its maker's (or the
    // folder's): they stand for the source's group only where the file has
    // it.
    if (source.group != kNewFileGroup && st.st_gid != source.group &&
        (::fchown(fd, static_cast<uid_t>(-1), source.group) != 0 || ::fstat(fd, &st) != 0 || st.st_gid != source.group))
        wanted &= ~070;
    // Where the ACL cannot follow the source's, only the owner may read.
    if (!giveAcl(fd, source)) wanted &= 0600;
    // The owner must be able to replace the copy next time, whatever the
    // umask says.  Where the file system keeps no modes this fails and
    // changes nothing.
    wanted |= 0600;
    if (::fstat(fd, &st) != 0) return fd;
    if ((st.st_mode & 07777) != wanted) (void)::fchmod(fd, wanted);
    return fd;
}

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
// caller's, with one name and no ACL, open to nobody whom `mode` (and the
// group `group`) keeps out: a kept copy made earlier, which the caller may
// take as kept now.  Somebody else's file, or one reached through a link,
// could change or go; it is never taken.
bool keepsAlready(const std::string& name, const std::string& bytes, mode_t mode, gid_t group) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        static_cast<unsigned long long>(st.st_size) != bytes.size() || (st.st_mode & 07777 & ~mode) != 0 ||
        ((st.st_mode & 070) != 0 && st.st_gid != group))
        return false;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened;
    std::string there;
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                      ::fgetxattr(fd, kAclName, nullptr, 0) < 0 && readAll(fd, bytes.size(), &there) && there == bytes;
    ::close(fd);
    return same;
}

}  // namespace

BackupSource BackupSourceOf(const std::string& sourcePath) {
    BackupSource source;
    struct stat st;
    if (::stat(sourcePath.c_str(), &st) != 0) {
        // Not on disk yet: it will be made like any new file of its maker's.
        source.acl = BackupSource::Inherited;
        return source;
    }
    source.mode = st.st_mode & 07777;
    source.group = st.st_gid;
    for (;;) {
        const ssize_t size = ::getxattr(sourcePath.c_str(), kAclName, nullptr, 0);
        if (size < 0) {
            source.acl = errno == ENODATA || errno == ENOTSUP ? BackupSource::None : BackupSource::Unknown;
            return source;
        }
        source.aclBytes.resize(static_cast<size_t>(size));
        const ssize_t got = ::getxattr(sourcePath.c_str(), kAclName, &source.aclBytes[0], source.aclBytes.size());
        if (got >= 0) {
            source.aclBytes.resize(static_cast<size_t>(got));
            source.acl = BackupSource::Some;
            return source;
        }
        if (errno != ERANGE) {
            source.acl = BackupSource::Unknown;
            return source;
        }
    }
}

bool WriteBackupCopy(const std::string& path, const std::string& bytes, const BackupSource& source, int* error) {
    FileSizeSignalHeld held;
    if (path.empty() || path.back() == '/') {
        SetError(error, ENOENT);
        return false;
    }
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
        fd = createExclusive(temporary, BackupCopyMode(source.mode), source);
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
    const bool hadAcl = ::fgetxattr(fd, kAclName, nullptr, 0) >= 0;
    ::close(fd);
    if (bytes == sourceBytes) {
        old.state = OldBackupCopy::Same;
        return old;
    }
    old.state = OldBackupCopy::Differs;
    old.bytes = std::move(bytes);
    old.mode = st.st_mode & 07777;
    old.group = st.st_gid;
    old.acl = hadAcl;
    old.mine = st.st_uid == ::geteuid();
    return old;
}

bool KeepBackupAside(const std::string& path, const OldBackupCopy& old, const BackupSource& source, KeptAside* kept,
                     int* error) {
    FileSizeSignalHeld held;
    // Open to nobody whom the old copy or the source keeps out.  Its group
    // bits stand for the old copy's group and the source's at once; where
    // either has an ACL, the kept copy is its owner's alone.
    BackupSource both;
    both.mode = BackupCopyMode(source.mode) & BackupCopyMode(old.mode);
    both.group = old.group;
    both.acl = BackupSource::None;
    if (source.group != kNewFileGroup && source.group != old.group) both.mode &= ~070;
    if (old.acl || source.acl == BackupSource::Some || source.acl == BackupSource::Unknown) both.mode &= 0600;
    // Kept once: those bytes kept by an earlier open are kept already.
    for (int n = 1; n <= 999; ++n) {
        const std::string name = path + std::to_string(n);
        if (keepsAlready(name, old.bytes, both.mode, both.group)) {
            *kept = {name, false};
            return true;
        }
    }
    for (int n = 1; n <= 999; ++n) {
        const std::string name = path + std::to_string(n);
        const int fd = createExclusive(name, both.mode, both);
        if (fd < 0) {
            // A link or a file of that name is taken as it is: the next one.
            if (errno == EEXIST || errno == ELOOP) continue;
            SetError(error, errno);
            return false;
        }
        if (!finish(fd, name, old.bytes, error)) return false;
        SyncFolder(name);
        *kept = {name, true};
        return true;
    }
    SetError(error, EEXIST);
    return false;
}

bool WriteBackupCopyBeside(const std::string& path, const std::string& bytes, const BackupSource& source,
                           std::string* written, int* error) {
    FileSizeSignalHeld held;
    if (path.empty() || path.back() == '/') {
        SetError(error, ENOENT);
        return false;
    }
    for (int n = 1; n <= 999; ++n) {
        const std::string name = path + "-" + std::to_string(n);
        const int fd = createExclusive(name, BackupCopyMode(source.mode), source);
        if (fd < 0) {
            if (errno == EEXIST || errno == ELOOP) continue;
            SetError(error, errno);
            return false;
        }
        if (!finish(fd, name, bytes, error)) return false;
        SyncFolder(name);
        *written = name;
        return true;
    }
    SetError(error, EEXIST);
    return false;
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
