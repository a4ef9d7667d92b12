/*
 * Runs the instruction builder frame, which edits the control-store entry chosen by `cIcode` and
 * `cQstate`, applies it to `tavrodp`, and loads, saves and exports the store. WinToSig and
 * StoreComment copy the controls into the current entry, and SigToWin copies the entry back into
 * the controls. refreshArchitecture pushes the entry to the machine only in Edit mode, and
 * updateIB refreshes the locked controls only in Test mode. Control changes, moves between the
 * condition lists and typing in the comment box set `m_modified`; only a successful WriteStore
 * clears it. The window registers itself as the builder view when built and drops that
 * registration in its destructor and in OnClose.
 */
#include "microarch/instructionbuilder.h"

#include <string>

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "appface/actingwindow.h"
#include "appface/appicon.h"
#include "appface/nativepath.h"
#include "appface/savechooser.h"
#include "hwqlib/hwqlib.h"
#include "hwqlib/utf8.h"
#include "microarch/buildercanvas.h"
#include "microarch/core/cexport.h"
#include "microarch/core/controlstore.h"
#include "microarch/microarchids.h"
#include "microarch/core/qcsfile.h"
#include "iosim/gui/numbertextedit.h"
#include "sim/tavro.h"
#include "toolhost/toolhost.h"

wxBEGIN_EVENT_TABLE(TavroDatapathInstruction, wxFrame)
    EVT_MENU(ID_BUILDER_CLEAR, TavroDatapathInstruction::OnClear)
    EVT_MENU(ID_BUILDER_LOAD, TavroDatapathInstruction::OnLoad)
    EVT_MENU(ID_BUILDER_SAVE, TavroDatapathInstruction::OnSave)
    EVT_MENU(ID_BUILDER_SAVEAS, TavroDatapathInstruction::OnSaveAs)
    EVT_MENU(ID_BUILDER_EXPORT, TavroDatapathInstruction::OnExport)
    EVT_MENU(ID_BUILDER_EXIT, TavroDatapathInstruction::OnExit)
    EVT_TEXT_ENTER(wxID_ANY, TavroDatapathInstruction::OnControlEvent)
    EVT_CHECKBOX(wxID_ANY, TavroDatapathInstruction::OnControlEvent)
    EVT_RADIOBUTTON(wxID_ANY, TavroDatapathInstruction::OnControlEvent)
    EVT_RADIOBOX(wxID_ANY, TavroDatapathInstruction::OnControlEvent)
    EVT_LISTBOX_DCLICK(ID_BUILDER_APPLY, TavroDatapathInstruction::OnApplyCondition)
    EVT_LISTBOX_DCLICK(ID_BUILDER_REMOVE, TavroDatapathInstruction::OnRemoveCondition)
    EVT_CLOSE(TavroDatapathInstruction::OnClose)
wxEND_EVENT_TABLE()

