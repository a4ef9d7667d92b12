// Assembler runs: the Assemble command, one run of mornasm with its output
// on the Output page, and the jump from a message line to the source line.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appface/nativepath.h"
#include "zentrabix/core/asmrunner.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/toolrun.h"
#include "zentrabix/filetree.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/messagecontrol.h"
#include "zentrabix/pathmatch.h"

void ZentrabixFrame::OnBuildAssemble(wxCommandEvent&) {
    wxFileDialog dialog(this, "Assemble file", wxEmptyString, wxEmptyString,
                        "TAVRO assembler source (*.stavro)|*.stavro|Any file (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK) return;
    // The chosen file's own path: on GTK the dialog's folder is the one it
    // was showing, which a typed path to another folder leaves as it was.
    AssembleNamedFile(dialog.GetPath());
}

void ZentrabixFrame::AssembleNamedFile(const wxString& path) {
    if (path.empty()) return;
    const wxString source = AbsolutePath(path);

    // The assembler reads what the user sees: every page of the source is
    // saved first, after the reload question if the file changed on disk.
    for (size_t i = 0; m_editorNotebook && i < m_editorNotebook->GetPageCount(); ++i) {
        Edit* edit = dynamic_cast<Edit*>(m_editorNotebook->GetPage(i));
        if (!edit || !SameFileOrPath(edit->filename.GetFullPath(), source)) continue;
        m_outsideChecked = nullptr;
        m_editorNotebook->SetSelection(i);
        if (m_outsideChecked != edit) CheckOutsideChange(edit);
        // Writing the backup marks the text saved: only after a save that
        // worked, or a failed save would let Close drop the user's text.
        if (SavePage(edit) == PageSave::Saved) edit->BackupFile();
        edit->MarkerDeleteAll(0);
    }

    const wxString previous = wxGetCwd();
    const wxFileName sourceName(source);
    wxSetWorkingDirectory(sourceName.GetPath());

    const zx::AssemblerCommand command =
        zx::MakeAssemblerCommand(NativePathBytes(StartDirectory), NativePathBytes(source));
    wxArrayString argv;
    for (const std::string& a : command.argv) argv.push_back(PathFromNativeBytes(a));

    m_messageControl->Clear();
    m_messageControl->AppendText(wxString::FromUTF8(zx::NamingLine(std::string(sourceName.GetFullName().utf8_str()))));
    const int status = ExecuteTool(argv, PathFromNativeBytes(command.display));

    wxSetWorkingDirectory(previous);
    if (m_fileTree) m_fileTree->UpdateFileList();

    if (zx::RunFailed(status)) {
        const int sel = m_outputNotebook->GetSelection();
        if (sel == wxNOT_FOUND || !dynamic_cast<wxTextCtrl*>(m_outputNotebook->GetPage(sel))) {
            for (size_t i = 0; i < m_outputNotebook->GetPageCount(); ++i) {
                if (dynamic_cast<wxTextCtrl*>(m_outputNotebook->GetPage(i))) {
                    m_outputNotebook->SetSelection(i);
                    break;
                }
            }
        }
    }
}

int ZentrabixFrame::ExecuteTool(const wxArrayString& argv, const wxString& display) {
    if (argv.empty()) return -1;
    SetStatusText(display, 0);
    int status = -1;
    wxArrayString out, err;  // standard error is never shown
    if (const auto problem = zx::ProgramProblem(NativePathBytes(argv[0]))) {
        wxMessageBox(PathFromNativeBytes(*problem), _("Zentrabix"), wxOK | wxICON_ERROR);
    } else {
        status = int(ExecuteCapture(argv, &out, &err));
    }
    SetStatusText(wxString::FromUTF8(zx::TerminationText(std::string(display.utf8_str()), status)), 0);
    // Whatever the status: an assembler that ended with -1 (or 255) still
    // said why.
    ShowOutput(out);
    return status;
}

void ZentrabixFrame::ShowOutput(const wxArrayString& lines) {
    for (const wxString& line : lines)
        m_messageControl->AppendText(wxString::FromUTF8(zx::OutputLine(std::string(line.utf8_str()))));
}

void ZentrabixFrame::OnMessageClick(wxMouseEvent& event) {
    auto* control = dynamic_cast<MessageControl*>(event.GetEventObject());
    if (!control) control = m_messageControl;
    long column = 0, line = 0;
    if (control->HitTest(event.GetPosition(), &column, &line) == wxTE_HT_UNKNOWN) return;
    // Not passed on: the text control's own double-click would select a word.
    if (!control->OnLeftDoubleClick(int(line))) return;
    // GTK's text view still takes the focus and selects the word once this
    // handler is done; the student goes on typing at the marked line.
    control->CallAfter([this, control] {
        control->SelectNone();
        if (Edit* edit = GetEditFromTab()) edit->SetFocus();
    });
}
