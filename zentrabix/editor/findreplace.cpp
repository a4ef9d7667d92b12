/*
 * Runs the find and replace dialog and keeps the search state shared by every dialog of the run.
 * The history lists and match options are globals: the constructor fills the controls from them,
 * and StoreOptions writes the check boxes back before each search and on close. Find Next and
 * Replace both finish in findText, which searches for lastfindchoice rather than for whatever the
 * find box holds. Replace All runs its own loop over the editor's search target.
 */
#include "zentrabix/editor/findreplace.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

#include "zentrabix/editor/edit.h"

// Empty until the first Find Next or Replace All; findText treats empty as "no match".
wxString lastfindchoice;
wxString lastreplacechoice;
// Handed to the combo boxes as their drop-down lists when each dialog is built.
wxArrayString findchoices;
wxArrayString replacechoices;
// Kept as 0 or 1, set only by StoreOptions.
int do_match_case = 0;
int do_match_wholeword = 0;

namespace {
// Once a history holds 20 texts, new ones are dropped; the oldest entries are never pushed out.
constexpr size_t kHistoryLimit = 20;

// Both flags may be set at once; with neither, the search ignores case and word boundaries.
int SearchFlags() {
    return (do_match_case ? wxSTC_FIND_MATCHCASE : 0) | (do_match_wholeword ? wxSTC_FIND_WHOLEWORD : 0);
}
}  // namespace

void AddToHistory(wxArrayString& history, const wxString& text) {
    // Index is called with case sensitivity on, so "Foo" and "foo" become two entries.
    if (history.size() < kHistoryLimit && history.Index(text, true) == wxNOT_FOUND) history.Add(text);
}

void findText(Edit* editor) {
    const int selStart = editor->GetSelectionStart();
    const int selEnd = editor->GetSelectionEnd();
    // Starting at the selection's end makes repeated Find Next step past the current match: with
    // 10..13 selected, the next target is 13 to the end. With no selection the caret is ignored
    // and the search starts at 0.
    const int from = selStart == selEnd ? 0 : selEnd;
    editor->SetSearchFlags(SearchFlags());
    editor->SetTargetRange(from, editor->GetLength());
    // An empty text would "match" where the search starts.
    const int found = lastfindchoice.empty() ? -1 : editor->SearchInTarget(lastfindchoice);
    // Cleared first, so a later success still shows "Ready" and only a failure overrides it.
    editor->Host().ShowStatus(_("Ready"));
    if (found < 0) {
        editor->Host().ShowStatus(_("Passed end of document"));
        // The caret goes to the top, but the view scrolls to the line where the search began.
        editor->SetSelection(0, 0);
        editor->ScrollToLine(editor->LineFromPosition(from));
    } else {
        // A successful SearchInTarget moves the target onto the match, so the target bounds are
        // the match bounds.
        editor->SetSelection(editor->GetTargetStart(), editor->GetTargetEnd());
        // found is the match's start position.
        editor->ScrollToLine(editor->LineFromPosition(found));
    }
}

wxBEGIN_EVENT_TABLE(findReplace, wxDialog)
    EVT_TEXT_ENTER(ID_FINDBOX, findReplace::OnFindNextButton)
    EVT_CHECKBOX(ID_REPLACEWITH, findReplace::OnReplaceRadio)
    EVT_CLOSE(findReplace::OnClose)
    EVT_BUTTON(ID_FINDNEXT, findReplace::OnFindNextButton)
    EVT_BUTTON(ID_REPLACE, findReplace::OnFindReplaceButton)
    EVT_BUTTON(ID_REPLACEALL, findReplace::OnFindReplaceAllButton)
    EVT_BUTTON(wxID_CLOSE, findReplace::OnCloseButton)
wxEND_EVENT_TABLE()

