/*
 * Asks the open-time backup question for a page that has just loaded its file. It reads the file's
 * bytes again and asks the page for an old copy that differs. Where one does, it puts a Yes/No
 * question to the user. The answer goes back to the page, which writes its first copy.
 */
#include "zentrabix/editor/backupoffer.h"

#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appface/nativepath.h"
#include "hwqlib/file/readfile.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/core/sourcefile.h"

void BackUpOpenedPage(Edit& edit) {
    const wxString sourcePath = edit.filename.GetFullPath();
    // A file that cannot be read opens as an empty page.
    std::string bytes;
    // Any status but Ok leaves the bytes empty, matching the empty page a failed load shows.
    if (ReadRegularFile(NativePathBytes(sourcePath), zx::kSourceFileLimit, &bytes) != ReadStatus::Ok) bytes.clear();
    const zx::OldCopyAtOpen found = edit.BeforeOpenQuestion(bytes);
    zx::OpenAnswer answer = zx::OpenAnswer::KeepFile;
    if (found.Asks()) {
        const wxString question =
            wxString::Format(_("A backup copy of '%s' holds text that is not in the file. "
                               "Open the backup copy's text instead?"),
                             sourcePath) +
            "\n\n" + _("The file itself stays as it is until you save it.") + "\n" +
            (!found.kept.name.empty()
                 ? wxString::Format(_("If you answer No, the backup copy is kept as '%s' beside the file."),
                                    wxFileName(PathFromNativeBytes(found.kept.name)).GetFullName())
                 : wxString(_("If you answer No, the backup copy is left as it is.")));
        if (wxMessageBox(question, _("Zentrabix"), wxYES_NO | wxICON_QUESTION) == wxYES) {
            // Yes shows the copy's text as an undoable, unsaved change; No stays KeepFile, which
            // marks the file's text as saved.
            answer = zx::OpenAnswer::ShowCopy;
            edit.ShowUnsavedText(found.old.bytes);
        }
    }
    edit.BackUpAfterOpenQuestion(found, answer);
}
