#include "hwqlib/file/savefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "hwqlib/file/filecalls.h"
#include "hwqlib/file/fileparts.h"
#include "hwqlib/file/readfile.h"

namespace {

using namespace fileparts;

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

SaveFileCalls& saveFileCalls() {
    static SaveFileCalls calls{::write, ::fchmod, ::rename, systemOpen, ::fsetxattr};
    return calls;
}

namespace {

// The file a save writes: the path with its links followed, and what stood
// there before.
struct Target {
    std::string path;
    bool exists = false;
    struct stat old {};
};

// A folder whose names anyone but its owner may plant: sticky, and others
// or its group may write it.
bool sharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether a name of `owner`'s in the folder that holds `path` is one the
// user may go by: the user's own, or any in a folder that is not shared, or
// the folder owner's.  0, or the errno.
int mayGoBy(const std::string& path, uid_t owner) {
    if (owner == ::geteuid()) return 0;
    struct stat folder;
    if (::stat(FolderOf(path).c_str(), &folder) != 0) return errno;
    return !sharedFolder(folder) || owner == folder.st_uid ? 0 : kOtherUsersName;
}

// Each link is looked at through a descriptor of its own, so that its owner
// and what it says are of one and the same link.
bool followLinks(std::string path, std::string* out, int* error) {
    for (int hops = 0; hops < 40; ++hops) {
        const int link = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (link < 0) {
            // Nothing there yet: this is the file.
            if (errno == ENOENT) {
                *out = path;
                return true;
            }
            SetError(error, errno);
            return false;
        }
        struct stat st;
        char buf[PATH_MAX];
        ssize_t n = 0;
        if (::fstat(link, &st) != 0 || (S_ISLNK(st.st_mode) && (n = ::readlinkat(link, "", buf, sizeof buf)) < 0)) {
            SetError(error, errno);
            ::close(link);
            return false;
        }
        ::close(link);
        if (!S_ISLNK(st.st_mode)) {
            *out = path;
            return true;
        }
        if (n == static_cast<ssize_t>(sizeof buf)) {
            SetError(error, ENAMETOOLONG);
            return false;
        }
        if (n == 0) {
            SetError(error, ENOENT);
            return false;
        }
        if (const int refused = mayGoBy(path, st.st_uid)) {
            SetError(error, refused);
            return false;
        }
        const std::string next(buf, static_cast<size_t>(n));
        path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
    SetError(error, ELOOP);
    return false;
}

// Everything that can refuse the save is checked here, before any byte is
// written.
bool prepare(const std::string& path, size_t size, SaveTo to, Target* target, int* error) {
    if (path.empty()) {
        SetError(error, ENOENT);
        return false;
    }
    if (!followLinks(path, &target->path, error)) return false;
    if (::lstat(target->path.c_str(), &target->old) != 0) {
        if (errno != ENOENT) {
            SetError(error, errno);
            return false;
        }
        target->exists = false;
    } else {
        target->exists = true;
        if (!S_ISREG(target->old.st_mode)) {
            SetError(error, S_ISDIR(target->old.st_mode) ? EISDIR : ENODEV);
            return false;
        }
        if (to == SaveTo::NewName) {
            if (const int refused = mayGoBy(target->path, target->old.st_uid)) {
                SetError(error, refused);
                return false;
            }
        }
        if (::faccessat(AT_FDCWD, target->path.c_str(), W_OK, AT_EACCESS) != 0) {
            SetError(error, errno == EROFS ? EROFS : EACCES);
            return false;
        }
    }
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) {
        SetError(error, EFBIG);
        return false;
    }
    return true;
}

// Whether a file put in the target's place by a rename is seen by everyone
// as the same file: no other name keeps the old one, and the name is no
// mount point (a rename over one is refused).  Where the kernel cannot tell
// a mount point, the rename's refusal (EBUSY, EXDEV) still sends the text
// in place.
bool renameKeepsIdentity(const Target& target) {
    if (target.old.st_nlink != 1) return false;
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx sx;
    if (::statx(AT_FDCWD, target.path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
        return false;
#endif
    return true;
}

// The mode is given in the call that creates the file: there is no moment
// in which it is open to more people than `mode` lets in.
int createUnique(const std::string& folder, mode_t mode, std::string* name, int* error) {
    return CreateUnique(folder, ".zxsave-", mode, saveFileCalls().open, name, error);
}

// A file's extended attributes by name, its ACL among them
// (system.posix_acl_access).
using Attributes = std::map<std::string, std::string>;

// False when they cannot be known; a file system without attributes has
// none.
template <typename List, typename Get>
bool readAttributes(List list, Get get, Attributes* out) {
    std::string names;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        names.resize(static_cast<size_t>(size));
        const ssize_t got = list(&names[0], names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) return false;  // else it grew meanwhile
    }
    for (size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        std::string value;
        for (;;) {
            const ssize_t size = get(name.c_str(), nullptr, 0);
            if (size < 0 && errno == ENODATA) break;  // removed meanwhile
            if (size < 0) return false;
            value.resize(static_cast<size_t>(size));
            const ssize_t got = get(name.c_str(), &value[0], value.size());
            if (got >= 0) {
                value.resize(static_cast<size_t>(got));
                (*out)[name] = value;
                break;
            }
            if (errno != ERANGE) return false;
        }
    }
    return true;
}

bool attributesOfPath(const std::string& path, Attributes* out) {
    const char* p = path.c_str();
    return readAttributes([p](char* list, size_t size) { return ::listxattr(p, list, size); },
                          [p](const char* name, void* value, size_t size) { return ::getxattr(p, name, value, size); },
                          out);
}

bool attributesOfFile(int fd, Attributes* out) {
    return readAttributes(
        [fd](char* list, size_t size) { return ::flistxattr(fd, list, size); },
        [fd](const char* name, void* value, size_t size) { return ::fgetxattr(fd, name, value, size); }, out);
}

// Gives the new file exactly the old one's attributes: what it inherited
// from its folder (a default ACL) goes, what the old file had comes.
bool giveAttributes(int fd, const std::string& oldPath) {
    Attributes wanted, present;
    if (!attributesOfPath(oldPath, &wanted) || !attributesOfFile(fd, &present)) return false;
    for (const auto& [name, value] : present)
        if (wanted.count(name) == 0 && ::fremovexattr(fd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : wanted) {
        const auto there = present.find(name);
        if (there != present.end() && there->second == value) continue;
        if (saveFileCalls().fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Each id alone: a member of the file's group may give it that group even
// where it may not give it the owner.
bool giveOwner(int fd, const struct stat& old) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    if (st.st_uid != old.st_uid && ::fchown(fd, old.st_uid, static_cast<gid_t>(-1)) != 0) return false;
    if (st.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
    return ::fstat(fd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid;
}

// Where the file system keeps no modes (a FAT memory stick) the change is
// refused, or quietly not made, and every file has the same mode; there the
// mode counts as carried as long as the new file lets nobody in whom the old
// one kept out.  A set-id bit the kernel dropped is not carried.
bool giveMode(int fd, mode_t mode) {
    (void)saveFileCalls().fchmod(fd, mode);
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    const mode_t got = st.st_mode & 07777;
    return (got & 07000) == (mode & 07000) && (got & 0777 & ~mode) == 0;
}

// Owner first: a change of owner clears the set-id bits of the mode; the
// ACL before the mode, which it rewrites.
bool giveIdentity(int fd, const Target& target) {
    return giveOwner(fd, target.old) && giveAttributes(fd, target.path) && giveMode(fd, target.old.st_mode & 07777);
}

enum class Carry {
    Required,    // a temporary that cannot take the old file's identity is not made
    BestEffort,  // a copy kept aside: what it can take, and never more access
};

// Writes `bytes` beside the target into a file that will stand for it; the
// temporary's name, or empty (nothing left behind).  `*cannotCarry` is set
// when the failure only means the old file's identity does not fit on a new
// file, so that it must be written in place.
std::string writeTemporary(const Target& target, const std::string& bytes, mode_t newFileMode, Carry carry,
                           bool* cannotCarry, int* error) {
    *cannotCarry = false;
    std::string name;
    // Owner only, until it has the old file's owner, group and ACL.
    const mode_t createMode = target.exists ? (target.old.st_mode & 0700) : newFileMode;
    const int fd = createUnique(FolderOf(target.path), createMode, &name, error);
    if (fd < 0) {
        *cannotCarry = target.exists;
        return std::string();
    }
    if (target.exists && !giveIdentity(fd, target) && carry == Carry::Required) {
        ::close(fd);
        ::unlink(name.c_str());
        *cannotCarry = true;
        return std::string();
    }
    if (!WriteAll(fd, bytes, saveFileCalls().write, error)) {
        ::close(fd);
        ::unlink(name.c_str());
        return std::string();
    }
    // The write cleared the set-id bits (and any file capability); they are
    // given again, now that no write follows.
    if (target.exists && !giveIdentity(fd, target) && carry == Carry::Required) {
        ::close(fd);
        ::unlink(name.c_str());
        *cannotCarry = true;
        return std::string();
    }
    if (!SyncAndClose(fd, true, error)) {
        ::unlink(name.c_str());
        return std::string();
    }
    return name;
}

// Room for `size` bytes, taken before the first byte of the old file
// changes; the size the file shows stays as it was until the write.
bool reserve(int fd, const struct stat& st, size_t size, int* error) {
    if (size == 0) return true;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        SetError(error, errno);
        return false;
    }
    // Where nothing can be reserved, at least the free room is counted.
    struct statvfs fsst;
    if (::fstatvfs(fd, &fsst) != 0) return true;
    const unsigned long long held = static_cast<unsigned long long>(st.st_blocks) * 512;
    const unsigned long long need = size > held ? size - held : 0;
    if (need > static_cast<unsigned long long>(fsst.f_bavail) * fsst.f_frsize) {
        SetError(error, ENOSPC);
        return false;
    }
    return true;
}

// A file that refuses writes (append-only, immutable) says so with EPERM,
// which a save gives only for another user's name: to the user it is a file
// she may not write.
int refusedWrite(int error) { return error == EPERM ? EACCES : error; }

// The target itself, open for writing over and with room for `size` bytes;
// -1 when it cannot be (nothing changed).
int openInPlace(const Target& target, size_t size, int* error) {
    // Non-blocking in case the name was swapped for a FIFO meanwhile.
    const int fd =
        saveFileCalls().open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, refusedWrite(errno));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, ENODEV);
        ::close(fd);
        return -1;
    }
    if (!reserve(fd, st, size, error)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// `mode` is the file's own: a write and a truncation clear its set-id bits,
// which its owner may give back.
bool overwrite(int fd, const std::string& bytes, mode_t mode, int* error) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        SetError(error, errno);
        return false;
    }
    if (!WriteAll(fd, bytes, saveFileCalls().write, error)) return false;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        SetError(error, errno);
        return false;
    }
    if ((mode & 06000) != 0) (void)saveFileCalls().fchmod(fd, mode);
    if (::fsync(fd) != 0) {
        SetError(error, errno);
        return false;
    }
    return true;
}

// A refusal that says only that this name cannot be renamed over (a mount
// point, a sticky folder), which the checks before could not all foresee.
bool renameRefusedHere(int error) { return error == EBUSY || error == EXDEV || error == EPERM; }

// One file of a save, made ready: either a written temporary, or the target
// open and with its room reserved.
struct Staged {
    std::string temporary;
    int fd = -1;
    bool haveOld = false;
    std::string oldBytes;  // in place: what to put back should the write fail

    bool inPlace() const { return fd >= 0; }
};

enum class OldText {
    IfReadable,  // put back where it can be read
    Required,    // refused (EACCES) where it cannot be read
};

bool stageInPlace(const Target& target, const std::string& bytes, OldText old, Staged* staged, int* error) {
    staged->haveOld = ReadRegularFile(target.path, SIZE_MAX / 2, &staged->oldBytes) == ReadStatus::Ok;
    if (!staged->haveOld && old == OldText::Required) {
        SetError(error, EACCES);
        return false;
    }
    staged->fd = openInPlace(target, bytes.size(), error);
    return staged->fd >= 0;
}

bool stage(const Target& target, const std::string& bytes, mode_t newFileMode, OldText old, Staged* staged,
           int* error) {
    if (!target.exists || renameKeepsIdentity(target)) {
        bool cannotCarry = false;
        staged->temporary = writeTemporary(target, bytes, newFileMode, Carry::Required, &cannotCarry, error);
        if (!staged->temporary.empty()) return true;
        if (!cannotCarry) return false;
    }
    return stageInPlace(target, bytes, old, staged, error);
}

// Closes what is open and removes what was not used.
bool discard(Staged* staged, int* error) {
    bool ok = true;
    if (!staged->temporary.empty()) ::unlink(staged->temporary.c_str());
    if (staged->fd >= 0 && ::close(staged->fd) != 0) {
        SetError(error, errno);
        ok = false;
    }
    staged->temporary.clear();
    staged->fd = -1;
    return ok;
}

bool commit(Staged* staged, const Target& target, const std::string& bytes, int* error) {
    if (staged->inPlace()) return overwrite(staged->fd, bytes, target.old.st_mode & 07777, error);
    if (saveFileCalls().rename(staged->temporary.c_str(), target.path.c_str()) == 0) {
        staged->temporary.clear();
        return true;
    }
    SetError(error, refusedWrite(errno));
    return false;
}

// After a write in place that failed on its way, or one that must be taken
// back: the old text goes back into the file, or where even that fails, into
// a file beside it, so that it is never thrown away.  The old modification
// time comes back with it where the user may set it (the owner): an editor
// that compares it would otherwise take the file for changed by another
// program.
void putBack(const Staged& staged, const Target& target) {
    if (!staged.haveOld) return;
    if (overwrite(staged.fd, staged.oldBytes, target.old.st_mode & 07777, nullptr)) {
        const timespec times[2] = {target.old.st_atim, target.old.st_mtim};
        (void)::futimens(staged.fd, times);
        return;
    }
    bool cannotCarry = false;
    (void)writeTemporary(target, staged.oldBytes, 0600, Carry::BestEffort, &cannotCarry, nullptr);
}

// Keeps the old first file of a pair under a second name until the pair is
// complete: a hard link where the file system has them, else a copy.
std::string keepAside(const Target& target, int* error) {
    const std::string folder = FolderOf(target.path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = UniqueName(folder, ".zxsave-");
        if (::link(target.path.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        break;
    }
    std::string old;
    if (ReadRegularFile(target.path, SIZE_MAX / 2, &old) != ReadStatus::Ok) {
        SetError(error, EIO);
        return std::string();
    }
    bool cannotCarry = false;
    return writeTemporary(target, old, 0600, Carry::BestEffort, &cannotCarry, error);
}

// Where a file stands: its device and inode, or for a file still to be made
// its folder's and its name.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    std::string name;
    bool operator==(const Identity& o) const { return dev == o.dev && ino == o.ino && name == o.name; }
};

Identity identityOf(const Target& target) {
    if (target.exists) return {target.old.st_dev, target.old.st_ino, std::string()};
    struct stat folder {};
    if (::stat(FolderOf(target.path).c_str(), &folder) != 0) return {0, 0, target.path};
    return {folder.st_dev, folder.st_ino, BaseOf(target.path)};
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* error, mode_t newFileMode, SaveTo to) {
    FileSizeSignalHeld held;
    Target target;
    if (!prepare(path, bytes.size(), to, &target, error)) return false;
    Staged staged;
    if (!stage(target, bytes, newFileMode, OldText::IfReadable, &staged, error)) return false;
    if (!staged.inPlace()) {
        if (commit(&staged, target, bytes, error)) {
            SyncFolder(target.path);
            return true;
        }
        const int refused = errno;
        discard(&staged, nullptr);
        if (!target.exists || !renameRefusedHere(refused)) return false;
        if (!stageInPlace(target, bytes, OldText::IfReadable, &staged, error)) return false;
    }
    if (!commit(&staged, target, bytes, error)) {
        putBack(staged, target);
        discard(&staged, nullptr);
        return false;
    }
    return discard(&staged, error);
}

bool ReplaceFilePair(const std::string& firstPath, const std::string& firstBytes, const std::string& secondPath,
                     const std::string& secondBytes, int* error, SaveTo to) {
    FileSizeSignalHeld held;
    Target first, second;
    if (!prepare(firstPath, firstBytes.size(), to, &first, error) ||
        !prepare(secondPath, secondBytes.size(), to, &second, error))
        return false;
    if (identityOf(first) == identityOf(second)) {
        SetError(error, EINVAL);
        return false;
    }
    Staged a, b;
    if (!stage(first, firstBytes, kNewFileMode, OldText::Required, &a, error)) return false;
    if (!stage(second, secondBytes, kNewFileMode, OldText::Required, &b, error)) {
        discard(&a, nullptr);
        return false;
    }
    std::string kept;
    if (first.exists && !a.inPlace()) {
        kept = keepAside(first, error);
        if (kept.empty()) {
            discard(&a, nullptr);
            discard(&b, nullptr);
            return false;
        }
    }
    if (!commit(&a, first, firstBytes, error)) {
        // A rename that failed changed nothing; a write in place may have.
        if (a.inPlace()) putBack(a, first);
        discard(&a, nullptr);
        discard(&b, nullptr);
        if (!kept.empty()) ::unlink(kept.c_str());
        return false;
    }
    if (!commit(&b, second, secondBytes, error)) {
        // Neither file is new: the first goes back as it was.  Should even
        // that fail, the old contents stay beside it under the kept name.
        if (b.inPlace()) putBack(b, second);
        if (a.inPlace())
            putBack(a, first);
        else if (kept.empty())
            ::unlink(first.path.c_str());
        else
            (void)saveFileCalls().rename(kept.c_str(), first.path.c_str());
        SyncFolder(first.path);
        discard(&a, nullptr);
        discard(&b, nullptr);
        return false;
    }
    if (!kept.empty()) ::unlink(kept.c_str());
    const bool closedFirst = discard(&a, error);
    const bool closedSecond = discard(&b, error);
    SyncFolder(first.path);
    if (FolderOf(second.path) != FolderOf(first.path)) SyncFolder(second.path);
    return closedFirst && closedSecond;
}

namespace {

// A character device at `path`, or behind a link there (`-o /dev/null`):
// writing to it writes over no file.  Opened without creating or truncating
// anything, then checked to be a character device (the very one `seen`
// was, where given), so that a name changed in between leaves whatever it
// names now as it was.  -1 (errno kept) for anything else.
int openDevice(const std::string& path, int flags, const struct stat* seen = nullptr) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | flags);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) ||
        (seen && (st.st_rdev != seen->st_rdev || st.st_ino != seen->st_ino || st.st_dev != seen->st_dev))) {
        ::close(fd);
        errno = ENODEV;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// What a link at an output name leads to.
enum class LinkTo {
    Device,        // a character device, and the link is the caller's own (or root's)
    SomebodysWay,  // a character device, through a link of somebody else's
    Other,         // anything else, or nothing: the link is only a name to replace
};

// One link, looked at through a descriptor of the link itself, so that its
// owner and what it says are of one and the same link; false for a name
// that holds no link.  `*to` gets what it says, as a path.
bool readOneLink(const std::string& path, uid_t* owner, std::string* to) {
    const int link = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) return false;
    struct stat st;
    char text[PATH_MAX];
    ssize_t n = -1;
    if (::fstat(link, &st) == 0 && S_ISLNK(st.st_mode)) n = ::readlinkat(link, "", text, sizeof text);
    ::close(link);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof text)) return false;
    *owner = st.st_uid;
    to->assign(text, static_cast<size_t>(n));
    if ((*to)[0] != '/') *to = FolderOf(path) + "/" + *to;
    return true;
}

