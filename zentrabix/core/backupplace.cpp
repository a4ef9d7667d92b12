#include "zentrabix/core/backupplace.h"

#include <utility>

#include "zentrabix/core/sourcefile.h"

namespace zx {

namespace {

// Removes the copy kept aside at `name` while the name still holds the file
// written there (`made`, its stamp right after the write; nothing: no file
// was written): a copy kept only to make room goes again, and nothing that
// took its name since.
void removeKeptCopy(const std::string& name, const std::optional<FileStamp>& made) {
    const std::optional<FileStamp> now = made ? StampName(name) : std::nullopt;
    if (now && SameWrite(*made, *now)) RemoveBackupCopy(name);
}

// `a` was modified after `b`.
bool newer(const FileStamp& a, const FileStamp& b) {
    return a.modifiedSeconds != b.modifiedSeconds ? a.modifiedSeconds > b.modifiedSeconds
                                                  : a.modifiedNanoseconds > b.modifiedNanoseconds;
}

}  // namespace

bool SameWrite(const FileStamp& recorded, const FileStamp& now) {
    return now.regular && SameFile(recorded, now) && recorded.size == now.size &&
           recorded.changedSeconds == now.changedSeconds && recorded.changedNanoseconds == now.changedNanoseconds;
}

BackupHolder BackupOwner(const BackupRecord& record) {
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

PageBackup::PageBackup(std::function<bool(const std::string& name)> anotherPageHolds)
    : m_anotherPageHolds(std::move(anotherPageHolds)) {}

void PageBackup::SetSource(const std::string& sourcePath) {
    m_source = sourcePath;
    m_backupName = BackupPathFor(sourcePath);
    m_copyName = m_backupName;
    m_written.reset();
    m_bytes.reset();
}

BackupHolder PageBackup::HolderNow() const {
    return BackupOwner({m_written, StampName(m_copyName), m_anotherPageHolds(m_copyName)});
}

CopyWrite PageBackup::Write(const std::string& text) {
    // The copy is readable by no one who may not read the source.
    const BackupSource source = BackupSourceOf(m_source);
    const BackupHolder holder = HolderNow();
    BackupWrite step = BeforeBackupWrite({holder, MayReplaceName(m_copyName), IsBeside()});
    KeptAside kept;
    std::optional<FileStamp> keptWritten;
    if (step == BackupWrite::KeepAsideFirst) {
        step = BackupWrite::Write;
        const OldBackupCopy old = ExamineOldBackup(m_copyName, text, kSourceFileLimit);
        // Another file with the very bytes of the page's last copy (the same
        // file open in another zentrabix, saved unchanged there) holds
        // nothing that the page's copy did not: nothing to keep.
        const bool lastCopy = old.state == OldBackupCopy::Differs && m_bytes && old.bytes == *m_bytes;
        // A file that could not be read holds what nobody can keep.
        if ((old.state == OldBackupCopy::None && old.regular) ||
            (old.state == OldBackupCopy::Differs && !lastCopy && !KeepBackupAside(m_copyName, old, source, &kept)))
            step = BackupWrite::Elsewhere;
        if (kept.made) keptWritten = StampName(kept.name);
    }
    if (step == BackupWrite::Write) {
        if (WriteBackupCopy(m_copyName, text, source)) {
            Record(StampName(m_copyName), text);
            if (kept.name.empty()) return {};
            return {CopyWrite::KeptAside, m_copyName, kept.name};
        }
        // A copy that was not written replaced nothing (an immutable file
        // refuses it): the file is still at the name, and what was kept now
        // is only a second of it, which every later write would add to.
        removeKeptCopy(kept.name, keptWritten);
        // Somebody's file that refused to be replaced stays as it is and the
        // copy goes beside it.  Where the page's own name or a free one
        // cannot be written, no other name will do better.
        if (holder != BackupHolder::Somebodys) return {CopyWrite::NoCopy, {}, {}};
    }
    return WriteBeside(text, source);
}

CopyWrite PageBackup::WriteBeside(const std::string& text, const BackupSource& source) {
    std::string written;
    if (!WriteBackupCopyBeside(m_backupName, text, source, &written)) return {CopyWrite::NoCopy, {}, {}};
    CopyWrite told{CopyWrite::Beside, m_copyName, written};
    m_copyName = written;
    Record(StampName(written), text);
    return told;
}

void PageBackup::Record(const std::optional<FileStamp>& written, const std::string& bytes) {
    m_written = written;
    m_bytes = bytes;
}

void PageBackup::RemoveOwn() {
    if (MayRemoveBackup(HolderNow())) RemoveBackupCopy(m_copyName);
    m_written.reset();
    m_bytes.reset();
}

OldCopyAtOpen PageBackup::BeforeOpenQuestion(const std::string& fileBytes) {
    OldCopyAtOpen found;
    const auto look = [&](const std::string& name) {
        // Another page's file is that page's: nothing to offer.
        if (m_anotherPageHolds(name)) return;
        const std::optional<FileStamp> examined = StampName(name);
        OldBackupCopy old = ExamineOldBackup(name, fileBytes, kSourceFileLimit);
        if (name == m_backupName) found.othersAtBackupName = old.regular && !old.mine;
        if (old.state != OldBackupCopy::Differs || !old.mine || !examined) return;
        // Several are hers where quits failed in several sessions: the
        // newest holds what she typed last, and the others stay for later
        // opens.
        if (found.Asks() && !newer(*examined, *found.examined)) return;
        found.old = std::move(old);
        found.name = name;
        found.examined = examined;
    };
    look(m_backupName);
    for (const std::string& name : PagesOwnNamesTaken(m_backupName)) look(name);
    if (!found.Asks()) return found;
    found.mayReplace = MayReplaceName(found.name);
    if (found.mayReplace && !KeepBackupAside(m_backupName, found.old, BackupSourceOf(m_source), &found.kept))
        found.kept = {};
    // Only a copy written now is ever removed again: bytes kept by an
    // earlier open stay kept.
    if (found.kept.made) found.keptWritten = StampName(found.kept.name);
    return found;
}

CopyWrite PageBackup::AfterOpenQuestion(const OldCopyAtOpen& found, OpenAnswer answer, const std::string& text) {
    // The page leaves what is at the backup name as it is: its own copy
    // goes beside it.
    const auto leaveIt = [&] { return IsBeside() ? Write(text) : WriteBeside(text, BackupSourceOf(m_source)); };
    if (!found.Asks()) return found.othersAtBackupName ? leaveIt() : Write(text);
    if (answer == OpenAnswer::ShowCopy) removeKeptCopy(found.kept.name, found.keptWritten);
    if (!found.mayReplace || (answer == OpenAnswer::KeepFile && found.kept.name.empty())) return leaveIt();
    // The page takes the old copy's name as if it had written it there: on
    // Yes it holds all of that copy's text now; on No that text is kept, and
    // the page's copy takes its place.
    m_copyName = found.name;
    Record(found.examined, found.old.bytes);
    if (answer == OpenAnswer::ShowCopy) return {};
    const CopyWrite written = Write(text);
    if (written.told != CopyWrite::NoCopy) return written;
    // The name refused the write (an immutable file): the old copy is still
    // there and is not the page's, and the kept one is only a second of it.
    m_written.reset();
    m_bytes.reset();
    removeKeptCopy(found.kept.name, found.keptWritten);
    return WriteBeside(text, BackupSourceOf(m_source));
}

}  // namespace zx
