/*
 * Turns the name chosen in the save dialog into the file a save writes. The name is made absolute
 * and converted to native bytes, then PlanSave adds the extension. Where PlanSave reports an
 * existing file the dialog never asked about, the caller's replace question decides.
 * ChooseSaveTarget chains the dialog and this conversion, and MayWriteBeside puts the same
 * question for a second file next to the chosen one.
 */
#include "appface/savechooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "appface/nativepath.h"
#include "hwqlib/file/savename.h"

namespace {

// True when the plan needs no question, or when a question exists and answers Yes; a null
// askReplace counts as No, so the save is dropped.
bool agrees(const SavePlan& plan, const ReplaceQuestion& askReplace) {
    return !plan.askFirst || (askReplace && askReplace(PathFromNativeBytes(plan.path)));
}

}  // namespace

wxString ShowSaveDialog(const SaveDialog& asked) {
    wxFileDialog dialog(asked.parent, asked.title, asked.folder, wxEmptyString, asked.wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString AbsoluteFileName(const wxString& name) {
    wxFileName file(name);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return file.GetFullPath();
}

SaveTarget SaveTargetOf(const wxString& chosen, const std::string& extension, const ReplaceQuestion& askReplace) {
    if (chosen.empty()) return {};
    const wxString absolute = AbsoluteFileName(chosen);
    const std::string typed = NativePathBytes(absolute);
    // No bytes to extend or look up: the caller's save refuses the name and
    // reports it as the user chose it.
    if (typed.empty()) return {absolute, std::string()};
    const SavePlan plan = PlanSave(typed, extension);
    if (!agrees(plan, askReplace)) return {};
    return {PathFromNativeBytes(plan.path), plan.path};
}

SaveTarget ChooseSaveTarget(const SaveDialog& dialog, const std::string& extension, const ReplaceQuestion& askReplace) {
    return SaveTargetOf(ShowSaveDialog(dialog), extension, askReplace);
}

bool MayWriteBeside(const std::string& chosen, const std::string& target, const ReplaceQuestion& askReplace) {
    return agrees(PlanSaveOf(chosen, target), askReplace);
}
