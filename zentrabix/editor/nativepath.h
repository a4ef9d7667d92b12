// A path as the bytes the operating system takes (the plain-code helpers
// work on those), and back.
#pragma once

#include <string>

#include <wx/string.h>

inline std::string NativePathBytes(const wxString& path) {
    const wxCharBuffer b = path.fn_str();
    return b.data() ? std::string(b.data(), b.length()) : std::string();
}

inline wxString PathFromNativeBytes(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }
