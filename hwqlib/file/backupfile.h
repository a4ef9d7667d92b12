// backupfile: the editor's backup copies.  Every open source has one beside
// it: under its backup name, the source's full path with "~~~" appended, or,
// where that name holds somebody's file that may neither be replaced nor
// kept aside, under a numbered name of its own (WriteBackupCopyBeside).
// Anyone who may write the folder can guess those names and prepare
// something under them, so a name is never followed and never trusted.
//
// WriteBackupCopy(path, bytes, source, &error) makes `bytes` the contents of
// `path`, where `source` (BackupSourceOf(the source's path)) says who may
// read the source:
//  - `path` itself is never opened.  The bytes go to a temporary beside it,
//    created exclusively (never through a link, never over a file), open to
//    its maker alone from the very open() that creates it until it has the
//    copy's group, ACL and mode, then written in full, flushed and renamed
//    over `path`.  The rename replaces whatever name stood there: a
//    symbolic link is replaced itself (the file it names is not touched),
//    and so is an old copy, whatever mode it had.
//  - The copy lets in nobody whom the source keeps out: it is given the
//    source's group where its maker is a member, and the access of
//    NoMoreOpenThan(source, AccessOfMode(0666)) (fileaccess.h): what the
//    source grants, ACL entries too, whatever the umask or the folder's
//    default ACL would give a new file, with read and write for its owner,
//    who may always replace it.  A source not on disk yet will be made like
//    any new file of its maker's, and so is its copy.
//  - Refused, with nothing changed: a folder at `path` (EISDIR) or a device,
//    FIFO or socket (ENODEV); a folder where no file can be made (EACCES);
//    a name in a shared sticky folder that belongs to another user (EPERM:
//    the rename may not replace it).  A copy longer than the process may
//    write under its file-size limit fails with EFBIG (so does a copy kept
//    aside below); it never raises the signal that would end the program.
//    On any failure the temporary is removed.
//  True when the copy is in place; on false `*error` (when given) holds the
//  errno of the step that failed.
//
// Where a copy goes when its backup name cannot take it (the name holds a
// file of somebody's that the folder keeps from the caller, or one that
// cannot be kept aside first), the page writes it under a name of its own:
// WriteBackupCopyBeside(path, bytes, source, &written, &error) makes the
// first free name of `path` + "-1", "-2", ... "-999", created exclusively
// (never through a link, never over another file) and given the group and
// access that WriteBackupCopy gives a copy, and writes `bytes` into it.
// `*written` gets the name.  False when no such file could be written.
// Those names are neither a backup name nor a name kept aside (below): a
// name kept aside is never taken for a page's own copy, nor the other way
// round.  Later copies go over the same name with WriteBackupCopy.
//
// MayReplaceName(path) says beforehand whether the caller may replace (or
// remove) whatever stands at `path`: it may write and search the folder,
// and where the folder is sticky, the caller owns the folder or the thing at
// the name, or is root.  A file the caller may replace can still refuse to
// be replaced (an immutable file, a read-only file system); the write then
// fails and says so.
//
// When a source is opened, the copy beside it may hold text that is in no
// other place (a save that failed at the last quit leaves the text there).
// ExamineOldBackup(path, sourceBytes, limit) says what stands at the name:
//  - None: nothing, a link, anything but a regular file, or a file that
//    cannot be read or is over `limit` bytes (this program never leaves such
//    a copy for its own user: its copies are always readable by their owner);
//  - Same: a regular file holding exactly `sourceBytes`;
//  - Differs: a regular file holding other bytes, which come back in `bytes`
//    with who may read the file (its access) and whether it is the caller's
//    own (its owner is the effective uid).
//
// KeepBackupAside(path, old, source, &kept, &error) keeps the bytes of a
// differing copy beside it, once:
//  - Where a numbered name `path` + "1" ... "999" already holds exactly those
//    bytes as a plain file of the caller's own (one link, letting in nobody
//    the new one would keep out: LetsInNoMoreThan), that name is the kept
//    copy and nothing is written (`kept.made` false): opening the same file
//    again and again leaves no pile of equal copies.
//  - Otherwise the bytes go to the first free one of those names, created
//    exclusively (never through a link, never over another file), given the
//    source's group where its maker is a member, and the access of
//    NoMoreOpenThan(source, the old copy's access): nobody whom either keeps
//    out is let in (`kept.made` true).
// Those names end in a digit and a backup name never does, so no later
// backup write takes them; they hold "~", so the file tree does not list
// them.  `kept.name` gets the name.  False when no such file could be
// written.
//
// RemoveBackupCopy(path) removes a regular file or a link at `path` (the
// link itself, never the file it names); a folder or anything else stays.
// Silent: a copy that is not there, or may not be removed, is no error.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

#include "hwqlib/file/fileaccess.h"

// Who may read a source, as its copies follow it.
using BackupSource = FileAccess;

// A source on disk (links followed), or, for a source not made yet, what
// its folder gives a new file.
BackupSource BackupSourceOf(const std::string& sourcePath);

bool WriteBackupCopy(const std::string& path, const std::string& bytes, const BackupSource& source,
                     int* error = nullptr);

struct OldBackupCopy {
    enum State { None, Same, Differs } state = None;
    std::string bytes;  // for Differs
    FileAccess access;  // for Differs: who may read it
    bool mine = false;  // for Differs: the caller owns it
};

OldBackupCopy ExamineOldBackup(const std::string& path, const std::string& sourceBytes, std::size_t limit);

struct KeptAside {
    std::string name;
    bool made = false;  // written now; false where those bytes were kept there already
};

bool KeepBackupAside(const std::string& path, const OldBackupCopy& old, const BackupSource& source, KeptAside* kept,
                     int* error = nullptr);

bool WriteBackupCopyBeside(const std::string& path, const std::string& bytes, const BackupSource& source,
                           std::string* written, int* error = nullptr);

bool MayReplaceName(const std::string& path);

void RemoveBackupCopy(const std::string& path);
