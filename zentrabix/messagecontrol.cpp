#include "zentrabix/messagecontrol.h"

#include "zentrabix/mainframe.h"

MessageControl::MessageControl(wxWindow* parent, ZentrabixFrame* frame)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_READONLY | wxNO_BORDER),
      m_frame(frame) {
    SetFont(GetFrame()->m_textFont);
}
