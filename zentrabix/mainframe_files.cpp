// Editor pages as pages: the file commands, closing pages and the checks on
// page changes.  The editor's own file work (questions, saving, backup
// copies, the assembler run) is added with the editor; until then these
// handlers keep the page bookkeeping that the rest of the window relies on.
#include <wx/filename.h>
#include <wx/html/htmlwin.h>

#include "zentrabix/mainframe.h"

void ZentrabixFrame::OnFileNew(wxCommandEvent&) {}
void ZentrabixFrame::OnFileOpen(wxCommandEvent&) {}
void ZentrabixFrame::OnFileSave(wxCommandEvent&) {}
void ZentrabixFrame::OnFileSaveas(wxCommandEvent&) {}
void ZentrabixFrame::OnFileSaveAll(wxCommandEvent&) {}
void ZentrabixFrame::OnFilePrintsetup(wxCommandEvent&) {}
void ZentrabixFrame::OnFilePrint(wxCommandEvent&) {}
void ZentrabixFrame::OnBuildAssemble(wxCommandEvent&) {}
void ZentrabixFrame::AssembleNamedFile(const wxString&) {}
void ZentrabixFrame::OpenNamedFile(wxString) {}

bool ZentrabixFrame::IsEditorFile(wxFileName* name) {
    if (name) name->Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return false;
}

Edit* ZentrabixFrame::GetEditFromTab() { return nullptr; }

void ZentrabixFrame::FileClose() {}

void ZentrabixFrame::OnFileClose(wxCommandEvent&) {
    if (!CurrentPageIsEditor()) return;
    FileClose();
    m_editorNotebook->DeletePage(m_editorNotebook->GetSelection());
}

void ZentrabixFrame::OnFileCloseAll(wxCommandEvent&) {
    for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0; --i) {
        if (!IsEditorPage(m_editorNotebook->GetPage(i))) continue;
        m_editorNotebook->SetSelection(i);
        FileClose();
        m_editorNotebook->DeletePage(i);
    }
}

void ZentrabixFrame::CloseAllTabs() {
    if (!m_editorNotebook) return;
    for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0; --i) {
        wxWindow* page = m_editorNotebook->GetPage(i);
        if (IsEditorPage(page)) {
            m_editorNotebook->SetSelection(i);
            FileClose();
            m_editorNotebook->DeletePage(i);
        } else {
            // Exercise and toolbox pages ignore this and stay until the
            // notebook goes with the window.
            page->Close(true);
        }
    }
}

void ZentrabixFrame::OnNotebookPageClose(wxAuiNotebookEvent& event) {
    if (!m_editorNotebook) return;
    wxWindow* page = m_editorNotebook->GetPage(event.GetSelection());
    if (page && page == m_startPage) m_startPage = nullptr;
    event.Skip();
}

void ZentrabixFrame::OnMixedNotebookPageChanged(wxAuiNotebookEvent& event) { event.Skip(); }

void ZentrabixFrame::OnMessageClick(wxMouseEvent& event) { event.Skip(); }
