// The navigator's "Directory" page: the directories, opened at the working
// directory.  Activating a directory, or "Set as working directory" from
// its context menu, makes the selected directory the working directory and
// lists it in the file tree.
#pragma once

#include <wx/defs.h>
#include <wx/dirctrl.h>

class FileTreeCntrl;
class wxMenu;

class DirectoryTreeCtrl : public wxGenericDirCtrl {
public:
    DirectoryTreeCtrl(wxWindow* parent, FileTreeCntrl* fileTree);

    // Rebuilds the tree, keeping the working directory open.
    void ReCreateTree() override;
    // Makes the selected directory the working directory.
    void SetDirectory();

    // The context menu of a directory (the caller owns it).
    static wxMenu* NewContextMenu();

    void OnSetDirectory(wxCommandEvent& event);
    void OnLDBClick(wxTreeEvent& event);
    void OnRClickDown(wxTreeEvent& event);

    FileTreeCntrl* m_fileTree;  // not owned; set once the file tree is listed

private:
    wxDECLARE_EVENT_TABLE();
};
