#include "zentrabix/dirtree.h"

#include <wx/filefn.h>

DirectoryTreeCtrl::DirectoryTreeCtrl(wxWindow* parent, FileTreeCntrl* fileTree)
    : wxGenericDirCtrl(parent, wxID_ANY, wxDirDialogDefaultFolderStr, wxDefaultPosition, wxDefaultSize,
                       wxDIRCTRL_DIR_ONLY),
      m_fileTree(fileTree) {
    SetPath(wxGetCwd());
}

void DirectoryTreeCtrl::ReCreateTree() {
    wxGenericDirCtrl::ReCreateTree();
    SetPath(wxGetCwd());
}
