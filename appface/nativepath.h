// A file name as the bytes the operating system takes, and back: the one
// conversion every window uses to turn a chosen name into a path for the
// plain-code helpers (which work on bytes), and those bytes into a name to
// show or hand to the toolkit.
//
// The conversion is the toolkit's file-name one, the same the file dialogs
// use for what they return.  Under a UTF-8 locale it carries bytes that are
// no UTF-8 (a Latin-1 "\xFCbung.vq2" written elsewhere) through unchanged,
// so such a file is opened, not a look-alike next to it.  A name that has no
// bytes in that conversion gives the empty path, which every helper refuses
// like a missing file.
#pragma once

#include <string>

#include <wx/string.h>

inline std::string NativePathBytes(const wxString& path) {
    const wxCharBuffer b = path.fn_str();
    return b.data() ? std::string(b.data(), b.length()) : std::string();
}

inline wxString PathFromNativeBytes(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }
