// The one way a window asks for a file to save to.
//
// ShowSaveDialog shows the toolkit's save dialog, which asks by itself when
// the user picks a file that exists, and gives the name as the dialog gave
// it (empty when it was cancelled).
//
// SaveTargetOf turns that name into the file to write: absolute (against
// the working directory, "." and ".." resolved), with the caller's
// extension added where the name has none.  Where the added extension names
// a file that is there (PlanSave, hwqlib/file/savename.h), the dialog asked
// about another name: the caller's `askReplace` is asked about this one, in
// the caller's own words, and only Yes writes.  ChooseSaveTarget does both.
//
// MayWriteBeside is the same question for a file the save writes next to
// the chosen one.
//
// Every path leaves here as the bytes of NativePathBytes (appface/
// nativepath.h) beside the name to show, so the plain-code helpers write the
// very file the dialog showed.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

class wxWindow;

// What the save dialog shows.
struct SaveDialog {
    wxWindow* parent = nullptr;
    wxString title;
    wxString wildcard;
    wxString folder;  // where it opens; empty for the toolkit's choice
};

// The file a save writes; both empty when nothing is to be written (the
// dialog was cancelled, or the replace question was answered No).
struct SaveTarget {
    wxString name;      // to show, and for the toolkit's own file calls
    std::string bytes;  // for the plain-code helpers; empty too for a name
                        // that has no bytes, which every helper refuses
    bool empty() const { return name.empty(); }
};

// Asked with the final name, to show, before a file the dialog did not ask
// about is written over; true writes.  Nothing to ask with counts as No.
using ReplaceQuestion = std::function<bool(const wxString& name)>;

wxString ShowSaveDialog(const SaveDialog& dialog);

// The name absolute, against the working directory, "." and ".." resolved.
wxString AbsoluteFileName(const wxString& name);

// `extension` without its dot; empty adds none (and so asks nothing).
SaveTarget SaveTargetOf(const wxString& chosen, const std::string& extension = std::string(),
                        const ReplaceQuestion& askReplace = nullptr);
SaveTarget ChooseSaveTarget(const SaveDialog& dialog, const std::string& extension = std::string(),
                            const ReplaceQuestion& askReplace = nullptr);

// True when the save may write `target` (bytes) after the dialog asked
// about `chosen` (bytes): it is the chosen file, no file is there, or
// `askReplace` said Yes.
bool MayWriteBeside(const std::string& chosen, const std::string& target, const ReplaceQuestion& askReplace);
