/*
 * Decides whose file stands at a page's backup name and what the page may do there, from file
 * stamps and whether another page holds the file. BackupOwner turns a BackupRecord into a holder,
 * BeforeBackupWrite turns that holder and the folder's permission into a step, and MayRemoveBackup
 * and RemoveKeptCopy remove only what the page's own write left.
 */
#include "zentrabix/core/backupowner.h"

#include "hwqlib/file/backupfile.h"

namespace zx {

bool SameWrite(const FileStamp& recorded, const FileStamp& now) {
    // Change time is compared as well as identity and size, so a rewrite to the same size no
    // longer matches; a non-regular file never matches.
    return now.regular && SameFile(recorded, now) && recorded.size == now.size &&
           recorded.changedSeconds == now.changedSeconds && recorded.changedNanoseconds == now.changedNanoseconds;
}

BackupHolder BackupOwner(const BackupRecord& record) {
    // Another page's hold is checked first, so it wins even when the stamp matches.
    if (record.anotherPagesFile) return BackupHolder::AnotherPage;
    if (!record.atName) return BackupHolder::Free;
    if (record.written && SameWrite(*record.written, *record.atName)) return BackupHolder::Own;
    return BackupHolder::Somebodys;
}

BackupWrite BeforeBackupWrite(const BackupPlace& place) {
    switch (place.holder) {
        case BackupHolder::Free:
        case BackupHolder::Own: return BackupWrite::Write;
        case BackupHolder::Somebodys:
            return place.ownName || !place.mayReplace ? BackupWrite::Elsewhere : BackupWrite::KeepAsideFirst;
        case BackupHolder::AnotherPage: break;
    }
    return BackupWrite::Elsewhere;
}

bool MayRemoveBackup(BackupHolder holder) { return holder == BackupHolder::Own; }

void RemoveKeptCopy(const std::string& name, const std::optional<FileStamp>& made) {
    // Without a stamp nothing was written there, so the name is not examined and nothing is
    // removed.
    const std::optional<FileStamp> now = made ? StampName(name) : std::nullopt;
    if (now && SameWrite(*made, *now)) RemoveBackupCopy(name);
}

}  // namespace zx
