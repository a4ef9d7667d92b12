#include "zentrabix/editor/edit.h"

#include <climits>
#include <string>
#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/log.h>

#include "appface/nativepath.h"
#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "zentrabix/commandids.h"
#include "zentrabix/editor/asmstyling.h"
#include "zentrabix/editor/findreplace.h"
#include "zentrabix/pathmatch.h"

namespace {

// Colours of an assembler source, by lexer style; all on white.
struct StyleColour {
    int style;
    const char* name;  // a colour name, or null for the RGB value
    unsigned char r, g, b;
};
const StyleColour kSourceColours[] = {
    {1, "GREY", 0, 0, 0},     // comment
    {6, nullptr, 0, 0, 192},  // mnemonic
    {8, nullptr, 0, 0, 192},  // register
    {9, nullptr, 0, 0, 192},  // directive
    {5, nullptr, 0, 128, 0},  // identifier
    {3, nullptr, 0, 128, 0},  // string
    {2, nullptr, 192, 0, 0},  // number
    {4, nullptr, 192, 0, 0},  // operator
};

}  // namespace

wxBEGIN_EVENT_TABLE(Edit, wxStyledTextCtrl)
    EVT_SIZE(Edit::OnSize)
    EVT_MENU(wxID_UNDO, Edit::OnEditUndo)
    EVT_MENU(wxID_REDO, Edit::OnEditRedo)
    EVT_MENU(wxID_CUT, Edit::OnEditCut)
    EVT_MENU(wxID_COPY, Edit::OnEditCopy)
    EVT_MENU(wxID_PASTE, Edit::OnEditPaste)
    EVT_MENU(wxID_CLEAR, Edit::OnEditClear)
    EVT_MENU(wxID_FIND, Edit::OnFind)
    EVT_MENU(wxID_SELECTALL, Edit::OnEditSelectAll)
    EVT_MENU(ID_INDENTINC, Edit::OnEditIndentInc)
    EVT_MENU(ID_INDENTRED, Edit::OnEditIndentRed)
    EVT_MENU(ID_GOTO, Edit::OnGoto)
    EVT_STC_CHARADDED(wxID_ANY, Edit::OnCharAdded)
    EVT_STC_CHANGE(wxID_ANY, Edit::OnChange)
    EVT_STC_SAVEPOINTLEFT(wxID_ANY, Edit::OnSavePointLeft)
    EVT_STC_STYLENEEDED(wxID_ANY, Edit::OnStyleNeeded)
    EVT_KEY_DOWN(Edit::OnKeyDown)
wxEND_EVENT_TABLE()

Edit::Edit(EditorHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxStyledTextCtrl(parent, id, pos, size, style), m_host(host), m_backup([this](const std::string& name) {
          return m_host.IsAnotherPagesFile(*this, PathFromNativeBytes(name));
      }) {
    SetViewEOL(false);
    SetEdgeMode(wxSTC_EDGE_NONE);
    SetOvertype(false);
    SetReadOnly(false);
    SetWrapMode(wxSTC_WRAP_NONE);
    StyleSetFont(wxSTC_STYLE_DEFAULT, m_host.EditorFont());
    StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    StyleSetBackground(wxSTC_STYLE_DEFAULT, *wxWHITE);
    StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour("DARK GREY"));
    StyleSetBackground(wxSTC_STYLE_LINENUMBER, *wxWHITE);
    StyleSetForeground(wxSTC_STYLE_INDENTGUIDE, wxColour("DARK GREY"));
    SetVisiblePolicy(wxSTC_VISIBLE_STRICT | wxSTC_VISIBLE_SLOP, 1);
    SetXCaretPolicy(wxSTC_CARET_EVEN | wxSTC_CARET_STRICT | wxSTC_CARET_SLOP, 1);
    SetYCaretPolicy(wxSTC_CARET_EVEN | wxSTC_CARET_STRICT | wxSTC_CARET_SLOP, 1);
    MarkerDefine(0, wxSTC_MARK_SHORTARROW, wxColour("BLACK"), wxColour("BLACK"));
    // Tab reaches the text only as Indent increase (OnKeyDown turns the key
    // into that command, since GTK cannot carry Tab as a menu shortcut).
    CmdKeyClear(WXK_TAB, 0);
    SetLayoutCache(wxSTC_CACHE_PAGE);
}

Edit::~Edit() = default;

wxString Edit::BackupNameFor(const wxString& path) {
    return PathFromNativeBytes(zx::BackupPathFor(NativePathBytes(path)));
}

void Edit::SetFilename(const wxString& path) {
    filename.Clear();
    filename.Assign(path);
    backupname.Clear();
    m_backup.SetSource(NativePathBytes(filename.GetFullPath()));
    backupname.Assign(PathFromNativeBytes(m_backup.BackupName()));
    m_noCopy = false;
    m_toldNoCopy = false;
}

