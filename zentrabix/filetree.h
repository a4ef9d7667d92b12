// The navigator's "Files" page: the working directory's files in groups.
// The grouping, double-click and context menu come with the file commands;
// for now the tree shows its root and records the directory it lists.
#pragma once

#include <wx/treectrl.h>

class ZentrabixFrame;

class FileTreeCntrl : public wxTreeCtrl {
public:
    FileTreeCntrl(wxWindow* parent, ZentrabixFrame* frame);

    // Rebuilds the list from the working directory.
    void UpdateFileList();

    ZentrabixFrame* m_frame;   // not owned
    wxString m_directory;      // the directory the list was built from
};
