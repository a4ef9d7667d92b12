// Editor pages as pages: the file commands, closing pages with their backup
// copies, the reload question when a page becomes current, and printing.
// The editor itself (reading, writing, colouring) is Edit's.
#include <algorithm>

#include <wx/file.h>
#include <wx/html/htmlwin.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appface/nativepath.h"
#include "appface/savechooser.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/editor/backupoffer.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/editprint.h"
#include "zentrabix/core/pagequestions.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/pathmatch.h"

namespace {

const char* const kFileWildcard =
    "TAVRO source (*.stavro,*.qmem)|*.stavro;*.qmem|Assembler source (*.stavro)|*.stavro|"
    "Control design (*.qmem)|*.qmem|List file (*.lst)|*.lst|Load file (*.s19)|*.s19|Any file (*.*)|*.*";

Edit* asEdit(wxWindow* page) { return dynamic_cast<Edit*>(page); }

// Every question: no parent, the caption "Zentrabix"; only Yes acts.
bool askYes(const wxString& question) {
    return wxMessageBox(question, _("Zentrabix"), wxYES_NO | wxICON_QUESTION) == wxYES;
}

// The question before a page with unsaved changes closes.  Where the close
// can be refused it offers Cancel; Escape or its close box is no answer.
zx::Answer askSaveBeforeClosing(bool closeCanBeRefused) {
    long style = wxYES_NO | wxICON_QUESTION;
    if (closeCanBeRefused) style |= wxCANCEL;
    const int answer = wxMessageBox(_("File is not saved, save before closing?"), _("Zentrabix"), style);
    return answer == wxYES ? zx::Answer::Yes : answer == wxNO ? zx::Answer::No : zx::Answer::None;
}

void reportCannotSave(const wxString& path, const wxString& more = wxString()) {
    wxMessageBox(wxString::Format(_("Cannot save '%s'."), path) + more, _("Zentrabix"), wxOK | wxICON_ERROR);
}

// The line that says why a page's write failed where the name, or a link on
// its way, is another user's in a shared folder; empty for other failures.
wxString whenOtherUsersName(const Edit* edit) {
    return edit->SaveError() == kOtherUsersName ? wxString(_("\nIt belongs to another user.")) : wxString();
}

}  // namespace

bool ZentrabixFrame::IsAnotherPagesFile(const Edit& page, const wxString& path) const {
    if (!m_editorNotebook) return false;
    for (size_t i = 0; i < m_editorNotebook->GetPageCount(); ++i) {
        const Edit* other = asEdit(m_editorNotebook->GetPage(i));
        if (other && other != &page && SameFileOrPath(other->filename.GetFullPath(), path)) return true;
    }
    return false;
}

void ZentrabixFrame::BackupKeptAside(const wxString& backup, const wxString& kept) {
    wxMessageBox(wxString::Format(_("'%s' was not this page's backup copy. It is kept as '%s' beside it."), backup,
                                  wxFileName(kept).GetFullName()),
                 _("Zentrabix"), wxOK | wxICON_INFORMATION);
}

void ZentrabixFrame::BackupWrittenBeside(const wxString& notUsed, const wxString& copy) {
    wxMessageBox(wxString::Format(_("'%s' is not this page's backup copy and stays as it is. This page's backup "
                                    "copy is '%s' beside it."),
                                  notUsed, wxFileName(copy).GetFullName()),
                 _("Zentrabix"), wxOK | wxICON_INFORMATION);
}

void ZentrabixFrame::NoBackupCopy(const wxString& source) {
    // At shutdown the page's own message says that its text is lost.
    if (m_shutdownDone) return;
    wxMessageBox(wxString::Format(_("No backup copy of '%s' can be written."), source), _("Zentrabix"),
                 wxOK | wxICON_WARNING);
}

ZentrabixFrame::PageSave ZentrabixFrame::WritePage(Edit* edit) {
    // A page whose file could not be read and that has no edit has nothing
    // to write and must not replace the file.
    if (edit->LoadFailed() && !edit->GetModify() && edit->filename.FileExists()) return PageSave::Saved;
    const wxString path = edit->filename.GetFullPath();
    switch (edit->QuestionBeforeSave()) {
        case zx::SaveQuestion::None: break;
        case zx::SaveQuestion::ReplaceUnread:
            if (!askYes(wxString::Format(
                    _("'%s' could not be read when it was opened. Replace the whole file with the text of this page?"),
                    path)))
                return PageSave::Declined;
            break;
        case zx::SaveQuestion::OverwriteChanged:
            if (!askYes(wxString::Format(
                    _("'%s' has been changed by another program since it was opened or saved. Save over it?"), path)))
                return PageSave::Declined;
            break;
    }
    return edit->SaveFile() ? PageSave::Saved : PageSave::Failed;
}

