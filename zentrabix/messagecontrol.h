// The "Output" page of the messages area: what the assembler printed.  Its
// double-click is bound to the main window's OnMessageClick, which hands the
// line under the pointer to OnLeftDoubleClick.
#pragma once

#include <wx/textctrl.h>

class ZentrabixFrame;

class MessageControl : public wxTextCtrl {
public:
    MessageControl(wxWindow* parent, ZentrabixFrame* frame);

    // When line `line` (counted from 0) names a file and a line number, shows
    // that line, marked, in the file's editor page (opening it if need be);
    // true when it did.
    bool OnLeftDoubleClick(int line);

    ZentrabixFrame* m_frame;  // not owned
};