namespace {

// Not stay-on-top: a window without a parent that stays above every window
// would also stay above the main window's dialogs.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;
// The same filter serves the Load and Save-as dialogs, so both show only ".qcs" files.
const char* const kWildcard = "TAVRO control store source (*.qcs)|*.qcs";
const char* const kSaveFailed = "Error's during save";
const char* const kSaveCaption = "Cannot save";
const char* const kExportFailed = "Error's during export";
const char* const kExportCaption = "Corrupt export";

// Stored comments are bytes: UTF-8 when they are valid UTF-8 (what this
// window writes), else Latin-1 (older files).
wxString commentText(const char* bytes) {
    const std::string utf8 = TextAsUtf8(bytes);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

// A signal counts as set when any bit of its mask0 is set in word 0 or any bit of its mask1 is set
// in word 1.
bool hasBit(const uint32_t words[2], int row) {
    return (words[0] & signals[row].mask0) || (words[1] & signals[row].mask1);
}

// Sets or clears every bit of the signal's two masks in the two words, leaving the other bits as
// they are.
void setBit(uint32_t words[2], int row, bool on) {
    if (on) {
        words[0] |= signals[row].mask0;
        words[1] |= signals[row].mask1;
    } else {
        words[0] &= ~signals[row].mask0;
        words[1] &= ~signals[row].mask1;
    }
}

// signalsInBitOrder fills `rows` and returns how many there are; the list is replaced by those
// signals' names in that order.
void fillList(wxListBox* list, const uint32_t words[2]) {
    int rows[kSignalCount];
    const int n = signalsInBitOrder(words, rows);
    wxArrayString names;
    for (int i = 0; i < n; ++i) names.Add(signals[rows[i]].name);
    list->Set(names);
}

}  // namespace

TavroDatapathInstruction::TavroDatapathInstruction(ToolHost* host, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "TAVRO Instruction builder", pos, size, kFrameStyle), m_host(host) {
    SetBackgroundColour(*wxWHITE);
    SetIcons(ApplicationIcons());

    auto* file = new wxMenu;
    file->Append(ID_BUILDER_CLEAR, _("Clear"), _("Clear all control signals"));
    file->Append(ID_BUILDER_LOAD, _("Load"), _("Load (append) control signals description"));
    file->AppendSeparator();
    file->Append(ID_BUILDER_SAVE, _("Save"), _("Save (update file) control signals description"));
    file->Append(ID_BUILDER_SAVEAS, _("Save as"), _("Save control signals description as new file"));
    file->AppendSeparator();
    file->Append(ID_BUILDER_EXPORT, _("Export"), _("Export as TAVRO behaviour (C,H files)"));
    file->AppendSeparator();
    file->Append(ID_BUILDER_EXIT, _("Exit"), _("Close Instruction Builder"));
    auto* bar = new wxMenuBar;
    bar->Append(file, _("File"));
    SetMenuBar(bar);

    m_canvas = new TavroDatapathInstructionCanvas(this);
    SetClientSize(TavroDatapathInstructionCanvas::kWidth, TavroDatapathInstructionCanvas::kHeight);
    // Bound to the text event directly; SigToWin fills the box with ChangeValue, which does not
    // send this event, so only the user's typing marks the comment as edited.
    m_canvas->m_comments->Bind(wxEVT_TEXT, &TavroDatapathInstruction::OnCommentsText, this);

    // Starts with an empty store at opcode 255 and state 0, the same selection that Clear and a
    // successful merge return to.
    clearControl();
    cIcode = 255;
    cQstate = 0;
    // Registered before the first display so that the selector can already call LeaveEditMode and
    // UpdateTestDisplay on this window.
    SetBuilderView(this);
    SigToWin();
    UpdateButtons();
    refreshArchitecture();
}

TavroDatapathInstruction::~TavroDatapathInstruction() {
    if (GetBuilderView() == this) SetBuilderView(nullptr);
}

bool TavroDatapathInstruction::IsEditMode() const { return m_canvas->m_edit->GetValue(); }

void TavroDatapathInstruction::WinToSig() {
    ibsig& e = currentEntry();
    // The condition comes from the radio buttons; each signal check box is mapped to its signal
    // row by SignalOfBox and sets or clears that row's bits.
    e.cond = static_cast<uint8_t>(GetConditionSelection());
    for (int i = 0; i < kSignalBoxes; ++i)
        setBit(e.sig, TavroDatapathInstructionCanvas::SignalOfBox(i), m_canvas->m_signals[i]->GetValue());
    StoreComment();
}

void TavroDatapathInstruction::StoreComment() {
    // Only a comment the user changed: storing the box would convert an
    // 8-bit comment to UTF-8 and cut it to 511 bytes, and browsing must not
    // shorten it.
    if (!m_commentEdited) return;
    setComment(currentEntry(), m_canvas->m_comments->GetValue().utf8_string());
    m_commentEdited = false;
}

void TavroDatapathInstruction::SigToWin() {
    const ibsig& e = currentEntry();
    // States 0 to 3 belong to the row shared by all opcodes, so the field shows FF for them:
    // cIcode 0x2A with cQstate 2 shows FF, and with cQstate 5 it shows 2A.
    m_canvas->m_opcode->SetHexValue(cQstate <= 3 ? 0xFF : cIcode & 0xFF, 8);
    SetQstateSelection(int(cQstate & 15));
    SetConditionSelection(e.cond & 15);
    for (int i = 0; i < kSignalBoxes; ++i)
        m_canvas->m_signals[i]->SetValue(hasBit(e.sig, TavroDatapathInstructionCanvas::SignalOfBox(i)));
    m_canvas->m_comments->ChangeValue(commentText(e.comment));
    // The box now equals the entry's comment, so a later StoreComment writes nothing until the
    // user types.
    m_commentEdited = false;
}

void TavroDatapathInstruction::UpdateButtons() {
    char text[kTermSize];
    printterm(text, &currentEntry());
    m_canvas->m_expression->ChangeValue(text);
    // Test shows the opcode and all 16 state buttons; Edit with View execute shows the opcode and
    // states 4 to 15; Edit without it shows only states 0 to 3. For example, k = 2 with View
    // execute ticked in Edit mode is hidden.
    const bool test = !IsEditMode();
    const bool view = m_canvas->m_viewExecute->GetValue();
    m_canvas->m_opcode->Show(test || view);
    for (int k = 0; k < 16; ++k) m_canvas->m_states[k]->Show(test || (k <= 3 ? !view : view));
}

void TavroDatapathInstruction::UpdateListboxes() {
    const ibsig& e = currentEntry();
    // The Apply list gets the set signals that are not gated; the Remove list gets every gated
    // signal in `cc`.
    const uint32_t ungated[2] = {e.sig[0] & ~e.cc[0], e.sig[1] & ~e.cc[1]};
    fillList(m_canvas->m_apply, ungated);
    fillList(m_canvas->m_remove, e.cc);
}

void TavroDatapathInstruction::refreshArchitecture() {
    // In Test mode the machine drives the display, so nothing is pushed to `tavrodp` and the
    // controls stay locked.
    if (!IsEditMode()) return;
    SetEnable(true);
    // Pushed only while the host reports a datapath window; without one the controls are unlocked
    // but the machine is left as it is.
    if (wxWindow* datapath = m_host ? m_host->DatapathWindow() : nullptr) {
        SigToDp(&tavrodp, 1);
        datapath->Refresh(false);  // the picture with it
    }
}

void TavroDatapathInstruction::updateIB() {
    // In Edit mode the user's controls are left alone.
    if (IsEditMode()) return;
    SigToWin();
    SetEnable(false);
    char text[kTermSize];
    printterm(text, &currentEntry());
    m_canvas->m_expression->ChangeValue(text);
    UpdateListboxes();
}

void TavroDatapathInstruction::SetEnable(bool enable) {
    m_canvas->m_opcode->Enable(enable);
    for (auto* b : m_canvas->m_states) b->Enable(enable);
    for (auto* b : m_canvas->m_conditions) b->Enable(enable);
    for (auto* b : m_canvas->m_signals) b->Enable(enable);
    m_canvas->m_comments->Enable(enable);
    m_canvas->m_apply->Enable(enable);
    m_canvas->m_remove->Enable(enable);
}

void TavroDatapathInstruction::SetQstateSelection(int state) { m_canvas->m_states[state & 15]->SetValue(true); }

// Answers 0 when no state button is set; GetConditionSelection does the same for conditions.
int TavroDatapathInstruction::GetQstateSelection() const {
    for (int k = 0; k < 16; ++k)
        if (m_canvas->m_states[k]->GetValue()) return k;
    return 0;
}

void TavroDatapathInstruction::SetConditionSelection(int condition) {
    m_canvas->m_conditions[condition & 15]->SetValue(true);
}

int TavroDatapathInstruction::GetConditionSelection() const {
    for (int c = 0; c < 16; ++c)
        if (m_canvas->m_conditions[c]->GetValue()) return c;
    return 0;
}

void TavroDatapathInstruction::LeaveEditMode() {
    // Already in Test mode: no message and no change.
    if (!IsEditMode()) return;
    // Test mode shows the entries in use: what was typed goes first.
    StoreComment();
    // Above the window whose clock or reset asked, which may be in front
    // of this one.
    wxMessageBox(_("Switching to Test mode in 'Instruction Builder'\n\t\t\t\t\t\t\tbefore changing state"),
                 _("Execute"), wxOK, BoxParent(this));
    // The mode alone: which controls show changes with the student's next
    // click on Edit or Test; the Expression box names the entry meanwhile.
    m_canvas->m_edit->SetValue(false);
    // Only the radio values change here; no display update runs.
    m_canvas->m_test->SetValue(true);
}

void TavroDatapathInstruction::ShowEntry() {
    SigToWin();
    UpdateButtons();
    UpdateListboxes();
    refreshArchitecture();
}

void TavroDatapathInstruction::OnControlEvent(wxCommandEvent& event) {
    wxObject* source = event.GetEventObject();
    TavroDatapathInstructionCanvas& c = *m_canvas;
    // A mode switch stores no signals; the View execute box is shown only when switching to Edit.
    if (source == c.m_edit || source == c.m_test) {
        // Test shows the entry again: what was typed goes first.
        StoreComment();
        c.m_viewExecute->Show(source == c.m_edit);
        UpdateButtons();
        refreshArchitecture();
        updateIB();
        return;
    }
    // The controls go into the entry they were edited on before cQstate or cIcode moves; otherwise
    // the change would go to the newly chosen entry or be lost.
    if (IsEditMode()) WinToSig();
    if (source == c.m_viewExecute) {
        // Ticking View execute jumps to state 4 and turns opcode 255 into 0; unticking jumps to
        // state 0 and keeps the opcode. For example, cIcode 255 becomes 0 with cQstate 4.
        unsigned opcode = cIcode;
        if (c.m_viewExecute->GetValue()) {
            SetQstateSelection(4);
            if (opcode == 255) opcode = 0;
        } else {
            SetQstateSelection(0);
        }
        cQstate = unsigned(GetQstateSelection());
        cIcode = opcode;
    } else if (source == c.m_opcode) {
        // The program's own hexadecimal reading: "2A", "$2A" and "0x2A" alike.
        const std::string text = c.m_opcode->GetValue().Trim().Trim(false).ToStdString();
        int32_t value = 0;
        // base_to_number returns 0 on success, and any other result selects 255. "2A" gives 0x2A,
        // "1FF" is cut to 0xFF, and "zz" gives 255.
        cIcode = base_to_number(text.c_str(), &value, 16) == 0 ? unsigned(value) & 0xFFu : 255u;
        cQstate = unsigned(GetQstateSelection());
    } else {
        cQstate = unsigned(GetQstateSelection());
    }
    SigToWin();
    UpdateButtons();
    UpdateListboxes();
    // Every control event sets the mark, a change of selection alone included.
    m_modified = 1;
    refreshArchitecture();
}

void TavroDatapathInstruction::ChangeCondition(bool apply) {
    wxListBox* list = apply ? m_canvas->m_apply : m_canvas->m_remove;
    const int selected = list->GetSelection();
    // A double click with nothing selected changes nothing.
    if (selected == wxNOT_FOUND) return;
    unsigned m0 = 0, m1 = 0;
    // The listed name is turned back into its masks; apply ORs them into `cc`, and remove clears
    // them from it.
    signalToBm(list->GetString(unsigned(selected)).utf8_string().c_str(), &m0, &m1);
    ibsig& e = currentEntry();
    if (apply) {
        e.cc[0] |= m0;
        e.cc[1] |= m1;
    } else {
        e.cc[0] &= ~m0;
        e.cc[1] &= ~m1;
    }
    m_modified = 1;
    // Only the two lists are redrawn here.
    UpdateListboxes();
}

void TavroDatapathInstruction::OnApplyCondition(wxCommandEvent&) { ChangeCondition(true); }
void TavroDatapathInstruction::OnRemoveCondition(wxCommandEvent&) { ChangeCondition(false); }

void TavroDatapathInstruction::OnCommentsText(wxCommandEvent&) {
    m_modified = 1;
    m_commentEdited = true;
}

bool TavroDatapathInstruction::MergeFile(const wxFileName& file) {
    StoreComment();  // typed before the load, for the entry it was typed into
    // The file is merged into the store as it stands: signal bits are ORed into existing entries
    // rather than replacing them.
    const QcsStatus status = mergeQcsFile(NativePathBytes(file.GetFullPath()));
    if (status != QcsStatus::Ok) {
        wxMessageBox(qcsLoadMessage(status), kQcsLoadCaption, wxOK | wxCENTRE, this);
        return false;
    }
    // Only after a successful merge does the view return to opcode 255, state 0, with View execute
    // off; a failed merge keeps the current selection.
    cIcode = 255;
    cQstate = 0;
    m_canvas->m_viewExecute->SetValue(false);
    ShowEntry();
    return true;
}

// The result is dropped, and `m_currentFile` is not touched.
void TavroDatapathInstruction::LoadNamedFile(wxFileName file) { MergeFile(file); }

void TavroDatapathInstruction::OnClear(wxCommandEvent&) {
    const int answer =
        wxMessageBox(_("This will clear all control signals in Instruction Builder\n\t\t\t\t\t\tAre you sure?"),
                     _("Clear"), wxYES_NO | wxICON_QUESTION, this);
    if (answer != wxYES) return;
    // Empties the whole store, then shows the first entry again as the constructor does.
    clearControl();
    cIcode = 255;
    cQstate = 0;
    m_canvas->m_viewExecute->SetValue(false);
    ShowEntry();
}

void TavroDatapathInstruction::OnLoad(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Append TAVRO control store"), wxGetCwd(), wxEmptyString, kWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    wxFileName file(dialog.GetPath());
    file.MakeAbsolute();
    // The working directory moves to the file's folder before the merge, so it moves even when the
    // merge fails.
    wxSetWorkingDirectory(file.GetPath());
    // Only a file that loaded becomes the file Save writes to.
    if (MergeFile(file)) m_currentFile = file;
}

bool TavroDatapathInstruction::WriteStore(const wxFileName& file, SaveTo to) {
    const wxString path = file.GetFullPath();
    int error = 0;
    // On success the modified mark is cleared; on failure `error` set to kOtherUsersName adds a
    // line naming the file.
    if (save_hwtavro(NativePathBytes(path).c_str(), to, &error)) {
        m_modified = 0;
        return true;
    }
    wxString message = kSaveFailed;
    if (error == kOtherUsersName) message += wxString::Format(_("\n'%s' belongs to another user."), path);
    wxMessageBox(message, kSaveCaption, wxOK | wxCENTRE, this);
    return false;
}

bool TavroDatapathInstruction::AskReplace(const wxString& path) {
    const wxString text = wxString::Format(_("%s already exists.\nDo you want to replace it?"), path);
    return wxMessageBox(text, _("Confirm replace"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool TavroDatapathInstruction::DoSaveAs() {
    // The loader wants the extension.
    const SaveTarget target = ChooseSaveTarget({this, _("Save file"), kWildcard, wxEmptyString}, "qcs",
                                               [this](const wxString& name) { return AskReplace(name); });
    if (target.empty()) return false;
    // The store's file is the one it was saved to last, once it is.
    const wxFileName file(target.name);
    // Writing over the store's own file goes as HeldFile; any other name goes as NewName.
    const bool own = m_currentFile.IsOk() && file.SameAs(m_currentFile);
    if (!WriteStore(file, own ? SaveTo::HeldFile : SaveTo::NewName)) return false;
    // The chosen file becomes the store's only after the write succeeded.
    m_currentFile = file;
    return true;
}

void TavroDatapathInstruction::OnSave(wxCommandEvent&) {
    // The controls go into the store first, so what is on screen is what gets written.
    WinToSig();
    if (m_currentFile.IsOk())
        WriteStore(m_currentFile, SaveTo::HeldFile);
    else
        DoSaveAs();
}

void TavroDatapathInstruction::OnSaveAs(wxCommandEvent&) {
    WinToSig();
    DoSaveAs();
    // The host's file list is refreshed whether or not the store was saved.
    if (m_host) m_host->RefreshFileList();
}

void TavroDatapathInstruction::OnExport(wxCommandEvent&) {
    const wxString picked =
        ShowSaveDialog({this, _("Export control store"), wxFileSelectorDefaultWildcardStr, wxEmptyString});
    // A cancelled dialog ends the export before the store is touched or saved.
    if (picked.empty()) return;
    WinToSig();
    // An unsaved store that has a file is written to it first; the result of that write does not
    // stop the export.
    if (m_modified && m_currentFile.IsOk()) WriteStore(m_currentFile, SaveTo::HeldFile);

    const wxString absolute = AbsoluteFileName(picked);
    m_exportName = absolute;
    // Folder and name from the bytes of the whole path: a path without bytes
    // gives an empty export name, refused below, never files in the working
    // directory.  `base` spells the folder as `chosen` does, so that the
    // chosen file itself is recognised among the two written.
    const std::string chosen = NativePathBytes(absolute);
    const std::string file = FilenameFromPath(chosen.c_str());
    const std::string bytes = exportNameOf(file);
    // `base` is the folder part of `chosen` followed by the export name's bytes; ".c" and ".h" are
    // added to it for the two files.
    const std::string base = chosen.substr(0, chosen.size() - file.size()) + bytes;
    if (!exportNameQuotable(bytes.c_str())) {
        wxMessageBox(_("An export name must not hold a quote, a backslash or a line break."), kExportCaption,
                     wxOK | wxCENTRE, this);
        m_exportName.Clear();
        return;
    }
    // Empty or too long: refused before anything is asked or written.
    if (!exportNameOk(bytes.c_str())) {
        wxMessageBox(kExportFailed, kExportCaption, wxOK | wxCENTRE, this);
        m_exportName.Clear();
        return;
    }
    // Both files are written: ask about each one the dialog did not.
    for (const char* ext : {".c", ".h"}) {
        if (!MayWriteBeside(chosen, base + ext, [this](const wxString& name) { return AskReplace(name); })) {
            m_exportName.Clear();
            return;
        }
    }
    int error = 0;
    // The name bytes and the folder of the chosen path go to the exporter; kOtherUsersName names
    // both files in the message.
    if (!export_hwtavro(bytes.c_str(), 1, 0, PathFromPathName(chosen), &error)) {
        wxString message = kExportFailed;
        if (error == kOtherUsersName)
            message += wxString::Format(_("\n'%s' or '%s' belongs to another user."), PathFromNativeBytes(base + ".c"),
                                        PathFromNativeBytes(base + ".h"));
        wxMessageBox(message, kExportCaption, wxOK | wxCENTRE, this);
    }
    // The file list is refreshed even after a failed export, and the export name is cleared on
    // every way out once it has been set.
    if (m_host) m_host->RefreshFileList();
    m_exportName.Clear();
}

void TavroDatapathInstruction::OnExit(wxCommandEvent&) { Close(); }

bool TavroDatapathInstruction::AskToSave(bool canCancel) {
    long style = wxYES_NO | wxICON_QUESTION;
    // Without Cancel, any answer other than Yes counts as No and the close goes on.
    if (canCancel) style |= wxCANCEL;
    const int answer = wxMessageBox(_("Save control signals?"), _("Instruction builder"), style, this);
    // Escape, or closing the question, is Cancel where there is one.
    if (canCancel && answer != wxYES && answer != wxNO) return false;
    if (answer != wxYES) return true;
    WinToSig();
    // After Yes the store goes to its own file, or through Save as when it has none; the close
    // goes on only if that saved.
    return m_currentFile.IsOk() ? WriteStore(m_currentFile, SaveTo::HeldFile) : DoSaveAs();
}

// An unmodified store agrees at once, without asking.
bool TavroDatapathInstruction::AgreesToClose() { return !m_modified || AskToSave(true); }

void TavroDatapathInstruction::CloseAsAgreed() {
    // The flag makes OnClose skip the question it would otherwise ask again; Close(true) forces
    // the close.
    m_closeAgreed = true;
    Close(true);
}

void TavroDatapathInstruction::OnClose(wxCloseEvent& event) {
    // The store would be lost with the window: a Cancel, or a Yes that did
    // not save, keeps it open where the close can be refused.
    if (m_modified && !m_closeAgreed && !AskToSave(event.CanVeto()) && event.CanVeto()) {
        event.Veto();
        return;
    }
    m_currentFile.Clear();
    m_exportName.Clear();
    // Unregistered before Destroy so that the selector no longer reaches this window, and the host
    // is told before the frame goes.
    if (GetBuilderView() == this) SetBuilderView(nullptr);
    if (m_host) m_host->ToolClosed(ToolWindow::InstructionBuilder);
    Destroy();
}
