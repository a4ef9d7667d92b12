// How the main window names files: absolute, with "." and ".." removed, and
// compared as the platform compares file names (case-sensitive on Linux).
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

inline wxString AbsolutePath(const wxString& path) {
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

inline bool SamePath(const wxString& a, const wxString& b) { return a.IsSameAs(b, wxFileName::IsCaseSensitive()); }
