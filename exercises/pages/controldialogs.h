// The dialogs of the control-file commands, replaceable so that tests can
// script them.
#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

struct ExerciseDialogs {
    // A file to save to (save = true) or load from; empty when cancelled.
    static std::function<wxString(wxWindow* parent, bool save, const wxString& title, const wxString& wildcard)>
        chooseFile;
    // A Yes/No question; true for Yes.
    static std::function<bool(wxWindow* parent, const wxString& question)> askYesNo;
    // A message the user must acknowledge.
    static std::function<void(wxWindow* parent, const wxString& message)> tell;
};
