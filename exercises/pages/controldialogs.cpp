/*
 * Supplies the default dialogs behind ExerciseDialogs. chooseFile opens a save chooser or an open
 * dialog, both starting in the working directory. askYesNo and tell show message boxes titled
 * "Save control". Each one is a std::function and can be reassigned.
 */
#include "exercises/pages/controldialogs.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include "appface/savechooser.h"

std::function<wxString(wxWindow*, bool, const wxString&, const wxString&)> ExerciseDialogs::chooseFile =
    [](wxWindow* parent, bool save, const wxString& title, const wxString& wildcard) {
        // GTK opens "Recent" for an empty folder: name the working directory.
        if (save) return ShowSaveDialog({parent, title, wildcard, wxGetCwd()});
        // The open dialog requires an existing file, and wxFD_CHANGE_DIR moves the working
        // directory to the chosen file's folder, so the next dialog starts there.
        wxFileDialog dialog(parent, title, wxGetCwd(), wxEmptyString, wildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
        // Cancelling returns an empty string, which callers treat as no choice.
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };

std::function<bool(wxWindow*, const wxString&)> ExerciseDialogs::askYesNo = [](wxWindow* parent,
                                                                               const wxString& question) {
    return wxMessageBox(question, "Save control", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
};

std::function<void(wxWindow*, const wxString&)> ExerciseDialogs::tell = [](wxWindow* parent, const wxString& message) {
    wxMessageBox(message, "Save control", wxOK | wxICON_ERROR, parent);
};
