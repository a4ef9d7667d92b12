/*
 * Drives the find/replace dialog against a live Edit in a throwaway frame, calling its button
 * handlers directly instead of clicking. The dialog shares its find history, replace history and
 * match options through globals, so each test starts by clearing them. Dialog() creates the dialog
 * on first use, and it then starts from whatever those globals hold. FindNext, Replace and
 * ReplaceAll fill the dialog's boxes and then call the matching handler.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/findreplace.h"
#include "tests/zentrabix/editor/gui_host.h"

namespace {

class FindTest : public ::testing::Test {
protected:
    // The globals outlive each test in the same process, so they must be reset before the dialog
    // reads them.
    void SetUp() override {
        lastfindchoice.clear();
        lastreplacechoice.clear();
        findchoices.clear();
        replacechoices.clear();
        do_match_case = do_match_wholeword = 0;
        frame = new wxFrame(nullptr, wxID_ANY, "find test", wxPoint(0, 0), wxSize(700, 500));
        edit = new Edit(host, frame);
    }
    void TearDown() override {
        // The dialog is its own top-level window and is not destroyed along with the frame.
        if (dialog) dialog->Destroy();
        DestroyAndWait(frame);
    }
    // Creating it lazily lets a test set the globals first, as ReplaceControlsFollowTheCheckBox
    // does with do_match_case.
    findReplace* Dialog() {
        if (!dialog)
            dialog = new findReplace(edit, wxID_ANY, "Find/Replace", wxDefaultPosition, wxSize(500, 165),
                                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        return dialog;
    }
    void FindNext(const wxString& text) {
        Dialog()->m_findBox->SetValue(text);
        wxCommandEvent ev;
        dialog->OnFindNextButton(ev);
    }
    // Only the replacement is set: the text to find is whatever the find box still holds, and the
    // editor's current selection is what gets replaced.
    void Replace(const wxString& with) {
        Dialog()->m_replaceBox->SetValue(with);
        wxCommandEvent ev;
        dialog->OnFindReplaceButton(ev);
    }
    void ReplaceAll(const wxString& find, const wxString& with) {
        Dialog()->m_findBox->SetValue(find);
        dialog->m_replaceBox->SetValue(with);
        wxCommandEvent ev;
        dialog->OnFindReplaceAllButton(ev);
    }
    std::pair<int, int> Selection() const { return {edit->GetSelectionStart(), edit->GetSelectionEnd()}; }

    TestHost host;
    wxFrame* frame = nullptr;
    Edit* edit = nullptr;
    findReplace* dialog = nullptr;
};

using Sel = std::pair<int, int>;

// Matches are at 0, 4 and 7; the fourth search finds none, reports it and leaves an empty
// selection at 0, and the fifth starts again from the top.
TEST_F(FindTest, FindNextStepsThroughMatchesAndWrapsViaTop) {
    edit->SetText("ab\nxab\nab");
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(0, 2));
    EXPECT_EQ(host.status, "Ready");
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(4, 6));
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(7, 9));
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(0, 0));
    EXPECT_EQ(host.status, "Passed end of document");
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(0, 2));
    EXPECT_EQ(findchoices.size(), 1u);
    EXPECT_EQ(lastfindchoice, "ab");
}

// Match case skips "AB" at 0 and takes the "ab" inside "abc" at 3; whole word then skips that and
// finds 7.
TEST_F(FindTest, MatchOptions) {
    edit->SetText("AB abc ab");
    Dialog()->m_matchCase->SetValue(true);
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(3, 5));
    dialog->m_matchWholeWord->SetValue(true);
    edit->SetSelection(0, 0);
    FindNext("ab");
    EXPECT_EQ(Selection(), Sel(7, 9));
    EXPECT_EQ(do_match_case, 1);
    EXPECT_EQ(do_match_wholeword, 1);
}

TEST_F(FindTest, HistoryKeepsTwentyDistinctTexts) {
    edit->SetText("x");
    // i % 22 gives t0 to t21, then t0, t1 and t2 again, so only 22 distinct texts are searched.
    for (int i = 0; i < 25; i++) FindNext(wxString::Format("t%d", i % 22));
    ASSERT_EQ(findchoices.size(), 20u);
    EXPECT_EQ(findchoices[0], "t0");
    EXPECT_EQ(findchoices[19], "t19");
    FindNext("");  // an empty text does nothing
    EXPECT_EQ(lastfindchoice, "t2");
}

// The search goes on after the inserted "xabx", so its inner "ab" is skipped and 5 to 7 is
// selected.
TEST_F(FindTest, SearchContinuesAfterReplacement) {
    edit->SetText("ab ab ab");
    FindNext("ab");
    Replace("xabx");
    EXPECT_EQ(edit->GetText(), "xabx ab ab");
    EXPECT_EQ(Selection(), Sel(5, 7));
    Replace("c");
    EXPECT_EQ(edit->GetText(), "xabx c ab");
    EXPECT_EQ(Selection(), Sel(7, 9));
    EXPECT_EQ(replacechoices.size(), 2u);
}

TEST_F(FindTest, ReplaceNeedsSelectionAndText) {
    edit->SetText("ab");
    Replace("z");  // nothing selected
    edit->SetSelection(0, 1);
    Replace("");
    EXPECT_EQ(edit->GetText(), "ab");
    EXPECT_TRUE(replacechoices.empty());
}

// Without match case all three "a" are replaced, and one Undo restores the original text.
TEST_F(FindTest, ReplaceAllIsOneUndoStep) {
    edit->SetText("a.A.a");
    edit->EmptyUndoBuffer();
    ReplaceAll("a", "aa");
    EXPECT_EQ(edit->GetText(), "aa.aa.aa");
    EXPECT_EQ(host.status, "3 occurrence(s) replaced.");
    edit->Undo();
    EXPECT_EQ(edit->GetText(), "a.A.a");

    dialog->m_matchCase->SetValue(true);
    ReplaceAll("A", "b");
    EXPECT_EQ(edit->GetText(), "a.b.a");
    EXPECT_EQ(host.status, "1 occurrence(s) replaced.");
}

TEST_F(FindTest, ReplaceControlsFollowTheCheckBox) {
    do_match_case = 1;
    Dialog();
    EXPECT_FALSE(dialog->m_replaceWith->GetValue());
    EXPECT_FALSE(dialog->m_replaceBox->IsEnabled());
    EXPECT_TRUE(dialog->m_matchCase->GetValue());
    dialog->m_replaceWith->SetValue(true);
    // Setting the check box does not send an event, so the test sends the one a click would.
    wxCommandEvent ev(wxEVT_CHECKBOX, ID_REPLACEWITH);
    ev.SetEventObject(dialog->m_replaceWith);
    dialog->ProcessWindowEventLocally(ev);
    EXPECT_TRUE(dialog->m_replaceBox->IsEnabled());
}

TEST_F(FindTest, CloseKeepsOptionsForNextDialog) {
    Dialog()->Show();
    dialog->m_matchWholeWord->SetValue(true);
    // Closing hides the dialog and stores its options in the globals.
    dialog->Close();  // same path as the title-bar close box
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(do_match_wholeword, 1);
}

// The modal path of the Find command: shown, closed, destroyed once.
class CloseFindDialog : public wxExpectModalBase<findReplace, CloseFindDialog> {
protected:
    // Answers the modal dialog: sets an option, closes it, and returns wxID_CLOSE as the modal
    // result.
    int OnInvoked(findReplace* dlg) const override {
        dlg->m_matchCase->SetValue(true);
        dlg->Close();
        return wxID_CLOSE;
    }
};

TEST_F(FindTest, FindCommandRunsTheDialogModally) {
    wxTEST_DIALOG(
        {
            wxCommandEvent ev(wxEVT_MENU, wxID_FIND);
            edit->ProcessWindowEventLocally(ev);
        },
        CloseFindDialog());
    EXPECT_EQ(do_match_case, 1);
}

}  // namespace
