#include "hwqlib/file/fileaccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const char kAccessAcl[] = "system.posix_acl_access";
const char kDefaultAcl[] = "system.posix_acl_default";

constexpr unsigned kReadWrite = 6;

// The tags of the kernel's ACL entries.
enum : unsigned {
    kOwnerTag = 0x01,
    kUserTag = 0x02,
    kGroupTag = 0x04,
    kNamedGroupTag = 0x08,
    kMaskTag = 0x10,
    kOtherTag = 0x20
};
constexpr unsigned kAclVersion = 2;
constexpr uint32_t kNoId = 0xFFFFFFFF;

enum class Read { None, Some, Unknown };

// An attribute's value; None where the file has none or its file system
// keeps none.
template <typename Get>
Read readAttribute(Get get, const char* name, std::string* value) {
    for (;;) {
        const ssize_t size = get(name, nullptr, 0);
        if (size < 0) return errno == ENODATA || errno == ENOTSUP ? Read::None : Read::Unknown;
        value->resize(static_cast<size_t>(size));
        const ssize_t got = get(name, &(*value)[0], value->size());
        if (got >= 0) {
            value->resize(static_cast<size_t>(got));
            return Read::Some;
        }
        if (errno != ERANGE) return Read::Unknown;  // else it grew meanwhile
    }
}

// The ACL as the kernel keeps it: a version word, then entries of a 16-bit
// tag, 16-bit permissions and a 32-bit id, little-endian, in the order of
// their tags and ids.
bool parseAcl(const std::string& raw, FileAccess* access) {
    const auto number = [&raw](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(raw[at + i]);
        return value;
    };
    if (raw.size() < 4 || (raw.size() - 4) % 8 != 0 || number(0, 4) != kAclVersion) return false;
    access->users.clear();
    access->groups.clear();
    access->hasMask = false;
    for (size_t at = 4; at < raw.size(); at += 8) {
        const unsigned tag = number(at, 2), perm = number(at + 2, 2) & 7, id = number(at + 4, 4);
        switch (tag) {
            case kOwnerTag: access->ownerPerm = perm; break;
            case kUserTag: access->users.push_back({id, perm}); break;
            case kGroupTag: access->groupPerm = perm; break;
            case kNamedGroupTag: access->groups.push_back({id, perm}); break;
            case kMaskTag:
                access->hasMask = true;
                access->mask = perm;
                break;
            case kOtherTag: access->otherPerm = perm; break;
            default: return false;
        }
    }
    return true;
}

std::string rawAcl(const FileAccess& access) {
    std::string raw;
    const auto number = [&raw](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) raw += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto entry = [&number](unsigned tag, unsigned perm, uint32_t id) {
        number(tag, 2);
        number(perm, 2);
        number(id, 4);
    };
    number(kAclVersion, 4);
    entry(kOwnerTag, access.ownerPerm, kNoId);
    for (const FileAccess::Entry& e : access.users) entry(kUserTag, e.perm, e.id);
    entry(kGroupTag, access.groupPerm, kNoId);
    for (const FileAccess::Entry& e : access.groups) entry(kNamedGroupTag, e.perm, e.id);
    entry(kMaskTag, access.mask, kNoId);
    entry(kOtherTag, access.otherPerm, kNoId);
    return raw;
}

bool named(const FileAccess& access) { return !access.users.empty() || !access.groups.empty(); }

mode_t modeOf(const FileAccess& access) {
    const unsigned groupClass = access.hasMask ? access.mask : access.groupPerm;
    return static_cast<mode_t>(access.ownerPerm << 6 | groupClass << 3 | access.otherPerm);
}

template <typename Get>
FileAccess accessOf(const struct stat& st, Get get) {
    FileAccess access = AccessOfMode(st.st_mode);
    access.owner = st.st_uid;
    access.group = st.st_gid;
    std::string raw;
    switch (readAttribute(get, kAccessAcl, &raw)) {
        case Read::None: break;
        case Read::Some: access.known = parseAcl(raw, &access); break;
        case Read::Unknown: access.known = false; break;
    }
    return access;
}

// The umask, read without changing it (umask() sets it while it reads,
// for every thread at once); as narrow as can be where it cannot be read.
mode_t currentUmask() {
    mode_t mask = 077;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned value = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        std::fclose(status);
    }
    return mask;
}

