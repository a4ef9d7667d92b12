#include "zentrabix/dirtree.h"

#include <memory>

#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include "zentrabix/commandids.h"
#include "zentrabix/filetree.h"

wxBEGIN_EVENT_TABLE(DirectoryTreeCtrl, wxGenericDirCtrl)
    EVT_MENU(ID_SET_WORKING_DIRECTORY, DirectoryTreeCtrl::OnSetDirectory)
    EVT_TREE_ITEM_RIGHT_CLICK(wxID_ANY, DirectoryTreeCtrl::OnRClickDown)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, DirectoryTreeCtrl::OnLDBClick)
wxEND_EVENT_TABLE()

// Created at the navigator's size: at the default 20 x 20 its tree would be
// laid out smaller than its scrollbars before the first show, which GTK
// reports as a critical error.
DirectoryTreeCtrl::DirectoryTreeCtrl(wxWindow* parent, FileTreeCntrl* fileTree)
    : wxGenericDirCtrl(parent, wxID_ANY, wxDirDialogDefaultFolderStr, wxDefaultPosition, parent->GetClientSize(),
                       wxDIRCTRL_DIR_ONLY),
      m_fileTree(fileTree) {
    SetPath(wxGetCwd());
}

void DirectoryTreeCtrl::ReCreateTree() {
    wxGenericDirCtrl::ReCreateTree();
    SetPath(wxGetCwd());
}

void DirectoryTreeCtrl::SetDirectory() {
    const wxString path = GetPath();
    if (path.empty()) return;
    wxSetWorkingDirectory(path);  // the toolkit reports a failure itself
    UnselectAll();
    SetDefaultPath(path);
    ExpandPath(path);
    if (m_fileTree) m_fileTree->UpdateFileList();
}

void DirectoryTreeCtrl::OnSetDirectory(wxCommandEvent&) { SetDirectory(); }

void DirectoryTreeCtrl::OnLDBClick(wxTreeEvent&) {
    // A directories-only tree has no file items; activation is not passed on.
    if (GetFilePath().empty()) SetDirectory();
}

void DirectoryTreeCtrl::OnRClickDown(wxTreeEvent&) {
    if (!GetFilePath().empty()) return;
    std::unique_ptr<wxMenu> menu(NewContextMenu());
    PopupMenu(menu.get());
}

wxMenu* DirectoryTreeCtrl::NewContextMenu() {
    auto* menu = new wxMenu;
    menu->Append(ID_SET_WORKING_DIRECTORY, _("Set as working directory"), wxEmptyString);
    return menu;
}
