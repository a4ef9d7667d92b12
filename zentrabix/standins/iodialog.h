// Stand-in for the I/O setup dialog until the device dialog replaces it:
// the same constructor, Init and modal showing, with one OK button.
#pragma once

#include <wx/dialog.h>

class ioDialog : public wxDialog {
public:
    ioDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style);
    void Init();
};
