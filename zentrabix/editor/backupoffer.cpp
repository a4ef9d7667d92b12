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
    // Another page's file is that page's: nothing to offer, nothing to write.
    if (edit.BackupHolderNow() == zx::BackupHolder::AnotherPage) return;
    const std::optional<zx::FileStamp> examined = zx::StampName(backup);
    const OldBackupCopy old = ExamineOldBackup(backup, bytes, zx::kSourceFileLimit);
    if (old.state != OldBackupCopy::Differs) {
        edit.BackupFile();
        return;
    }
    std::string kept;
    const bool isKept = KeepBackupAside(backup, old, BackupSourceOf(source), &kept);
    const wxString question =
        wxString::Format(_("A backup copy of '%s' holds text that is not in the file. "
                           "Open the backup copy's text instead?"),
                         sourcePath) +
        "\n\n" + _("The file itself stays as it is until you save it.") + "\n" +
        (isKept ? wxString::Format(_("If you answer No, the backup copy is kept as '%s' beside the file."),
                                   wxFileName(PathFromNativeBytes(kept)).GetFullName())
                : wxString(_("If you answer No, the backup copy is left as it is.")));
    if (wxMessageBox(question, _("Zentrabix"), wxYES_NO | wxICON_QUESTION) == wxYES) {
        if (isKept) RemoveBackupCopy(kept);
        edit.ShowUnsavedText(old.bytes);
        // The page holds all of that copy's text now, as if it had written
        // it there.
        if (examined) edit.TakeBackupAsOwn(*examined);
        return;
    }
    // Where it could not be kept aside, it stays as it is: the page's
    // copy is not written over it, nor is it removed.
    if (isKept) edit.BackupFile(examined);
}
