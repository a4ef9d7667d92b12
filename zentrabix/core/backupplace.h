// backupplace: where an editor page's backup copy goes, whether what stands
// there is kept aside first, and whose the file at the name is.  The file
// steps are hwqlib/file/backupfile.h's; this says which a page takes.
//
// Names.  A page's copy is at its backup name, BackupPathFor(source)
// (sourcefile.h), or, where that name cannot take it, under a name of the
// page's own series beside it (backupfile.h), which the page keeps until it
// closes or takes another file.  Somebody's file that the page writes over
// is first kept aside in the series kept aside.
//
// Whose.  Either name is one anybody can reach: the student opens or saves a
// file of that name in another page, a quit whose save failed leaves the
// text there, another zentrabix with the same file open writes its own copy
// there.  So the copy is the page's own only while the name holds exactly
// the file the page itself last wrote there: the device and inode, size and
// change time it recorded (StampName) right after that write, which nobody
// can give another file.  BackupOwner says what the name holds now:
//   Free          nothing;
//   Own           the page's own copy;
//   Somebodys     anything else: a file, a link, a folder;
//   AnotherPage   a file another open page holds as its file (that page's
//                 say counts over the stamp: it may show the very copy this
//                 page wrote).
//
// Where the copy goes (PageBackup::Write; BeforeBackupWrite is the rule):
//  - Free and Own are written over.
//  - Somebody's file at the backup name that the folder lets the page
//    replace (MayReplaceName) is kept aside first, and the host is told
//    where.  Nothing is kept where that file holds the bytes of the page's
//    last copy (another zentrabix saved the same), or is what the open-time
//    question kept aside already.
//  - The copy goes to a name of the page's own, and the host is told which,
//    where the file at the name may not be replaced (a classmate's file in a
//    sticky folder), cannot be read or kept aside, is another page's file,
//    or stands at a name of the page's own and is not its copy; and where it
//    refuses the write all the same (an immutable file): what was kept aside
//    for it then goes again, as it is only a second of a file still there.
//  - Where neither the name nor one of the page's own takes it, no copy is
//    written, and the host is told so.
// What is not the page's own is never written over unless kept aside, and
// never removed: only the page's own copy goes with the page.
//
// At open (BeforeOpenQuestion, AfterOpenQuestion): a copy the student's
// pages wrote, at the backup name or in the page's own series, may hold text
// that is in no other place (a quit whose save failed), so a regular file
// of other bytes than the file's is never written over without her say.
// Only her own is offered, a file whose owner she is: anybody else's may
// hold anything, and her Yes would put it in her file.  Where several are
// hers, the newest is offered, as it holds the text she typed last; the
// others stay and are offered at later opens.  Before the question it is
// kept aside in the series kept aside, unless the folder keeps the name
// from the page: then it is left as it is.  The answer:
//  - ShowCopy: the page shows its text as unsaved changes; what was kept
//    aside for it goes again.  The copy becomes the page's own where the
//    page may replace it; else the page's own goes beside it.
//  - KeepFile (No, Escape, the close box): the page writes its copy over the
//    name, the old one staying under the kept name, and so is not offered
//    again; where it was not kept aside, or the name refuses the write, the
//    page's copy goes beside it and the old one stays as it is.
// Another page's file at the backup name is asked nothing: the copy goes
// beside it.  So does a file of another user there: it is no copy of the
// page's, and it is neither offered, kept aside, written over nor removed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "hwqlib/file/backupfile.h"
#include "zentrabix/core/filestamp.h"

namespace zx {

// What a page knows of the name where its copy is.
struct BackupRecord {
    std::optional<FileStamp> written;  // the name right after the page's last write there
    std::optional<FileStamp> atName;   // the name now (StampName)
    bool anotherPagesFile = false;     // an open page other than this holds it
};

// Who holds the name (see above).
enum class BackupHolder { Free, Own, Somebodys, AnotherPage };

// Whose is the file at the name now (see above).
BackupHolder BackupOwner(const BackupRecord& record);

// The name where the page's copy is now.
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

// What the page does at the name before its copy goes there.
BackupWrite BeforeBackupWrite(const BackupPlace& place);
// Whether the page's close may remove what the holder holds.
bool MayRemoveBackup(BackupHolder holder);

// The name still holds exactly the file recorded.
bool SameWrite(const FileStamp& recorded, const FileStamp& now);

// What the host is told after a copy write.
struct CopyWrite {
    enum Told {
        Written,    // nothing to tell
        KeptAside,  // somebody's file at `stoodAt` is kept as `name`; the copy took its place
        Beside,     // `stoodAt` holds a file that is not the page's; the copy is `name` from now on
        NoCopy,     // no copy could be written anywhere
    } told = Written;
    std::string stoodAt, name;
};

// The old copy a just-opened page offers, as the question needs it.
struct OldCopyAtOpen {
    OldBackupCopy old;                     // Differs: the question is due
    std::string name;                      // where it stands: the backup name or one of the page's own
    std::optional<FileStamp> examined;     // the name when it was examined
    bool mayReplace = false;               // the folder lets the page replace it
    KeptAside kept;                        // where it is kept aside; no name: left as it is
    std::optional<FileStamp> keptWritten;  // the kept copy right after this open wrote it
    bool othersAtBackupName = false;       // a file of another user stands there: the copy goes beside it
    bool Asks() const { return old.state == OldBackupCopy::Differs; }
};

// The answer to the open-time question: Yes, or anything else.
enum class OpenAnswer { ShowCopy, KeepFile };

// One page's copy: where it is and what the page last wrote there.
class PageBackup {
public:
    // `anotherPageHolds(name)`: an open page other than this one holds the
    // file `name`.
    explicit PageBackup(std::function<bool(const std::string& name)> anotherPageHolds);

    // The page takes the file `sourcePath`: its copy goes to that file's
    // backup name from now on, and whatever stands there, the page did not
    // write it.
    void SetSource(const std::string& sourcePath);
    // The source's backup name (BackupPathFor).
    const std::string& BackupName() const { return m_backupName; }
    // Where the copy is: BackupName(), or the name of the page's own it took.
    const std::string& CopyName() const { return m_copyName; }

    // Writes `text` (the page's text as its file's bytes) as the page's copy.
    CopyWrite Write(const std::string& text);
    // Removes the copy at CopyName() if it is the page's own, and forgets it.
    void RemoveOwn();

    // Right after the page has loaded its file, holding `fileBytes` (empty
    // for a file that could not be read): the student's old copy to offer,
    // kept aside where the question needs it.
    OldCopyAtOpen BeforeOpenQuestion(const std::string& fileBytes);
    // Writes or takes the page's first copy as `answer` says; `text` is what
    // the page shows after it.  Where nothing was asked, a plain Write.
    CopyWrite AfterOpenQuestion(const OldCopyAtOpen& found, OpenAnswer answer, const std::string& text);

private:
    BackupHolder HolderNow() const;
    bool IsBeside() const { return m_copyName != m_backupName; }
    // The write under a new name of the page's own series.
    CopyWrite WriteBeside(const std::string& text, const BackupSource& source);
    // The copy at CopyName() was `written` (its stamp) holding `bytes`.
    void Record(const std::optional<FileStamp>& written, const std::string& bytes);

    std::function<bool(const std::string&)> m_anotherPageHolds;
    std::string m_source, m_backupName, m_copyName;
    // The copy's name right after this page last wrote it, and its bytes;
    // nothing before the page wrote or took one.
    std::optional<FileStamp> m_written;
    std::optional<std::string> m_bytes;
};

}  // namespace zx
