/*
 * Turns a double-clicked line of assembler output into a jump. The line is parsed for a file and a
 * line number, the main window opens that file, and the editor it then reports for the current tab
 * gets that line marked.
 */
#include "zentrabix/messagecontrol.h"

#include "zentrabix/editor/edit.h"
#include "zentrabix/core/messageline.h"
#include "zentrabix/mainframe.h"

MessageControl::MessageControl(wxWindow* parent, ZentrabixFrame* frame)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_READONLY | wxNO_BORDER),
      m_frame(frame) {
    SetFont(GetFrame()->m_textFont);
}

bool MessageControl::OnLeftDoubleClick(int line) {
    // Lines outside the control's range are ignored.
    if (line < 0 || line >= GetNumberOfLines()) return false;
    const wxString text = GetLineText(line);
    const auto target = zx::ParseMessageLine(std::string(text.utf8_str()));
    if (!target) return false;
    m_frame->OpenNamedFile(wxString::FromUTF8(target->file));
    Edit* edit = m_frame->GetEditFromTab();
    if (!edit) return false;
    edit->ShowErrorLine(target->line);
    return true;
}