ZentrabixFrame::PageSave ZentrabixFrame::SavePage(Edit* edit) {
    const PageSave result = WritePage(edit);
    if (result == PageSave::Failed) {
        const wxString path = edit->filename.GetFullPath();
        wxString why = whenOtherUsersName(edit);
        if (why.empty() && zx::RefusedAsReadOnly(edit->SaveError(), zx::StampFile(NativePathBytes(path))))
            why = _("\nIt is read-only.");
        reportCannotSave(path, why);
    }
    return result;
}

void ZentrabixFrame::RefreshTrees() {
    if (m_dirTree) m_dirTree->ReCreateTree();
    if (m_fileTree) m_fileTree->UpdateFileList();
}

void ZentrabixFrame::OpenNamedFile(wxString path) {
    if (path.empty() || !m_editorNotebook) return;
    const wxString full = AbsolutePath(path);
    for (size_t i = 0; i < m_editorNotebook->GetPageCount(); ++i) {
        Edit* edit = asEdit(m_editorNotebook->GetPage(i));
        if (edit && SameFileOrPath(edit->filename.GetFullPath(), full)) {
            m_editorNotebook->SetSelection(i);
            return;
        }
    }
    auto* edit = new Edit(*this, m_editorNotebook);
    edit->SetFocus();
    edit->SetFilename(full);
    edit->LoadFile();
    edit->SetEmptySelection(0);
    m_editorNotebook->AddPage(edit, wxFileName(full).GetFullName(), false);
    // The page was read just now; there is nothing to reload.
    m_quietPageChange = true;
    m_editorNotebook->SetSelection(m_editorNotebook->GetPageIndex(edit));
    m_quietPageChange = false;
    // Once the page is on screen: it may ask about the old backup copy.
    BackUpOpenedPage(*edit);
}

bool ZentrabixFrame::IsEditorFile(wxFileName* name) {
    if (!name) return false;
    name->Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (!m_editorNotebook) return false;
    const wxString full = name->GetFullPath();
    for (size_t i = 0; i < m_editorNotebook->GetPageCount(); ++i) {
        Edit* edit = asEdit(m_editorNotebook->GetPage(i));
        if (edit && SameFileOrPath(edit->filename.GetFullPath(), full)) return true;
    }
    return false;
}

Edit* ZentrabixFrame::GetEditFromTab() {
    if (!m_editorNotebook) return nullptr;
    const int sel = m_editorNotebook->GetSelection();
    return sel == wxNOT_FOUND ? nullptr : asEdit(m_editorNotebook->GetPage(sel));
}

void ZentrabixFrame::OnFileNew(wxCommandEvent&) {
    const wxString full = ChooseSaveTarget({this, _("Create file"), kFileWildcard, wxGetCwd()}).name;
    if (full.empty()) return;
    wxFile file;
    // Never over an existing file, whatever the overwrite prompt said; the
    // toolkit reports why it failed.
    if (file.Create(full, false, wxS_DEFAULT)) {
        file.Close();
        OpenNamedFile(full);
    } else if (m_dirTree) {
        m_dirTree->ReCreateTree();
    }
}

void ZentrabixFrame::OnFileOpen(wxCommandEvent&) {
    wxFileDialog dialog(this, "Open file", wxGetCwd(), wxEmptyString, kFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenNamedFile(dialog.GetPath());
    if (m_dirTree) m_dirTree->ReCreateTree();
}

void ZentrabixFrame::OnFileSave(wxCommandEvent&) {
    Edit* edit = GetEditFromTab();
    if (!edit) return;
    if (SavePage(edit) == PageSave::Saved) edit->BackupFile();
    RefreshTrees();
}

void ZentrabixFrame::OnFileSaveas(wxCommandEvent&) {
    Edit* edit = GetEditFromTab();
    if (!edit) return;
    const wxString target = ChooseSaveTarget({this, _("Save file"), kFileWildcard, wxGetCwd()}).name;
    if (target.empty()) return;
    // One file is one page.  Nor may a page's file be another page's
    // backup copy, either way round: the page whose copy it would be finds
    // that name held by an open page and writes its copy beside it, under a
    // name of its own series (backupplace.h), so the backup name would no
    // longer hold its copy.
    for (size_t i = 0; i < m_editorNotebook->GetPageCount(); ++i) {
        Edit* other = asEdit(m_editorNotebook->GetPage(i));
        if (!other || other == edit) continue;
        if (SameFileOrPath(other->filename.GetFullPath(), target)) {
            reportCannotSave(target, _("\nIt is open in another page."));
            return;
        }
        if (SameFileOrPath(other->backupname.GetFullPath(), target) ||
            SameFileOrPath(other->BackupCopyName().GetFullPath(), target)) {
            reportCannotSave(target, _("\nIt is the backup copy of another page."));
            return;
        }
        if (SameFileOrPath(other->filename.GetFullPath(), Edit::BackupNameFor(target))) {
            reportCannotSave(target, _("\nIts backup copy is open in another page."));
            return;
        }
    }
    if (edit->Modified() && askYes(_("Original file is not saved, save before making a copy?"))) SavePage(edit);
    // The page takes the new name only once the text is on disk there.
    if (!edit->SaveFileAs(target)) {
        reportCannotSave(target, whenOtherUsersName(edit));
        return;
    }
    const int index = m_editorNotebook->GetPageIndex(edit);
    if (index != wxNOT_FOUND) m_editorNotebook->SetPageText(index, edit->filename.GetFullName());
    RefreshTrees();
}

void ZentrabixFrame::OnFileSaveAll(wxCommandEvent&) {
    for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0; --i) {
        Edit* edit = asEdit(m_editorNotebook->GetPage(i));
        if (edit && edit->Modified() && SavePage(edit) == PageSave::Saved) edit->BackupFile();
    }
}