void Edit::InitializePrefs(const wxFileName& name) {
    StyleClearAll();
    for (int s = 0; s <= 38; s++) StyleSetFont(s, m_host.EditorFont());
    SelectAsmLexer(*this);
    if (name.GetExt().IsSameAs("stavro", false)) {
        for (const StyleColour& c : kSourceColours) {
            StyleSetForeground(c.style, c.name ? wxColour(c.name) : wxColour(c.r, c.g, c.b));
            StyleSetBackground(c.style, *wxWHITE);
        }
    }
    // What StyleClearAll copies into every style on the next load.
    StyleSetForeground(wxSTC_STYLE_DEFAULT, wxColour("DARK GREY"));
    SetMarginType(markermargin, wxSTC_MARGIN_SYMBOL);
    SetMarginSensitive(markermargin, true);
    SetMarginMask(markermargin, -1);
    SetMarginLeft(20);
    SetTabWidth(8);
    SetUseTabs(true);
    SetTabIndents(true);
    SetBackSpaceUnIndents(true);
    SetEdgeColumn(80);
}

void Edit::AppendFileText(const std::string& bytes) {
    zx::DecodedSource source = zx::DecodeSource(bytes);
    m_encoding = source.encoding;
    if (const auto eol = zx::DetectLineEnd(bytes)) {
        SetEOLMode(*eol == zx::LineEnd::CrLf ? wxSTC_EOL_CRLF : *eol == zx::LineEnd::Cr ? wxSTC_EOL_CR : wxSTC_EOL_LF);
    }
    AppendTextRaw(source.utf8.data(), static_cast<int>(source.utf8.size()));
}

bool Edit::LoadFile() {
    std::string bytes;
    // Before the read: a change while it reads then shows at the next save.
    const std::string path = NativePathBytes(filename.GetFullPath());
    const std::optional<zx::FileStamp> stamp = zx::StampFile(path);
    const bool read = ReadRegularFile(path, zx::kSourceFileLimit, &bytes) == ReadStatus::Ok;
    if (!read) wxLogError(_("Cannot open file '%s'."), filename.GetFullPath());
    // A reload that cannot read the file leaves the page as it was: its text
    // may be in no other place.
    if (!read && GetLength() > 0) return false;
    ClearAll();
    InitializePrefs(wxFileName(filename.GetFullPath()));
    if (!read) {
        // The empty text counts as saved, so nothing is written over the
        // file unless the user types something.
        EmptyUndoBuffer();
        SetSavePoint();
        m_loadFailed = true;
        return false;
    }
    AppendFileText(bytes);
    SetSavePoint();
    m_loadFailed = false;
    m_diskStamp = stamp;
    m_diskBytes = std::move(bytes);
    RecordFileTimes();
    EmptyUndoBuffer();
    SetFocus();
    return true;
}

std::string Edit::EncodedText() {
    const wxCharBuffer text = GetTextRaw();
    zx::SourceEncoding used;
    return zx::EncodeSource(std::string(text.data(), text.length()), m_encoding, &used);
}

bool Edit::WriteTextTo(const wxString& path, const std::string& bytes, SaveTo to) {
    if (!ReplaceFileContents(NativePathBytes(path), bytes, &m_saveError, kNewFileMode, to)) return false;
    SetSavePoint();
    return true;
}

void Edit::RecordWritten(const wxString& path, std::string bytes) {
    m_loadFailed = false;
    m_diskStamp = zx::StampFile(NativePathBytes(path));
    m_diskBytes = std::move(bytes);
    RecordFileTimes();
}

void Edit::RecordFileTimes() { filename.GetTimes(&accesstime, &modtime, &createtime); }

bool Edit::SaveFile() {
    const wxString path = filename.GetFullPath();
    if (m_loadFailed && !GetModify() && wxFileExists(path)) return false;
    std::string bytes = EncodedText();
    if (!WriteTextTo(path, bytes, SaveTo::HeldFile)) return false;
    RecordWritten(path, std::move(bytes));
    return true;
}

bool Edit::SaveFile(const wxString& path) { return WriteTextTo(path, EncodedText(), SaveTo::NewName); }

wxFileName Edit::BackupCopyName() const { return wxFileName(PathFromNativeBytes(m_backup.CopyName())); }

bool Edit::BackupFile() {
    if (!TellCopy(m_backup.Write(EncodedText()))) return false;
    SetSavePoint();
    return true;
}

bool Edit::BackUpAfterOpenQuestion(const zx::OldCopyAtOpen& found, zx::OpenAnswer answer) {
    if (!TellCopy(m_backup.AfterOpenQuestion(found, answer, EncodedText()))) return false;
    // The file's own text: as saved as it was.
    if (answer == zx::OpenAnswer::KeepFile) SetSavePoint();
    return true;
}

bool Edit::TellCopy(const zx::CopyWrite& written) {
    if (written.told == zx::CopyWrite::NoCopy) {
        NoCopyWritten();
        return false;
    }
    // Before the host's message, whose box lets other events run.
    m_noCopy = false;
    const wxString stoodAt = PathFromNativeBytes(written.stoodAt), name = PathFromNativeBytes(written.name);
    if (written.told == zx::CopyWrite::KeptAside) m_host.BackupKeptAside(stoodAt, name);
    if (written.told == zx::CopyWrite::Beside) m_host.BackupWrittenBeside(stoodAt, name);
    return true;
}

