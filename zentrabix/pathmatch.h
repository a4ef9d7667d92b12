// How the main window names files: absolute, with "." and ".." removed, and
// compared as the platform compares file names (case-sensitive on Linux).
// Two names reach one file when they are the same path or name the same file
// on disk (a symbolic or a hard link); a file not there yet has only its path.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include "appface/nativepath.h"
#include "zentrabix/core/filestamp.h"

inline wxString AbsolutePath(const wxString& path) {
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

inline bool SamePath(const wxString& a, const wxString& b) { return a.IsSameAs(b, wxFileName::IsCaseSensitive()); }

inline bool SameFileOrPath(const wxString& a, const wxString& b) {
    return SamePath(a, b) || zx::SameFile(NativePathBytes(a), NativePathBytes(b));
}
