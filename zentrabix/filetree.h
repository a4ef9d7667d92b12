// The navigator's "Files" page: the plain files of the working directory in
// six groups by kind, each routed by a double-click or the context menu to
// the tool that handles it.  The list is rebuilt only when asked
// (UpdateFileList); it does not watch the disk.
#pragma once

#include <optional>
#include <vector>

#include <wx/filename.h>
#include <wx/treectrl.h>

#include "zentrabix/core/filegroups.h"

class ZentrabixFrame;
class wxMenu;

// A listed file.  Owns its file name.
class FileTreeItemData : public wxTreeItemData {
public:
    explicit FileTreeItemData(wxFileName* file) : m_file(file) {}
    ~FileTreeItemData() override { delete m_file; }
    wxFileName* m_file;
};

class FileTreeCntrl : public wxTreeCtrl {
public:
    FileTreeCntrl(wxWindow* parent, ZentrabixFrame* frame);
    ~FileTreeCntrl() override;

    // Rebuilds the list from the working directory.
    void UpdateFileList();
    // Empties the six groups.
    void DeleteFilelistData();

    // The six groups, in tree order.
    std::vector<wxTreeItemId> Groups() const;
    zx::TreeItemKind KindOf(const wxTreeItemId& item) const;
    // The full path of a listed file; empty for the root and the groups.
    wxString PathOf(const wxTreeItemId& item) const;
    // What the context menu of the item holds; nothing when none is shown.
    std::optional<std::vector<zx::MenuEntry>> ContextMenuFor(const wxTreeItemId& item);
    // The context menu that shows those entries (the caller owns it).
    static wxMenu* NewContextMenu(const std::vector<zx::MenuEntry>& entries);

    void OnUpdateFileList(wxCommandEvent& event);
    void OpenSelectedFile(wxCommandEvent& event);
    void AssembleSelectedFile(wxCommandEvent& event);
    void LoadSelectedFile(wxCommandEvent& event);
    void DebugSelectedFile(wxCommandEvent& event);
    void LoadSelectedMemoryFile(wxCommandEvent& event);
    void DebugSelectedMemoryFile(wxCommandEvent& event);
    void LoadSelectedControlStoreFile(wxCommandEvent& event);
    void DebugSelectedControlStoreMemoryFile(wxCommandEvent& event);
    void OnLeftButtonDClick(wxMouseEvent& event);
    void OnRClickDown(wxTreeEvent& event);

    ZentrabixFrame* m_frame;  // not owned
    wxString m_directory;     // the directory the list was built from

private:
    // The path of the current item, copied: the actions may rebuild the list.
    wxString CurrentPath() const;
    bool HoldsInEditor(const wxString& path);

    wxDECLARE_EVENT_TABLE();
};
