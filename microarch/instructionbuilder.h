// TavroDatapathInstruction: the instruction builder, in which the student
// edits the control store entry by entry and watches it work.
//
// Edit mode: selecting an entry (state buttons, "View execute states", the
// Opcode field) shows it; ticking signals, picking the condition and moving
// signals between the Apply and Remove lists edit it, and every change is
// applied to the datapath window's machine at once.  Test mode: the controls
// are locked and follow the machine, showing the entry the selector used at
// each evaluation.  The selector switches Edit to Test (with a message) when
// the datapath is clocked from the store.
//
// File: Clear, Load (merge a ".qcs"), Save, Save as, Export (C), Exit.  The
// modified mark is cleared only by a successful save; closing with the mark
// set asks to save.  Where the close can be refused the question offers
// Cancel, and Cancel or a save that fails or is cancelled keeps the window
// open; where it cannot, the question is Yes/No.  At most one builder
// exists; the store outlives it, but each new builder starts with an empty
// store.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>

#include "hwqlib/file/savefile.h"
#include "microarch/core/storehook.h"

class ToolHost;
class TavroDatapathInstructionCanvas;

class TavroDatapathInstruction : public wxFrame, public BuilderView {
public:
    TavroDatapathInstruction(ToolHost* host, const wxPoint& pos, const wxSize& size);
    ~TavroDatapathInstruction() override;

    // Merges a ".qcs" file into the store (the file tree's load); tells the
    // user when it cannot.  The current file stays as it is.
    void LoadNamedFile(wxFileName file);

    // Controls to the current entry, and back.
    void WinToSig();
    void SigToWin();
    // The Expression text and which controls show in the mode.
    void UpdateButtons();
    void UpdateListboxes();
    // In Edit mode: unlocks the controls and applies the entry to tavrodp.
    void refreshArchitecture();
    // In Test mode: shows the entry in use with the controls locked.
    void updateIB();
    void SetEnable(bool enable);
    void SetQstateSelection(int state);
    int GetQstateSelection() const;
    void SetConditionSelection(int condition);
    int GetConditionSelection() const;
    bool IsEditMode() const;
    bool IsModified() const { return m_modified != 0; }
    // For a quit that may still be cancelled: asks the close question with
    // Cancel now, without closing.  False when the quit must stop (Cancel,
    // or a Yes that did not save).
    bool AgreesToClose();
    // Closes after AgreesToClose agreed, without asking again.
    void CloseAsAgreed();
    const wxFileName& CurrentFile() const { return m_currentFile; }

    // BuilderView
    void LeaveEditMode() override;
    void UpdateTestDisplay() override { updateIB(); }

    // Menu commands and control events (public for the tests).
    void OnClear(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnControlEvent(wxCommandEvent& event);
    void OnApplyCondition(wxCommandEvent& event);
    void OnRemoveCondition(wxCommandEvent& event);

    ToolHost* m_host;  // not owned
    TavroDatapathInstructionCanvas* m_canvas;

private:
    bool MergeFile(const wxFileName& file);
    // Writes the store to `file`, going to `to` (hwqlib/file/savefile.h);
    // tells the user when it could not.
    bool WriteStore(const wxFileName& file, SaveTo to);
    // The Save-as dialog and the write; true when the store was saved, and
    // only then is the chosen file the store's.
    bool DoSaveAs();
    bool AskReplace(const wxString& path);
    // The Comments box into the current entry, when the user changed it.
    void StoreComment();
    // "Save control signals?", with Cancel when the close can be refused;
    // true when the close may go on (No, or Yes and saved).
    bool AskToSave(bool canCancel);
    void ShowEntry();
    void ChangeCondition(bool apply);
    void OnCommentsText(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int m_modified = 0;
    bool m_commentEdited = false;  // the box differs from the entry's comment
    bool m_closeAgreed = false;    // the close question was answered already
    wxFileName m_currentFile;
    wxFileName m_exportName;

    wxDECLARE_EVENT_TABLE();
};
