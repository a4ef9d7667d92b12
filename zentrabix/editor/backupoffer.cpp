#include "zentrabix/editor/backupoffer.h"

#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appface/nativepath.h"
#include "hwqlib/file/backupfile.h"
#include "hwqlib/file/readfile.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/core/sourcefile.h"

void BackUpOpenedPage(Edit& edit) {
    const wxString sourcePath = edit.filename.GetFullPath();
    const std::string source = NativePathBytes(sourcePath);
    const std::string backup = NativePathBytes(edit.backupname.GetFullPath());
    // A file that cannot be read opens as an empty page.
    std::string bytes;
    if (ReadRegularFile(source, zx::kSourceFileLimit, &bytes) != ReadStatus::Ok) bytes.clear();
    // Another page's file is that page's: nothing to offer, and the copy
    // goes beside it.
    if (edit.BackupHolderNow() == zx::BackupHolder::AnotherPage) {
        edit.BackupFile();
        return;
    }
    const std::optional<zx::FileStamp> examined = zx::StampName(backup);
    const OldBackupCopy old = ExamineOldBackup(backup, bytes, zx::kSourceFileLimit);
    if (old.state != OldBackupCopy::Differs) {
        edit.BackupFile();
        return;
    }
    // Where the folder keeps the name from the student (another user's copy
    // in a shared sticky folder), no copy of the page's can take its place:
    // it is left as it is, and nothing is kept aside for it.
    const bool mayReplace = MayReplaceName(backup);
    KeptAside kept;
    const bool isKept = mayReplace && KeepBackupAside(backup, old, BackupSourceOf(source), &kept);
    // Only a copy written now is ever removed again: bytes kept by an
    // earlier open stay kept.
    const std::optional<zx::FileStamp> keptStamp = kept.made ? zx::StampName(kept.name) : std::nullopt;
    const wxString question =
        wxString::Format(_("A backup copy of '%s' holds text that is not in the file. "
                           "Open the backup copy's text instead?"),
                         sourcePath) +
        "\n\n" + _("The file itself stays as it is until you save it.") + "\n" +
        (isKept ? wxString::Format(_("If you answer No, the backup copy is kept as '%s' beside the file."),
                                   wxFileName(PathFromNativeBytes(kept.name)).GetFullName())
                : wxString(_("If you answer No, the backup copy is left as it is.")));
    if (wxMessageBox(question, _("Zentrabix"), wxYES_NO | wxICON_QUESTION) == wxYES) {
        zx::RemoveKeptCopy(kept.name, keptStamp);
        edit.ShowUnsavedText(old.bytes);
        // The page holds all of that copy's text now, as if it had written
        // it there: the student's own copy becomes the page's.  Another
        // user's copy stays its writer's, who may remove it, and is never
        // removed with the page, even where the folder would allow it: the
        // page keeps the text in a copy of its own.
        if (!mayReplace || !old.mine)
            edit.BackupFileBeside();
        else if (examined)
            edit.TakeBackupAsOwn(*examined, old.bytes);
        return;
    }
    // Where it could not be kept aside, it stays as it is: the page's copy
    // goes beside it, and neither is it written over nor removed.
    if (!isKept) {
        edit.BackupFileBeside();
        return;
    }
    edit.BackupFile(examined);
    // Kept aside only so that the page could write over the name: where the
    // page did not after all, the old copy is still there and the kept one
    // would only be a second of it.
    if (edit.CopyIsBeside()) zx::RemoveKeptCopy(kept.name, keptStamp);
}
