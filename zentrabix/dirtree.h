// The navigator's "Directory" page: the directories, opened at the working
// directory.  Choosing a directory as the working directory comes with the
// file commands.
#pragma once

#include <wx/defs.h>
#include <wx/dirctrl.h>

class FileTreeCntrl;

class DirectoryTreeCtrl : public wxGenericDirCtrl {
public:
    DirectoryTreeCtrl(wxWindow* parent, FileTreeCntrl* fileTree);

    // Rebuilds the tree, keeping the working directory open.
    void ReCreateTree();

    FileTreeCntrl* m_fileTree;  // not owned
};
