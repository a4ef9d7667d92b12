// backupfile: the careful file steps of the editor's backup copies.  Which
// step a page takes, and under which name, is zentrabix/core/backupplace.h's.
//
// Anyone who may write the folder can guess these names and prepare
// something under them, so a name is never followed and never trusted.
// Every step that makes a file:
//  - creates it exclusively (never through a link, never over a file), open
//    to its maker alone from the open() that creates it until it has its
//    group and access: whoever opened it meanwhile would keep reading it;
//  - gives it the source's group where its maker is a member, and the
//    access of NoMoreOpenThan (fileaccess.h): nobody whom the source keeps
//    out is let in, ACL entries too, whatever the umask or the folder's
//    default ACL would give a new file; its owner may read and replace it;
//  - writes it in full and flushes it, or removes it again;
//  - fails with EFBIG past the process's file-size limit, never with the
//    signal that would end the program.
// On false, `*error` (when given) holds the errno of the step that failed,
// and nothing the step made is left.
//
// Beside a backup name NAME stand two numbered series: copies kept aside,
// NAME + "1" ... "999", and a page's own copies, NAME + "-1" ... "-999".  A
// backup name never ends in a digit and no kept name holds "-", so a write
// of one kind never takes a name of another.  A series' name is taken only
// where it is free.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

#include "hwqlib/file/fileaccess.h"

// Who may read a source, as its copies follow it.
using BackupSource = FileAccess;

// The source's access on disk (links followed); for a source not made yet,
// what its folder gives a new file, as its copy will be made like it.
BackupSource BackupSourceOf(const std::string& sourcePath);

// Makes `bytes` the contents of `path` through a temporary beside it,
// renamed over the name: whatever stood there is replaced itself (a link,
// not the file it names; an old copy, whatever its mode), never opened.
// The copy stands in for its source: the umask and the folder's default ACL
// take nothing from its access.
// Refused with nothing changed: a folder at `path` (EISDIR), a device, FIFO
// or socket (ENODEV), a folder where no file can be made (EACCES), another
// user's name in a sticky folder (EPERM).
bool WriteBackupCopy(const std::string& path, const std::string& bytes, const BackupSource& source,
                     int* error = nullptr);

// What stands at a backup name, read without following it.
struct OldBackupCopy {
    // None: nothing, a link, no regular file, or one that cannot be read or
    // is over the limit (this program's copies are always readable by their
    // owner); Same: a regular file of exactly the source's bytes; Differs: a
    // regular file of other bytes.
    enum State { None, Same, Differs } state = None;
    std::string bytes;     // for Differs
    FileAccess access;     // for Differs: who may read it
    bool regular = false;  // a regular file stands there, whether or not it could be read
    bool mine = false;     // that file is the caller's: its owner is the effective uid
};

// What stands at `path`, compared with `sourceBytes`; at most `limit` bytes
// are read.  Looked at before it is opened: opening a device can do something.
OldBackupCopy ExamineOldBackup(const std::string& path, const std::string& sourceBytes, std::size_t limit);

// Where KeepBackupAside kept a copy.
struct KeptAside {
    std::string name;
    bool made = false;  // written now; false where those bytes were kept there already
};

// Keeps the bytes of a differing copy at the backup name `path` beside it,
// under the first free name of the series kept aside, with no more access
// than the source or the old copy grants.  Kept once: a plain file of the
// caller's own in that series (one link, letting in nobody the new one
// would keep out) that holds those bytes already is the kept copy and
// nothing is written, so opening a file again and again leaves no pile of
// equal copies.
bool KeepBackupAside(const std::string& path, const OldBackupCopy& old, const BackupSource& source, KeptAside* kept,
                     int* error = nullptr);

// Writes `bytes` under the first free name of a page's own series beside the
// backup name `path`, made as WriteBackupCopy makes a copy; `*written` gets
// the name.  Later copies go over it with WriteBackupCopy.
bool WriteBackupCopyBeside(const std::string& path, const std::string& bytes, const BackupSource& source,
                           std::string* written, int* error = nullptr);

// The names of a page's own series beside the backup name `path` where
// something stands now (a file, a link, anything), in the series' order.
std::vector<std::string> PagesOwnNamesTaken(const std::string& path);

// Whether the caller may replace (or remove) whatever stands at `path`: it
// may write and search the folder and, in a sticky folder, owns the folder
// or the thing at the name, or is root.  A file that refuses to be replaced
// all the same (immutable, on a read-only file system) fails the write.
bool MayReplaceName(const std::string& path);

// Removes a regular file or a link at `path` (the link, never what it
// names); a folder or anything else stays.  Silent where nothing is there
// or nothing may be removed.
void RemoveBackupCopy(const std::string& path);