void Edit::NoCopyWritten() {
    m_noCopy = true;
    // A text that is all in its file loses nothing without a copy: that is
    // said once it is changed (OnSavePointLeft).
    if (Modified()) TellNoCopyOnce();
}

void Edit::TellNoCopyOnce() {
    if (m_toldNoCopy || !m_noCopy) return;
    m_toldNoCopy = true;
    m_host.NoBackupCopy(filename.GetFullPath());
}

void Edit::ShowUnsavedText(const std::string& bytes) {
    // One step of the undo history: undoing it brings back the file's text.
    BeginUndoAction();
    ClearAll();
    AppendFileText(bytes);
    EndUndoAction();
}

bool Edit::SaveFileAs(const wxString& path) {
    std::string bytes = EncodedText();
    // Save as onto the page's own file is its Save.
    const SaveTo to = SameFileOrPath(path, filename.GetFullPath()) ? SaveTo::HeldFile : SaveTo::NewName;
    if (!WriteTextTo(path, bytes, to)) return false;
    // Where the old copy's name was the target, the file just written is no
    // copy of the page's any more, and stays.
    RemoveOwnBackup();
    SetFilename(path);
    RecordWritten(path, std::move(bytes));
    BackupFile();
    return true;
}

zx::SaveQuestion Edit::QuestionBeforeSave() const {
    const std::string path = NativePathBytes(filename.GetFullPath());
    return zx::QuestionBeforeSave({!m_loadFailed, m_diskStamp, m_diskBytes}, zx::StampFile(path), path);
}

bool Edit::IsExternallyModified() const {
    const std::string path = NativePathBytes(filename.GetFullPath());
    return zx::AsksToReload({!m_loadFailed, m_diskStamp, m_diskBytes}, zx::StampFile(path), path);
}

bool Edit::Modified() { return GetModify() && !GetReadOnly(); }

bool Edit::HasUnsavedText() {
    if (Modified()) return true;
    if (GetLength() == 0) return false;
    const std::optional<zx::FileStamp> onDisk = zx::StampFile(NativePathBytes(filename.GetFullPath()));
    return !onDisk || !onDisk->regular;
}

void Edit::ShowErrorLine(unsigned long line) {
    SetFocus();
    MarkerDeleteAll(0);
    const int index = line > static_cast<unsigned long>(INT_MAX) ? INT_MAX - 1 : static_cast<int>(line) - 1;
    GotoLine(index);
    if (index >= 0 && index < GetLineCount()) MarkerAdd(index, 0);
}

void Edit::OnEditUndo(wxCommandEvent&) {
    if (CanUndo()) Undo();
}

void Edit::OnEditRedo(wxCommandEvent&) {
    if (CanRedo()) Redo();
}

void Edit::OnEditCut(wxCommandEvent&) {
    if (!GetReadOnly() && GetSelectionEnd() != GetSelectionStart()) Cut();
}

void Edit::OnEditCopy(wxCommandEvent&) {
    if (GetSelectionEnd() != GetSelectionStart()) Copy();
}

void Edit::OnEditPaste(wxCommandEvent&) {
    if (CanPaste()) Paste();
}

void Edit::OnEditClear(wxCommandEvent&) {
    if (!GetReadOnly()) Clear();
}

void Edit::OnFind(wxCommandEvent&) {
    auto* dlg = new findReplace(this, wxID_ANY, "Find/Replace", wxDefaultPosition, wxSize(500, 165),
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
    dlg->ShowModal();
    dlg->Destroy();
}

void Edit::OnEditSelectAll(wxCommandEvent&) { SetSelection(0, GetTextLength()); }

void Edit::OnEditIndentInc(wxCommandEvent&) { CmdKeyExecute(wxSTC_CMD_TAB); }

void Edit::OnEditIndentRed(wxCommandEvent&) { CmdKeyExecute(wxSTC_CMD_DELETEBACK); }

void Edit::OnGoto(wxCommandEvent&) {}

void Edit::OnSize(wxSizeEvent& event) { event.Skip(); }

void Edit::OnCharAdded(wxStyledTextEvent&) {}

void Edit::OnChange(wxStyledTextEvent&) {}

void Edit::OnSavePointLeft(wxStyledTextEvent&) {
    // Not from inside the change itself; a load that clears the text on its
    // way is at its save point again by then.
    if (m_noCopy && !m_toldNoCopy)
        CallAfter([this] {
            if (Modified()) TellNoCopyOnce();
        });
}

void Edit::OnStyleNeeded(wxStyledTextEvent& event) { StyleAsmText(*this, event.GetPosition()); }

void Edit::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_NONE) {
        wxCommandEvent indent(wxEVT_MENU, ID_INDENTINC);
        OnEditIndentInc(indent);
        return;
    }
    event.Skip();
}
