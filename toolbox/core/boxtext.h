// What an input box shows of the text it is given, and what it holds.  A
// box text from a drawing file is bytes: UTF-8 when the file was written
// here, possibly Latin-1 when it was written elsewhere.  Such a text is
// shown as Latin-1 and kept byte for byte while the box still shows it, so
// it parses and saves as it was read; once the user edits the box, the box
// holds the edited text (UTF-8).
#pragma once

#include <string>

#include "hwqlib/utf8.h"

namespace switchnet {

// The text to show, as UTF-8.
inline std::string ShownBoxText(const std::string& given) { return TextAsUtf8(given); }

// The box's bytes: `given` while the box shows what it was given, else
// what it shows.
inline std::string BoxBytes(const std::string& given, const std::string& shown) {
    return shown == ShownBoxText(given) ? given : shown;
}

}  // namespace switchnet
