// One-line text field for a hexadecimal number that the program sets as well
// as the user types into.
#pragma once

#include <wx/textctrl.h>

class NumberTextEditCtrl : public wxTextCtrl {
public:
    NumberTextEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~NumberTextEditCtrl() override;

    // Shows value in upper-case hex with at least 2 digits for 8 bits, 4 for
    // 16 and 8 for anything else.  Sends no text-changed event, so setting
    // the field from the model never feeds back into the model.
    void SetHexValue(unsigned int value, int bits);
};

// The text SetHexValue shows (before translation of the format).
wxString FormatHexValue(unsigned int value, int bits);