// A side's permissions as they take effect: a named entry and the owning
// group's are held to the mask.
unsigned held(const FileAccess& s, unsigned perm) { return s.hasMask ? perm & s.mask : perm; }

const FileAccess::Entry* entryFor(const std::vector<FileAccess::Entry>& entries, unsigned id) {
    for (const FileAccess::Entry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

uid_t ownerOf(const FileAccess& s, uid_t owner) { return s.owner == kNewFileOwner ? owner : s.owner; }
gid_t groupOf(const FileAccess& s, gid_t group) { return s.group == kNewFileGroup ? group : s.group; }

// The least that `s` grants somebody it names nowhere, whichever of its
// groups they are in, if any.
unsigned anybody(const FileAccess& s) {
    unsigned perm = s.otherPerm & held(s, s.groupPerm);
    for (const FileAccess::Entry& e : s.groups) perm &= held(s, e.perm);
    return perm;
}

// What `s` grants user `uid`; `*names` tells whether it names them (as its
// owner or in an entry) or counts them as anybody.
unsigned forUser(const FileAccess& s, uid_t uid, uid_t owner, bool* names) {
    *names = true;
    if (uid == ownerOf(s, owner)) return s.ownerPerm;
    if (const FileAccess::Entry* e = entryFor(s.users, uid)) return held(s, e->perm);
    *names = false;
    return anybody(s);
}

// The least that `s` grants a member of group `gid`.  A side may name a
// group twice, as its owning group and in an entry (a folder's default ACL
// that keeps out the group a new file then takes).  The kernel would let a
// member in by either; this takes what both grant, which is narrower, so
// that the entry keeping the group out holds.
unsigned forGroup(const FileAccess& s, gid_t gid, gid_t group, bool* names) {
    const FileAccess::Entry* e = entryFor(s.groups, gid);
    *names = e != nullptr || gid == groupOf(s, group);
    if (!*names) return anybody(s);
    unsigned perm = e ? held(s, e->perm) : 7;
    if (gid == groupOf(s, group)) perm &= held(s, s.groupPerm);
    return perm;
}

bool namesGroup(const FileAccess& s, gid_t gid, gid_t group) {
    return gid == groupOf(s, group) || entryFor(s.groups, gid) != nullptr;
}

std::vector<unsigned> idsOf(std::initializer_list<const std::vector<FileAccess::Entry>*> lists) {
    std::vector<unsigned> ids;
    for (const auto* list : lists)
        for (const FileAccess::Entry& e : *list) ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// What others see of a file: every permission as it takes effect.
struct Seen {
    unsigned group, other;
    std::vector<FileAccess::Entry> users, groups;
    bool operator==(const Seen& o) const {
        return group == o.group && other == o.other && users == o.users && groups == o.groups;
    }
};

Seen seen(const FileAccess& s) {
    Seen v{held(s, s.groupPerm), s.otherPerm, s.users, s.groups};
    for (auto* list : {&v.users, &v.groups})
        for (FileAccess::Entry& e : *list) e.perm = held(s, e.perm);
    return v;
}

}  // namespace

FileAccess AccessOfFile(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        FileAccess unknown;
        unknown.known = false;
        return unknown;
    }
    return accessOf(st,
                    [fd](const char* name, void* value, size_t size) { return ::fgetxattr(fd, name, value, size); });
}

FileAccess AccessOfPath(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        FileAccess unknown;
        unknown.known = false;
        return unknown;
    }
    const char* p = path.c_str();
    return accessOf(st, [p](const char* name, void* value, size_t size) { return ::getxattr(p, name, value, size); });
}

FileAccess AccessOfMode(mode_t mode) {
    FileAccess access;
    access.ownerPerm = (mode >> 6) & 7;
    access.groupPerm = (mode >> 3) & 7;
    access.otherPerm = mode & 7;
    return access;
}

FileAccess NewFileAccess(const std::string& folder) {
    const char* p = folder.c_str();
    std::string raw;
    FileAccess access;
    switch (readAttribute([p](const char* name, void* value, size_t size) { return ::getxattr(p, name, value, size); },
                          kDefaultAcl, &raw)) {
        case Read::None: return AccessOfMode(0666 & ~currentUmask());
        case Read::Some:
            if (!parseAcl(raw, &access)) break;
            // Made with mode 0666, the umask left aside: the mode holds the
            // owner, the mask (or the group, where there is none) and others.
            access.ownerPerm &= kReadWrite;
            (access.hasMask ? access.mask : access.groupPerm) &= kReadWrite;
            access.otherPerm &= kReadWrite;
            return access;
        case Read::Unknown: break;
    }
    return AccessOfMode(0600);
}

