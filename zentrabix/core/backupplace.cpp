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

CopyWrite PageBackup::Write(const std::string& text) { return WriteHere(text, std::nullopt); }

CopyWrite PageBackup::WriteHere(const std::string& text, const std::optional<FileStamp>& keptAside) {
    // The copy is readable by no one who may not read the source.
    const BackupSource source = BackupSourceOf(m_source);
    const BackupHolder holder = HolderNow();
    BackupWrite step = BeforeBackupWrite({holder, MayReplaceName(m_copyName), IsBeside()});
    KeptAside kept;
    std::optional<FileStamp> keptWritten;
    if (step == BackupWrite::KeepAsideFirst) {
        step = BackupWrite::Write;
        const std::optional<FileStamp> there = StampName(m_copyName);
        if (!keptAside || !there || !SameWrite(*keptAside, *there)) {
            const OldBackupCopy old = ExamineOldBackup(m_copyName, text, kSourceFileLimit);
            // Another file with the very bytes of the page's last copy (the
            // same file open in another zentrabix, saved unchanged there)
            // holds nothing that the page's copy did not: nothing to keep.
            const bool lastCopy = old.state == OldBackupCopy::Differs && m_bytes && old.bytes == *m_bytes;
            // A file that could not be read holds what nobody can keep.
            if ((old.state == OldBackupCopy::None && there && there->regular) ||
                (old.state == OldBackupCopy::Differs && !lastCopy && !KeepBackupAside(m_copyName, old, source, &kept)))
                step = BackupWrite::Elsewhere;
            if (kept.made) keptWritten = StampName(kept.name);
        }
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
    // Another page's file is that page's: nothing to offer.
    if (HolderNow() == BackupHolder::AnotherPage) return found;
    found.examined = StampName(m_backupName);
    found.old = ExamineOldBackup(m_backupName, fileBytes, kSourceFileLimit);
    if (!found.Asks()) return found;
    found.mayReplace = MayReplaceName(m_backupName);
    if (found.mayReplace && !KeepBackupAside(m_backupName, found.old, BackupSourceOf(m_source), &found.kept))
        found.kept = {};
    // Only a copy written now is ever removed again: bytes kept by an
    // earlier open stay kept.
    if (found.kept.made) found.keptWritten = StampName(found.kept.name);
    return found;
}

CopyWrite PageBackup::AfterOpenQuestion(const OldCopyAtOpen& found, OpenAnswer answer, const std::string& text) {
    if (!found.Asks()) return Write(text);
    // The page leaves the old copy as it is: its own goes beside it.
    const auto leaveIt = [&] { return IsBeside() ? Write(text) : WriteBeside(text, BackupSourceOf(m_source)); };
    if (answer == OpenAnswer::ShowCopy) {
        removeKeptCopy(found.kept.name, found.keptWritten);
        // The page holds all of that copy's text now, as if it had written
        // it there.  Another user's copy stays its writer's even where the
        // folder would let the page remove it.
        if (!found.mayReplace || !found.old.mine) return leaveIt();
        if (found.examined) Record(found.examined, found.old.bytes);
        return {};
    }
    if (found.kept.name.empty()) return leaveIt();
    const CopyWrite written = WriteHere(text, found.examined);
    // Kept aside only so that the page could write over the name: where it
    // did not after all, the old copy is still there and the kept one would
    // only be a second of it.
    if (IsBeside()) removeKeptCopy(found.kept.name, found.keptWritten);
    return written;
}

}  // namespace zx