void ZentrabixFrame::OnFilePrint(wxCommandEvent&) { PrintEditPage(this, GetEditFromTab()); }

void ZentrabixFrame::OnFilePrintsetup(wxCommandEvent&) { ShowPageSetup(this); }

ZentrabixFrame::PageClose ZentrabixFrame::ClosePageWork(wxWindow* page) {
    Edit* edit = asEdit(page);
    if (!edit) return PageClose::Closed;
    if (edit->HasUnsavedText()) {
        const zx::CloseStep step = zx::AfterCloseQuestion(askSaveBeforeClosing(true), true);
        if (step == zx::CloseStep::StayOpen) return PageClose::Cancelled;
        if (step == zx::CloseStep::Save &&
            zx::AfterCloseSave(SavePage(edit) == PageSave::Saved, true) != zx::CloseStep::Close)
            return PageClose::Kept;
    }
    edit->RemoveOwnBackup();
    return PageClose::Closed;
}

bool ZentrabixFrame::AgreesToQuit(Edit* edit, std::vector<Edit*>* dropped) {
    if (!edit->HasUnsavedText()) return true;
    switch (zx::AfterCloseQuestion(askSaveBeforeClosing(true), true)) {
        case zx::CloseStep::Close: dropped->push_back(edit); return true;
        case zx::CloseStep::Save: {
            // A save that did not happen keeps the program open, the page
            // with its text and its backup copy.  One that did is a Save: a
            // later answer may still cancel the quit, and the page stays.
            const bool saved = SavePage(edit) == PageSave::Saved;
            if (saved) edit->BackupFile();
            return zx::AfterCloseSave(saved, true) == zx::CloseStep::Close;
        }
        case zx::CloseStep::StayOpen:
        case zx::CloseStep::KeepBackup: break;
    }
    return false;
}

void ZentrabixFrame::CloseForced(Edit* edit) {
    const bool dropAgreed = std::find(m_dropAgreed.begin(), m_dropAgreed.end(), edit) != m_dropAgreed.end();
    if (!edit->HasUnsavedText() || dropAgreed) {
        edit->RemoveOwnBackup();
        return;
    }
    // Shutdown cannot be refused: a text that is not saved survives in the
    // backup copy, whatever kept it from being saved.
    zx::CloseStep step = zx::AfterCloseQuestion(askSaveBeforeClosing(false), false);
    PageSave saved = PageSave::Declined;
    if (step == zx::CloseStep::Save) {
        saved = WritePage(edit);
        step = zx::AfterCloseSave(saved == PageSave::Saved, false);
    }
    if (step != zx::CloseStep::KeepBackup) {
        edit->RemoveOwnBackup();
        return;
    }
    const bool kept = edit->BackupFile();
    if (saved == PageSave::Failed)
        reportCannotSave(edit->filename.GetFullPath(),
                         kept ? wxString::Format(_("\nThe text is kept in '%s'."), edit->BackupCopyName().GetFullPath())
                              : wxString(_("\nThe text is lost.")));
    else if (!kept)
        reportCannotSave(edit->BackupCopyName().GetFullPath(), _("\nThe text is lost."));
}

