// findReplace: the modal find and replace dialog over an editor page.  The
// texts searched for and used as replacements, and the two match options,
// are remembered for the rest of the run (at most 20 texts per history, in
// the order first used).
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/string.h>

class Edit;
class wxButton;
class wxCheckBox;
class wxComboBox;

enum FindReplaceId {
    ID_FINDBOX = 23488,
    ID_REPLACEBOX = 23489,
    ID_REPLACEWITH = 23490,
    ID_FINDNEXT = 23491,
    ID_REPLACE = 23492,
    ID_REPLACEALL = 23493,
};

// Shared by every dialog of the run.
extern wxString lastfindchoice;
extern wxString lastreplacechoice;
extern wxArrayString findchoices;
extern wxArrayString replacechoices;
extern int do_match_case;
extern int do_match_wholeword;

// Adds `text` unless it is there already (exact comparison) or the list is full.
void AddToHistory(wxArrayString& history, const wxString& text);

// Searches `lastfindchoice` from the selection's end (from the top when
// nothing is selected) with the remembered match options and selects the
// match; when there is none, says "Passed end of document" and puts the
// caret at the top.
void findText(Edit* editor);

class findReplace : public wxDialog {
public:
    findReplace(Edit* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);

    void OnFindNextButton(wxCommandEvent&);
    void OnFindReplaceButton(wxCommandEvent&);
    // Replaces every match from the top, as one undo step, and reports the count.
    void OnFindReplaceAllButton(wxCommandEvent&);
    void OnReplaceRadio(wxCommandEvent&);
    void OnCloseButton(wxCommandEvent&);
    void OnClose(wxCloseEvent&);

    Edit* m_edit;
    wxButton* m_findNextButton;
    wxButton* m_replaceButton;
    wxButton* m_replaceAllButton;
    wxButton* m_closeButton;
    wxCheckBox* m_replaceWith;
    wxCheckBox* m_matchCase;
    wxCheckBox* m_matchWholeWord;
    wxComboBox* m_replaceBox;
    wxComboBox* m_findBox;

private:
    void StoreOptions();

    wxDECLARE_EVENT_TABLE();
};
