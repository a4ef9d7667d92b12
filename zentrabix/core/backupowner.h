// Whose is the file at the name where an editor page keeps its backup copy,
// and where the page's copy goes.  The page's copy is at its backup name (the
// source's path with "~~~" appended) or, where that name cannot take it, at
// a numbered name of the page's own beside it (hwqlib/file/backupfile.h:
// WriteBackupCopyBeside), which it keeps until it closes or takes another
// file name.
//
// Either name is one anybody can reach: the student opens or saves a file of
// that name in another page, a quit whose save failed leaves the text there,
// another zentrabix with the same file open writes its own copy there.  So
// the page never takes a name for its own.  The copy is the page's only
// while the name holds exactly the file the page itself last wrote there:
// the same device and inode, size and change time as the page recorded
// (StampName) right after that write.  Nobody can give another file that
// stamp; any write to the page's copy changes it.
//
// BackupOwner(record) says what the name holds now:
//   Free          nothing;
//   Own           the page's own copy;
//   Somebodys     anything else: a file, a link, a folder;
//   AnotherPage   a file that another open page holds as its file (that
//                 page's say counts over the stamp: it may show the very
//                 copy this page wrote).
// BeforeBackupWrite says what a page may do at the name where its copy is:
//   Free and Own are written over.  At the backup name, somebody's file that
//   the folder lets the page replace is first kept aside as at open
//   (KeepBackupAside); the copy goes to a name of the page's own where that
//   cannot be done, where the folder keeps the name from the page (another
//   user's file in a shared sticky folder), and where another page holds the
//   name as its file.  At a name of the page's own, anything that is not
//   its own copy is left as it is and the copy goes to another such name.
//   What is not the page's own is never written over without being kept.
// MayRemoveBackup: the page's own copy alone; nothing else is removed.
#pragma once

#include <optional>
#include <string>

#include "zentrabix/core/filestamp.h"

namespace zx {

struct BackupRecord {
    std::optional<FileStamp> written;  // the name right after the page's last write there
    std::optional<FileStamp> atName;   // the name now (StampName)
    bool anotherPagesFile = false;     // an open page other than this holds it
};

enum class BackupHolder { Free, Own, Somebodys, AnotherPage };

BackupHolder BackupOwner(const BackupRecord& record);

// Where the page's copy is now.
struct BackupPlace {
    BackupHolder holder;
    bool mayReplace;  // the folder lets the page replace what is there (MayReplaceName)
    bool ownName;     // a name of the page's own, not its backup name
};

enum class BackupWrite {
    Write,           // write the page's copy over the name
    KeepAsideFirst,  // keep what is there aside, then write; elsewhere where that fails
    Elsewhere,       // leave the name as it is: the copy goes to a name of the page's own
};

BackupWrite BeforeBackupWrite(const BackupPlace& place);
bool MayRemoveBackup(BackupHolder holder);

// The name still holds exactly the file recorded.
bool SameWrite(const FileStamp& recorded, const FileStamp& now);

// Removes the copy kept aside at `name` while the name still holds the file
// written there (`made`, its stamp right after the write; nothing: no file
// was written): a copy kept only to make room goes again, and nothing that
// took its name since.
void RemoveKeptCopy(const std::string& name, const std::optional<FileStamp>& made);

}  // namespace zx
