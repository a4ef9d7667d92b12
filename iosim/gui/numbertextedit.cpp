/*
 * Formats unsigned values as zero-padded upper-case hex: hexFormat picks the digit count from the
 * bit width, and FormatHexValue and SetHexValue both use it.
 */
#include "iosim/gui/numbertextedit.h"

#include <wx/intl.h>

namespace {

const wxChar* hexFormat(int bits) {
    // The precision pads with zeros but never cuts, so value 0xA with 8 bits gives "0A" and 0x1234
    // with 8 bits still gives "1234".
    if (bits == 8) return wxS("%2.2X");
    if (bits == 16) return wxS("%4.4X");
    // Any width other than 8 or 16, such as 32 or 0, gets eight digits.
    return wxS("%8.8X");
}

}  // namespace

NumberTextEditCtrl::NumberTextEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {}

NumberTextEditCtrl::~NumberTextEditCtrl() = default;

wxString FormatHexValue(unsigned int value, int bits) { return wxString::Format(hexFormat(bits), value); }

void NumberTextEditCtrl::SetHexValue(unsigned int value, int bits) {
    ChangeValue(wxString::Format(wxGetTranslation(hexFormat(bits)), value));
}