bool ZentrabixFrame::FileClose() {
    if (!m_editorNotebook) return true;
    const int sel = m_editorNotebook->GetSelection();
    if (sel == wxNOT_FOUND) return true;
    return ClosePageWork(m_editorNotebook->GetPage(sel)) == PageClose::Closed;
}

bool ZentrabixFrame::PageAgreesToClose(wxWindow* page, bool canVeto) {
    wxCloseEvent event(wxEVT_CLOSE_WINDOW, page->GetId());
    event.SetEventObject(page);
    event.SetCanVeto(canVeto);
    page->HandleWindowEvent(event);
    return !(canVeto && event.GetVeto());
}

void ZentrabixFrame::OnFileClose(wxCommandEvent&) {
    const int sel = m_editorNotebook ? m_editorNotebook->GetSelection() : wxNOT_FOUND;
    if (sel == wxNOT_FOUND) return;
    wxWindow* page = m_editorNotebook->GetPage(sel);
    if (!IsEditorPage(page)) {
        if (!PageAgreesToClose(page, true)) return;
        if (page == static_cast<wxWindow*>(m_startPage)) m_startPage = nullptr;
        m_editorNotebook->DeletePage(sel);
        return;
    }
    if (!FileClose()) return;
    m_editorNotebook->DeletePage(m_editorNotebook->GetSelection());
    RefreshTrees();
}

void ZentrabixFrame::OnFileCloseAll(wxCommandEvent&) {
    m_quietPageChange = true;
    for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0; --i) {
        if (!IsEditorPage(m_editorNotebook->GetPage(i))) continue;
        // Shown while its question is asked, so the user sees which file it is.
        m_editorNotebook->SetSelection(i);
        const PageClose closed = ClosePageWork(m_editorNotebook->GetPage(i));
        if (closed == PageClose::Cancelled) break;
        if (closed == PageClose::Closed) m_editorNotebook->DeletePage(i);
    }
    m_quietPageChange = false;
    RefreshTrees();
}

void ZentrabixFrame::CloseAllTabs() {
    if (!m_editorNotebook) return;
    m_quietPageChange = true;
    for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0; --i) {
        wxWindow* page = m_editorNotebook->GetPage(i);
        if (!IsEditorPage(page)) {
            // A page that agreed to the quit was asked already; any other
            // may save or ask now, but it cannot stay.
            if (!m_quitAgreed) PageAgreesToClose(page, false);
            if (page == static_cast<wxWindow*>(m_startPage)) m_startPage = nullptr;
            m_editorNotebook->DeletePage(i);
            continue;
        }
        m_editorNotebook->SetSelection(i);
        if (Edit* edit = asEdit(page)) CloseForced(edit);
        m_editorNotebook->DeletePage(i);
    }
    m_quietPageChange = false;
}

void ZentrabixFrame::OnNotebookPageClose(wxAuiNotebookEvent& event) {
    event.Skip();
    if (!m_editorNotebook) return;
    const int index = event.GetSelection();
    if (index < 0 || size_t(index) >= m_editorNotebook->GetPageCount()) return;
    wxWindow* page = m_editorNotebook->GetPage(index);
    if (IsEditorPage(page)) {
        if (ClosePageWork(page) != PageClose::Closed) {
            event.Veto();
            return;
        }
    } else {
        if (!PageAgreesToClose(page, true)) {
            event.Veto();
            return;
        }
        if (page == static_cast<wxWindow*>(m_startPage)) m_startPage = nullptr;
    }
    // The close button of a tab row that does not hold the current page:
    // removing that row's active page, the toolkit makes some page current
    // anew, which the user did not choose.  The page is removed here and the
    // current page kept as it was, with no page change to check.
    wxWindow* current = m_editorNotebook->GetCurrentPage();
    if (current && current != page) {
        event.Veto();
        m_quietPageChange = true;
        m_editorNotebook->DeletePage(size_t(index));
        const int kept = m_editorNotebook->GetPageIndex(current);
        if (kept != wxNOT_FOUND) m_editorNotebook->SetSelection(size_t(kept));
        m_quietPageChange = false;
    }
}

void ZentrabixFrame::CheckOutsideChange(Edit* edit) {
    m_outsideChecked = edit;
    if (!edit->IsExternallyModified()) return;
    if (!askYes(_("File has been modified outside editor, reload it?"))) return;
    // Writing the backup marks the text saved: only the text just read.
    if (edit->LoadFile()) edit->BackupFile();
}

void ZentrabixFrame::OnMixedNotebookPageChanged(wxAuiNotebookEvent& event) {
    event.Skip();
    if (m_quietPageChange || event.GetEventObject() != m_editorNotebook) return;
    if (Edit* edit = GetEditFromTab()) CheckOutsideChange(edit);
}
