// outputmode: how open a file that a program makes from a source may be
// (the assembler's outputs), so that it shows nobody what the source hides.
//
// SourceAccessOf(fd) reads who may read and write the open source: its
// group, what its own group may do and what others may do.  Where it has an
// ACL, the group bits of its mode are the ACL's mask, which bounds every
// named user and group; its own group may then do only what the group's own
// entry grants within that mask.  `known` is false where the source cannot
// be looked at.
//
// AccessFor(source, group) is the group and other bits that a new file of
// `group` may have: where that is the source's group, the source's own; any
// other group's members may be in the source's group or not, and so may
// everyone else, so both get only what the source grants its group and
// others alike.
//
// NewOutputMode(source, path) is the mode to create the file at `path` with
// (CreateFreshFile, savefile.h): read and write for its owner, and AccessFor
// the group that a new file gets in that folder (the folder's where it is
// set-group-id, else the maker's), less what the umask or the folder's
// default ACL takes.  0600 where the source is not known.
//
// NarrowNewOutput(fd, source) takes from the new file `fd` whatever its
// group may not have: a file system that gives a new file another group
// than its folder says makes the mode meant for another group.  A file
// written in place is the user's own and keeps its mode: it is not for it.
#pragma once

#include <string>
#include <sys/types.h>

struct SourceAccess {
    bool known = false;
    gid_t group = 0;
    mode_t groupBits = 0;  // in the group's place (060)
    mode_t otherBits = 0;  // in the others' place (006)
};

SourceAccess SourceAccessOf(int fd);

mode_t AccessFor(const SourceAccess& source, gid_t group);

mode_t NewOutputMode(const SourceAccess& source, const std::string& path);

void NarrowNewOutput(int fd, const SourceAccess& source);