FileAccess NoMoreOpenThan(const FileAccess& a, const FileAccess& b, uid_t owner, gid_t group) {
    FileAccess r;
    r.owner = owner;
    r.group = group;
    r.ownerPerm = kReadWrite;
    r.groupPerm = r.otherPerm = 0;
    if (!a.known || !b.known) return r;
    bool inA = false, inB = false;
    r.groupPerm = forGroup(a, group, group, &inA) & forGroup(b, group, group, &inB) & kReadWrite;

    // Others: a member of a side's owning group is one of them, unless the
    // new file has that group or keeps an entry for it (one of `a`'s).
    r.otherPerm = a.otherPerm & b.otherPerm & kReadWrite;
    for (const FileAccess* s : {&a, &b}) {
        const gid_t g = groupOf(*s, group);
        const bool entry = (entryFor(a.groups, g) || entryFor(b.groups, g)) && namesGroup(a, g, group);
        if (g != group && !entry) r.otherPerm &= held(*s, s->groupPerm);
    }

    // Named groups: all of `a`'s; `b`'s alone where its members, left to
    // the others' permissions, would get more than `b` grants them.
    for (const unsigned gid : idsOf({&a.groups, &b.groups})) {
        if (gid == group) continue;
        const unsigned pa = forGroup(a, gid, group, &inA), pb = forGroup(b, gid, group, &inB);
        if (inA || (r.otherPerm & ~pb) != 0) r.groups.push_back({gid, pa & pb & kReadWrite});
    }

    // Named users: all of `a`'s entries; a user that only `b` names, or an
    // owner of either side, where the classes above would let them in
    // further than the sides that name them do.
    unsigned classes = r.groupPerm | r.otherPerm;
    for (const FileAccess::Entry& e : r.groups) classes |= e.perm;
    std::vector<unsigned> uids = idsOf({&a.users, &b.users});
    for (const FileAccess* s : {&a, &b}) uids.push_back(ownerOf(*s, owner));
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    for (const unsigned uid : uids) {
        if (uid == owner) continue;
        const unsigned pa = forUser(a, uid, owner, &inA), pb = forUser(b, uid, owner, &inB);
        const bool entryOfA = uid != ownerOf(a, owner) && entryFor(a.users, uid) != nullptr;
        const unsigned naming = (inA ? pa : 7) & (inB ? pb : 7);
        if (entryOfA || (classes & ~naming) != 0) r.users.push_back({uid, pa & pb & kReadWrite});
    }

    if (named(r)) {
        r.hasMask = true;
        r.mask = r.groupPerm;
        for (const auto* list : {&r.users, &r.groups})
            for (const FileAccess::Entry& e : *list) r.mask |= e.perm;
    }
    return r;
}

bool TakeGroup(int fd, gid_t group, gid_t* has) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    if (group != kNewFileGroup && st.st_gid != group) {
        (void)::fchmod(fd, 0600);
        // Refused (EPERM) where the owner is no member: the group stays.
        if (::fchown(fd, static_cast<uid_t>(-1), group) == 0) st.st_gid = group;
    }
    *has = st.st_gid;
    return true;
}

bool LetsInNoMoreThan(const FileAccess& have, const FileAccess& allowed) {
    if (!have.known) return false;
    return seen(NoMoreOpenThan(allowed, have, have.owner, have.group)) == seen(have);
}

void GiveAccess(int fd, const FileAccess& access) {
    if (named(access)) {
        const std::string raw = rawAcl(access);
        if (::fsetxattr(fd, kAccessAcl, raw.data(), raw.size(), 0) == 0) return;
    }
    // By way of its owner's alone: a mode set while an ACL is still there
    // widens the mask for every entry of it, and an ACL taken away leaves
    // its mask to the owning group.
    (void)::fchmod(fd, 0600);
    if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return;
    if (!named(access)) (void)::fchmod(fd, modeOf(access));
}