findReplace::findReplace(Edit* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxDialog(parent, id, title, pos, size, style), m_edit(parent) {
    // Created in this order for the tab order; a sizer places them, since
    // GTK's controls are taller than fixed positions allow.
    auto* findLabel = new wxStaticText(this, wxID_ANY, "Find what...", wxPoint(20, 10), wxDefaultSize, wxALIGN_RIGHT);
    // This check box decides, through OnReplaceRadio, whether the replace controls are usable.
    m_replaceWith = new wxCheckBox(this, ID_REPLACEWITH, "Replace with", wxPoint(20, 35), wxDefaultSize, wxALIGN_RIGHT);
    m_matchCase = new wxCheckBox(this, wxID_ANY, "Match case", wxPoint(20, 65));
    m_matchWholeWord = new wxCheckBox(this, wxID_ANY, "Match whole word", wxPoint(20, 85));
    // wxTE_PROCESS_ENTER turns Enter into the text-enter event, which the table routes to Find
    // Next.
    m_findBox = new wxComboBox(this, ID_FINDBOX, lastfindchoice, wxPoint(120, 10), wxSize(250, -1), findchoices,
                               wxTE_PROCESS_ENTER);
    m_replaceBox =
        new wxComboBox(this, ID_REPLACEBOX, lastreplacechoice, wxPoint(120, 35), wxSize(250, -1), replacechoices);
    m_findNextButton = new wxButton(this, ID_FINDNEXT, _("Find Next"), wxPoint(400, 10));
    m_replaceButton = new wxButton(this, ID_REPLACE, _("Replace"), wxPoint(400, 40));
    m_replaceAllButton = new wxButton(this, ID_REPLACEALL, _("Replace all"), wxPoint(400, 70));
    m_closeButton = new wxButton(this, wxID_CLOSE, _("Close"), wxPoint(400, 110));

    // 6 pixels between rows, 10 between columns.
    auto* grid = new wxGridBagSizer(6, 10);
    const int left = wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT;
    grid->Add(findLabel, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(m_findBox, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(m_findNextButton, wxGBPosition(0, 2), wxDefaultSpan, wxEXPAND);
    grid->Add(m_replaceWith, wxGBPosition(1, 0), wxDefaultSpan, left);
    grid->Add(m_replaceBox, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(m_replaceButton, wxGBPosition(1, 2), wxDefaultSpan, wxEXPAND);
    grid->Add(m_matchCase, wxGBPosition(2, 0), wxDefaultSpan, left);
    grid->Add(m_replaceAllButton, wxGBPosition(2, 2), wxDefaultSpan, wxEXPAND);
    grid->Add(m_matchWholeWord, wxGBPosition(3, 0), wxDefaultSpan, left);
    grid->Add(m_closeButton, wxGBPosition(3, 2), wxDefaultSpan, wxEXPAND);
    // Only the middle column, which holds the two combo boxes, takes extra width.
    grid->AddGrowableCol(1);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    // The dialog keeps the size asked for unless the laid-out controls need more, and cannot
    // shrink below what they need.
    const wxSize needed = outer->ComputeFittingWindowSize(this);
    SetSize(wxSize(std::max(size.x, needed.x), std::max(size.y, needed.y)));
    SetMinSize(needed);

    m_matchCase->SetValue(do_match_case != 0);
    m_matchWholeWord->SetValue(do_match_wholeword != 0);
    // A dummy event, so the replace controls start matching the check box, which starts unchecked,
    // leaving them disabled.
    wxCommandEvent none;
    OnReplaceRadio(none);
    Centre(wxBOTH);
}

void findReplace::StoreOptions() {
    do_match_case = m_matchCase->GetValue() ? 1 : 0;
    do_match_wholeword = m_matchWholeWord->GetValue() ? 1 : 0;
}

// An empty box does nothing: no history entry and no search.
void findReplace::OnFindNextButton(wxCommandEvent&) {
    const wxString text = m_findBox->GetValue();
    if (text.empty()) return;
    lastfindchoice = text;
    AddToHistory(findchoices, text);
    StoreOptions();
    findText(m_edit);
}

// Replaces whatever is selected, without checking it against the find text, then searches again
// from the replacement's end.
void findReplace::OnFindReplaceButton(wxCommandEvent&) {
    const int selStart = m_edit->GetSelectionStart();
    const int selEnd = m_edit->GetSelectionEnd();
    if (selStart == selEnd) return;
    const wxString text = m_replaceBox->GetValue();
    // An empty replacement is refused, so Replace never just deletes the selection.
    if (text.empty()) return;
    lastreplacechoice = text;
    AddToHistory(replacechoices, text);
    // After ReplaceTarget the target covers the inserted text, which the next line selects.
    m_edit->SetTargetRange(selStart, selEnd);
    m_edit->ReplaceTarget(lastreplacechoice);
    // Select the replacement so that the search goes on after it.
    m_edit->SetSelection(m_edit->GetTargetStart(), m_edit->GetTargetEnd());
    StoreOptions();
    findText(m_edit);
}

void findReplace::OnFindReplaceAllButton(wxCommandEvent&) {
    const wxString text = m_findBox->GetValue();
    const wxString replacement = m_replaceBox->GetValue();
    // Both texts must be non-empty; nothing, not even the history, changes otherwise.
    if (text.empty() || replacement.empty()) return;
    lastfindchoice = text;
    AddToHistory(findchoices, text);
    lastreplacechoice = replacement;
    AddToHistory(replacechoices, replacement);
    StoreOptions();

    int count = 0;
    int pos = 0;
    m_edit->SetSearchFlags(SearchFlags());
    // Groups every replacement into one undo step.
    m_edit->BeginUndoAction();
    for (;;) {
        // The length is read on every pass because each replacement changes it.
        m_edit->SetTargetRange(pos, m_edit->GetLength());
        if (m_edit->SearchInTarget(text) < 0) break;
        m_edit->ReplaceTarget(replacement);
        // Replacing "a" with "aa" in "aaa": the first match at 0 becomes 0..2, the next search
        // starts at 2 and finds the old second "a", giving three replacements and "aaaaaa", with
        // no endless loop.
        pos = m_edit->GetTargetEnd();  // never searches inside a replacement
        count++;
    }
    m_edit->EndUndoAction();
    m_edit->Host().ShowStatus(wxString::Format(_("%d occurrence(s) replaced."), count));
}

// The find box and Find Next stay enabled whatever the check box says.
void findReplace::OnReplaceRadio(wxCommandEvent&) {
    const bool on = m_replaceWith->GetValue();
    m_replaceBox->Enable(on);
    m_replaceButton->Enable(on);
    m_replaceAllButton->Enable(on);
}

// Close raises the close event, so the button goes through OnClose too.
void findReplace::OnCloseButton(wxCommandEvent&) { Close(); }

// Options are saved here as well, so changed check boxes carry over even when no search ran.
void findReplace::OnClose(wxCloseEvent&) {
    StoreOptions();
    // The caller destroys the dialog once its modal loop has ended.
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Hide();
}
