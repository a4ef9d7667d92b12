// The "Output" page of the messages area: the assembler's messages.  Its
// double-click is bound to the main window's OnMessageClick.
#pragma once

#include <wx/textctrl.h>

class ZentrabixFrame;

class MessageControl : public wxTextCtrl {
public:
    MessageControl(wxWindow* parent, ZentrabixFrame* frame);

    ZentrabixFrame* m_frame;  // not owned
};
