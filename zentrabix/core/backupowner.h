// Whose is the file at an editor page's backup name.  The name (the
// source's path with "~~~" appended) is one anybody can reach: the student
// opens or saves a file of that name in another page, a quit whose save
// failed leaves the text there, another zentrabix with the same file open
// writes its own copy there.  So the page never takes the name for its own.
// The copy is the page's only while the name holds exactly the file the page
// itself last wrote there: the same device and inode, size and change time
// as the page recorded (StampName) right after that write.  Nobody can give
// another file that stamp; any write to the page's copy changes it.
//
// BackupOwner(record) says what the name holds now:
//   Free          nothing;
//   Own           the page's own copy;
//   Somebodys     anything else: a file, a link, a folder;
//   AnotherPage   a file that another open page holds as its file (that
//                 page's say counts over the stamp: it may show the very
//                 copy this page wrote).
// What a page may do there:
//   BeforeBackupWrite: Free and Own are written over; somebody's file is
//     first kept aside as at open (hwqlib/backupfile.h: KeepBackupAside),
//     and where that cannot be done it is not written over; another page's
//     file is not written at all.
//   MayRemoveBackup: the page's own copy alone; nothing else is removed.
#pragma once

#include <optional>

#include "zentrabix/core/filestamp.h"

namespace zx {

struct BackupRecord {
    std::optional<FileStamp> written;  // the name right after the page's last write there
    std::optional<FileStamp> atName;   // the name now (StampName)
    bool anotherPagesFile = false;     // an open page other than this holds it
};

enum class BackupHolder { Free, Own, Somebodys, AnotherPage };

BackupHolder BackupOwner(const BackupRecord& record);

enum class BackupWrite {
    Write,           // write the page's copy over the name
    KeepAsideFirst,  // keep what is there aside, then write; not written if that fails
    DontWrite,
};

BackupWrite BeforeBackupWrite(BackupHolder holder);
bool MayRemoveBackup(BackupHolder holder);

// The name still holds exactly the file recorded.
bool SameWrite(const FileStamp& recorded, const FileStamp& now);

}  // namespace zx
