// fileaccess: who may read and write a file, and the one rule for every file
// this program makes from another (an output from its source, a backup copy
// from its source, a copy kept aside from the old copy and the source): the
// new file lets in nobody whom either of the two keeps out.
//
// FileAccess is what a file's mode and ACL grant: its owner's, its owning
// group's and everybody else's permissions (4 read, 2 write, 1 execute) and
// the entries of its ACL for named users and groups, whose permissions its
// mask bounds.  A file whose ACL cannot be read is not `known`: it
// counts as letting in nobody but its owner.
//
// AccessOfFile(fd) and AccessOfPath(path) (links followed) read a file's;
// AccessOfMode(mode) is a plain file of that mode, of the maker's and of the
// group a new file gets.  NewFileAccess(folder) is what a new file of mode
// 0666 gets in `folder`: the folder's default ACL where it has one, else
// the mode less the umask.
//
// NoMoreOpenThan(a, b, owner, group) is the access to give a new file of
// `owner` and `group` made from `a` within `b` (the folder's new-file
// access, or an old copy's).  Nobody's group memberships are known, so a
// side that does not name somebody counts as granting them the least it
// grants anyone:
//  - its owner reads and writes it; nothing in it is executable;
//  - a member of its group gets what both grant that group's members;
//  - each named user and group of `a` keeps an entry, held to `b`: a user
//    whom `a` keeps out (an entry that grants nothing) stays out, and one
//    whom it lets in (a teacher's entry) is let in;
//  - a user or group that only `b` names (a folder's default ACL entry),
//    or an owner of either side, keeps an entry only where it takes
//    something away; an entry that would let them in further than the new
//    file's other classes does not survive;
//  - everybody else gets what both grant others and, for a side whose
//    group is not the new file's, that group too.
// An unknown side lets in nobody but the owner.  A file of no named entry
// is a plain mode without ACL.
//
// LetsInNoMoreThan(have, allowed) says that a file with `have` lets in
// nobody whom `allowed` keeps out (as NoMoreOpenThan sees it).
//
// GiveAccess(fd, access) gives an open file exactly that access: the ACL,
// or none (what a folder's default ACL gave goes), and the mode, letting in
// nobody on the way whom neither the old access nor the new one lets in.
// Where the file system takes no ACL, the file becomes its owner's alone;
// where it keeps no modes (a FAT memory stick), the mode stays as it is.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A side's owner or group that is the new file's, whatever that turns out
// to be (a source not on disk yet, a new file's access in a folder).
constexpr uid_t kNewFileOwner = static_cast<uid_t>(-1);
constexpr gid_t kNewFileGroup = static_cast<gid_t>(-1);

struct FileAccess {
    struct Entry {
        unsigned id;
        unsigned perm;
        bool operator==(const Entry& o) const { return id == o.id && perm == o.perm; }
    };
    bool known = true;
    uid_t owner = kNewFileOwner;
    gid_t group = kNewFileGroup;
    unsigned ownerPerm = 6, groupPerm = 6, otherPerm = 6;  // groupPerm: the owning group's own entry
    std::vector<Entry> users, groups;                      // named entries, in the order of their ids
    bool hasMask = false;
    unsigned mask = 7;
};

FileAccess AccessOfFile(int fd);
FileAccess AccessOfPath(const std::string& path);
FileAccess AccessOfMode(mode_t mode);
FileAccess NewFileAccess(const std::string& folder);

FileAccess NoMoreOpenThan(const FileAccess& a, const FileAccess& b, uid_t owner, gid_t group);

bool LetsInNoMoreThan(const FileAccess& have, const FileAccess& allowed);

void GiveAccess(int fd, const FileAccess& access);
