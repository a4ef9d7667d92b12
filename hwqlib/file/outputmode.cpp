/*
 * Derives the mode of a file made from a source so that it grants nobody more than the source
 * does. SourceAccessOf reads the source's group and its group and other bits, NewOutputMode turns
 * them into a creation mode for the folder's new-file group, and NarrowNewOutput trims the created
 * file to its actual group.
 */
#include "hwqlib/file/outputmode.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "hwqlib/file/fileparts.h"
#include "hwqlib/file/savefile.h"

namespace {

// What the source's own group may do, in the group's place.
mode_t owningGroupBits(int fd, const struct stat& source) {
    char acl[4096];
    const ssize_t size = ::fgetxattr(fd, "system.posix_acl_access", acl, sizeof acl);
    // Without an ACL the mode's group bits are the group's own; any other failure, such as an ACL
    // larger than the buffer, grants the group nothing.
    if (size < 0) return errno == ENODATA || errno == ENOTSUP ? source.st_mode & 060 : 0;
    // A version word, then entries of a 16-bit tag, 16-bit permissions and
    // a 32-bit id, little-endian.
    const auto word = [&acl](ssize_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(acl[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(acl[at + 1])) << 8;
    };
    constexpr unsigned kGroupObject = 0x04, kMask = 0x10;
    unsigned owningGroup = 0, mask = 07;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        if (word(at) == kGroupObject) owningGroup = word(at + 2);
        if (word(at) == kMask) mask = word(at + 2);
    }
    // Execute is dropped and the group's entry is held to the mask: entry 6 with mask 4 gives 040.
    return static_cast<mode_t>((owningGroup & mask & 06) << 3);
}

gid_t newFileGroupIn(const std::string& folder) {
    struct stat dir;
    if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISGID) != 0) return dir.st_gid;
    return ::getegid();
}

}  // namespace

SourceAccess SourceAccessOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return {};
    return {true, st.st_gid, owningGroupBits(fd, st), static_cast<mode_t>(st.st_mode & 06)};
}

mode_t AccessFor(const SourceAccess& source, gid_t group) {
    if (group == source.group) return source.groupBits | source.otherBits;
    // Group bits 060 and other bits 004 give both = 6 & 4 = 4, so 044.
    const mode_t both = (source.groupBits >> 3) & source.otherBits;
    return both << 3 | both;
}

mode_t NewOutputMode(const SourceAccess& source, const std::string& path) {
    if (!source.known) return 0600;
    return kNewFileMode & (0600 | AccessFor(source, newFileGroupIn(fileparts::FolderOf(path))));
}

void NarrowNewOutput(int fd, const SourceAccess& source) {
    struct stat st;
    if (!source.known || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    // The owner's bits and the setuid, setgid and sticky bits stay; only group and other bits
    // outside AccessFor are removed.
    const mode_t mode = st.st_mode & (07700 | AccessFor(source, st.st_gid));
    if (mode != (st.st_mode & 07777)) (void)::fchmod(fd, mode);
}
