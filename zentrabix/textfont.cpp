/*
 * Builds the shared fixed-pitch text font, falling back to the teletype family when the named face
 * isn't fixed-width.
 */
#include "zentrabix/textfont.h"

#include <wx/intl.h>

wxFont MakeTextFont() {
    wxFont font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, _("COURIER"),
                wxFONTENCODING_DEFAULT);
    if (font.IsOk() && font.IsFixedWidth()) return font;
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
}