// Looks at the link at `path`; `*to` gets what it says.  Another user's
// link is a way into their device (their terminal) that anyone who may
// write its folder could have planted, also where the caller's own link
// leads on through it; root's (/dev/stdout) and the caller's own are ways
// the caller chose.  The chain is walked after the device is looked at, so
// that a link changed in between shows as somebody's or as another device.
LinkTo lookAtLink(const std::string& path, std::string* to, struct stat* device) {
    uid_t owner = 0;
    if (!readOneLink(path, &owner, to)) return LinkTo::Other;
    if (::stat(to->c_str(), device) != 0 || !S_ISCHR(device->st_mode)) return LinkTo::Other;
    bool chosen = true;
    std::string at = path, next;
    for (int hops = 0; hops < 40 && readOneLink(at, &owner, &next); ++hops, at = next)
        chosen = chosen && (owner == ::geteuid() || owner == 0);
    return chosen ? LinkTo::Device : LinkTo::SomebodysWay;
}

}  // namespace

int EmptyInPlace(const std::string& path, const struct stat& was, bool oneName) {
    if ((oneName && was.st_nlink != 1) || was.st_uid != ::geteuid()) return -1;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Checked on the file opened: what is emptied is the very file looked
    // at, and the caller's.  Another user's file, however writable, would
    // take the caller's text and stay readable to its owner.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != was.st_dev || st.st_ino != was.st_ino ||
        st.st_uid != ::geteuid() || (oneName && st.st_nlink != 1) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FreshFile CreateFreshFile(const std::string& path, const FileAccess& source, int* error) {
    if (path.empty() || path.back() == '/') {
        SetError(error, ENOENT);
        return {};
    }
    struct stat st;
    const bool there = ::lstat(path.c_str(), &st) == 0;
    if (there && S_ISCHR(st.st_mode)) {
        const int fd = openDevice(path, O_NOFOLLOW);
        if (fd < 0) SetError(error, errno);
        return {fd, FreshFile::Device};
    }
    if (there && S_ISLNK(st.st_mode)) {
        std::string to;
        struct stat device;
        switch (lookAtLink(path, &to, &device)) {
            case LinkTo::Device: {
                const int fd = openDevice(to, 0, &device);
                if (fd >= 0) return {fd, FreshFile::Device};
                break;
            }
            case LinkTo::SomebodysWay: SetError(error, EPERM); return {};
            case LinkTo::Other: break;
        }
    }
    // A rename replaces any name; only what a file can replace goes.
    if (there && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        SetError(error, S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        return {};
    }
    const std::string folder = FolderOf(path);
    std::string temporary;
    int made = CreateUnique(folder, ".zxout-", 0600, saveFileCalls().open, &temporary, error);
    // Of the source's group where the caller may give it that, as the
    // source's copies are: the group the source lets in may read it.
    gid_t group = kNewFileGroup;
    if (made >= 0 && TakeGroup(made, source.group, &group))
        GiveAccess(made, NoMoreOpenThan(source, NewFileAccess(folder), ::geteuid(), group));
    if (made >= 0 && saveFileCalls().rename(temporary.c_str(), path.c_str()) != 0) {
        SetError(error, errno);
        ::close(made);
        ::unlink(temporary.c_str());
        made = -1;
    }
    if (made >= 0) return {made, FreshFile::Made};
    // Where the folder keeps the name (a sticky or read-only folder), a
    // plain file of one name there that is the caller's own is written in
    // place, as outputs were.
    if (there && S_ISREG(st.st_mode)) {
        const int fd = EmptyInPlace(path, st, true);
        if (fd >= 0) {
            // Held to the old file as it was, before it changes group: it
            // lets in nobody whom the old file or the source kept out.
            const FileAccess old = AccessOfFile(fd);
            gid_t group = old.group;
            (void)TakeGroup(fd, source.group, &group);
            GiveAccess(fd, NoMoreOpenThan(source, old, ::geteuid(), group));
            return {fd, FreshFile::InPlace};
        }
    }
    return {};
}
