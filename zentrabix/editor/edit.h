// Edit: the source editor that fills one page of the editor area.  A styled
// text control with fixed settings, the assembler colouring for ".stavro"
// files, marker 0 for error lines, and the file operations the file commands
// and the assembler runner call.
//
// Every page keeps a backup copy where core/backupplace.h says, and tells
// its host what that answers.  Where no copy can be written at all the page
// says so once, as soon as it shows text that is not in its file: when the
// write fails, or later when its text is first changed.
//
// Files are read and written byte for byte: valid UTF-8 stays UTF-8, any
// other file is read as Latin-1 and written back as Latin-1.  A page whose
// file could not be read never writes its empty text over that file.
#pragma once

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/stc/stc.h>

#include "hwqlib/file/savefile.h"
#include "zentrabix/core/backupplace.h"
#include "zentrabix/editor/editorhost.h"
#include "zentrabix/core/pagequestions.h"
#include "zentrabix/core/sourcefile.h"

class Edit : public wxStyledTextCtrl {
public:
    // `host` must outlive the editor.
    Edit(EditorHost& host, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
         const wxSize& size = wxDefaultSize, long style = wxSUNKEN_BORDER | wxVSCROLL);
    ~Edit() override;

    // The file's times after the last successful load or save; invalid before.
    wxDateTime accesstime;
    wxDateTime modtime;
    wxDateTime createtime;
    wxFileName filename;    // the file the page shows (absolute)
    wxFileName backupname;  // BackupNameFor(filename)
    int markermargin = 0;

    // The backup name of the file `path` (zx::BackupPathFor).
    static wxString BackupNameFor(const wxString& path);
    // Sets filename to `path` and backupname to its backup name, where the
    // page's copy goes from now on; reads nothing.
    void SetFilename(const wxString& path);
    // Clears the text, sets up for the file's type and reads it.  On failure
    // the error is logged and the times are kept; a page that shows text
    // keeps it as it is, any other stays empty.
    bool LoadFile();
    // Writes the text to filename and records the times.  False (nothing
    // written) on a write error, and for a page whose load failed and that
    // has no edit while its file exists.
    bool SaveFile();
    // Writes the text to `path`, a name of its own (SaveTo::NewName); names
    // and times stay as they are.
    bool SaveFile(const wxString& path);
    // Where the page's copy is: backupname, or the name of its own it took
    // where backupname could not be used.  Every message that names the
    // page's copy names this one.
    wxFileName BackupCopyName() const;
    // Writes the text as the page's backup copy and marks it as saved; the
    // host is told what the copy's place answers.  False where no copy could
    // be written.
    bool BackupFile();
    // The open-time question's two steps (core/backupplace.h): the student's
    // old copy to offer, once the page has loaded its file holding `fileBytes`;
    // then the page's first copy as `answer` says, the host told as by
    // BackupFile.
    zx::OldCopyAtOpen BeforeOpenQuestion(const std::string& fileBytes) {
        return m_backup.BeforeOpenQuestion(fileBytes);
    }
    bool BackUpAfterOpenQuestion(const zx::OldCopyAtOpen& found, zx::OpenAnswer answer);
    // Removes the copy at BackupCopyName() if it is the page's own; anything
    // else there stays.
    void RemoveOwnBackup() { m_backup.RemoveOwn(); }
    // Shows `bytes` (a file's contents, as LoadFile reads them) as the text,
    // with unsaved changes; one Undo brings back the text it replaced.
    void ShowUnsavedText(const std::string& bytes);
    // Save as in the safe order: write `path` first, as a new name unless
    // it is the page's own file; only then drop the old backup, take the
    // new names and times and write the new backup.  On failure the page is
    // left as it was.
    bool SaveFileAs(const wxString& path);
    bool Modified();
    // Closing the page now would lose text: it is Modified, or it shows text
    // while no file is at its name to hold it (the file was deleted, or
    // something that is no file took its name).
    bool HasUnsavedText();
    // The reload question is due: the file is one the page does not hold,
    // or its bytes are not what the page last read or wrote there (see
    // pagequestions.h).
    bool IsExternallyModified() const;
    void InitializePrefs(const wxFileName& name);

    // The jump to an assembler message: focus, only marker 0 on line
    // `line` (counted from 1), caret there.  Line 0 marks nothing.
    void ShowErrorLine(unsigned long line);

    bool LoadFailed() const { return m_loadFailed; }
    // The errno of the last write of the text that failed (kOtherUsersName,
    // hwqlib/file/savefile.h, for another user's name in a shared folder).
    int SaveError() const { return m_saveError; }
    // The question a write over the file needs now, by what the page last
    // read or wrote there (see pagequestions.h); SaveFile does not ask it.
    zx::SaveQuestion QuestionBeforeSave() const;
    zx::SourceEncoding Encoding() const { return m_encoding; }
    EditorHost& Host() { return m_host; }

    void OnEditUndo(wxCommandEvent&);
    void OnEditRedo(wxCommandEvent&);
    void OnEditCut(wxCommandEvent&);
    void OnEditCopy(wxCommandEvent&);
    void OnEditPaste(wxCommandEvent&);
    void OnEditClear(wxCommandEvent&);
    void OnFind(wxCommandEvent&);
    void OnEditSelectAll(wxCommandEvent&);
    void OnEditIndentInc(wxCommandEvent&);
    void OnEditIndentRed(wxCommandEvent&);
    void OnGoto(wxCommandEvent&);

private:
    void OnSize(wxSizeEvent&);
    void OnCharAdded(wxStyledTextEvent&);
    void OnChange(wxStyledTextEvent&);
    void OnSavePointLeft(wxStyledTextEvent&);
    void OnStyleNeeded(wxStyledTextEvent&);
    void OnKeyDown(wxKeyEvent&);
    // The text as the file's bytes, and a file's bytes into the text, in
    // the file's own encoding and line ends.
    std::string EncodedText();
    void AppendFileText(const std::string& bytes);
    bool WriteTextTo(const wxString& path, const std::string& bytes, SaveTo to);
    // The file at `path` was just written with `bytes`: it is as the page
    // left it.
    void RecordWritten(const wxString& path, std::string bytes);
    void RecordFileTimes();
    // Tells the host what a copy write answered; false for no copy.
    bool TellCopy(const zx::CopyWrite& written);
    // No copy could be written: the host is told once the page shows text
    // that is not in its file, at once where it does already.
    void NoCopyWritten();
    void TellNoCopyOnce();

    EditorHost& m_host;
    zx::SourceEncoding m_encoding = zx::SourceEncoding::Utf8;
    bool m_loadFailed = false;
    zx::PageBackup m_backup;
    // The page's last copy write failed; the host was told that no copy
    // can be written.
    bool m_noCopy = false;
    bool m_toldNoCopy = false;
    // The file as this page last read or wrote it, and its bytes then.
    std::optional<zx::FileStamp> m_diskStamp;
    std::string m_diskBytes;
    int m_saveError = 0;

    wxDECLARE_EVENT_TABLE();
};
