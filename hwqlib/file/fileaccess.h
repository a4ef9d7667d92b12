// fileaccess: who may read and write a file, and the rule for the files this
// program makes from others: a mornasm output from its source and the
// folder's new-file access (one written in place: the old output), a backup
// copy and a page's own copy (NAME~~~-N) from their source, and an old backup
// copy kept aside (NAME~~~N) from the source and that old copy.  The new file
// lets in nobody whom either of the two keeps out.  Nobody's group
// memberships are known, so a side that does not name somebody counts as
// granting them the least it grants anyone; a side whose ACL cannot be read
// lets in nobody but its owner.
//
// A save's own files (savefile.h) follow the old file instead.  The
// temporary renamed over it carries the old file's owner, group, ACL and
// mode, or is not used.  The old text kept beside the file when a write in
// place cannot be put back, and the old first file of a pair kept under a
// second name where no hard link can be made, are made their maker's alone
// and then take the old owner and group, ACL and mode in that order, up to
// the first that cannot be given: never more open than the old file.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A side's owner or group that is the new file's, whatever that turns out
// to be (a source not on disk yet, a new file's access in a folder).
constexpr uid_t kNewFileOwner = static_cast<uid_t>(-1);
constexpr gid_t kNewFileGroup = static_cast<gid_t>(-1);

// What a file's mode and ACL grant: its owner's, its owning group's and
// everybody else's permissions (4 read, 2 write, 1 execute) and the entries
// of its ACL for named users and groups, whose permissions its mask bounds.
// Not `known`: its ACL could not be read.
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

// The open file's access.
FileAccess AccessOfFile(int fd);
// The access of the file at `path`, links followed.
FileAccess AccessOfPath(const std::string& path);
// A plain file of `mode`, of the maker's and of the group a new file gets.
FileAccess AccessOfMode(mode_t mode);
// What a new file of mode 0666 gets in `folder`: the folder's default ACL
// where it has one, else the mode less the umask.
FileAccess NewFileAccess(const std::string& folder);

// The access to give a new file of `owner` and `group` made from `a` within
// `b` (the folder's new-file access, or an old copy's):
//  - its owner reads and writes it; nothing in it is executable;
//  - a member of its group gets what both grant that group's members;
//  - each named user and group of `a` keeps an entry, held to `b`: a user
//    whom `a` keeps out (an entry that grants nothing) stays out, and one
//    whom it lets in (a teacher's entry) is let in;
//  - a user or group that only `b` names (a folder's default ACL entry), or
//    an owner of either side, keeps an entry only where it takes something
//    away: none survives that would let them in further than the new file's
//    other classes;
//  - everybody else gets what both grant others and, for a side whose group
//    is not the new file's, that group too.
// A result without named entries is a plain mode without ACL.
FileAccess NoMoreOpenThan(const FileAccess& a, const FileAccess& b, uid_t owner, gid_t group);

// Gives the open file `group` where its owner may (a member of it), first
// closing it to all but its owner: the group's members would get the old
// group's access to it meanwhile.  `*has` gets the group it has then; false,
// with `*has` as it was, where the file cannot be looked at.
bool TakeGroup(int fd, gid_t group, gid_t* has);

// A file with `have` lets in nobody whom `allowed` keeps out, as
// NoMoreOpenThan sees it.
bool LetsInNoMoreThan(const FileAccess& have, const FileAccess& allowed);

// Gives the open file exactly `access`: its ACL, or none (what a folder's
// default ACL gave goes), and its mode, letting in nobody on the way whom
// neither the old access nor the new one lets in.  Where the file system
// takes no ACL the file becomes its owner's alone; where it keeps no modes
// (a FAT memory stick) the mode stays as it is.
void GiveAccess(int fd, const FileAccess& access);
