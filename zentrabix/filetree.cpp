/*
 * Shows the working directory's plain files under fixed group nodes in a tree. The grouping, the
 * menu entries and what a double-click does are decided by the zx functions; this class supplies
 * the facts they need (the item kind, the file name, whether the editor holds the file, which
 * tools are open) and hands the chosen action to the frame. File items own a file name through
 * their item data, freed when the groups are emptied. Menu commands act on the focused item, which
 * a right-click selects first.
 */
#include "zentrabix/filetree.h"

#include <memory>

#include <wx/filefn.h>
#include <wx/menu.h>

#include "appface/nativepath.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

wxBEGIN_EVENT_TABLE(FileTreeCntrl, wxTreeCtrl)
    EVT_MENU(ID_REFRESH_LIST, FileTreeCntrl::OnUpdateFileList)
    EVT_MENU(ID_OPEN_SELECTED_FILE, FileTreeCntrl::OpenSelectedFile)
    EVT_MENU(ID_ASSEMBLE_SELECTED_FILE, FileTreeCntrl::AssembleSelectedFile)
    EVT_MENU(ID_LOAD_SELECTED_FILE, FileTreeCntrl::LoadSelectedFile)
    EVT_MENU(ID_DEBUG_SELECTED_FILE, FileTreeCntrl::DebugSelectedFile)
    EVT_MENU(ID_LOAD_SELECTED_MEMORY_FILE, FileTreeCntrl::LoadSelectedMemoryFile)
    EVT_MENU(ID_DEBUG_SELECTED_MEMORY_FILE, FileTreeCntrl::DebugSelectedMemoryFile)
    EVT_MENU(ID_LOAD_SELECTED_CONTROL_STORE_FILE, FileTreeCntrl::LoadSelectedControlStoreFile)
    EVT_MENU(ID_DEBUG_SELECTED_CONTROL_STORE_FILE, FileTreeCntrl::DebugSelectedControlStoreMemoryFile)
    EVT_TREE_ITEM_RIGHT_CLICK(wxID_ANY, FileTreeCntrl::OnRClickDown)
    EVT_LEFT_DCLICK(FileTreeCntrl::OnLeftButtonDClick)
wxEND_EVENT_TABLE()

namespace {
using Load = ZentrabixFrame::ToolLoad;
}  // namespace

FileTreeCntrl::FileTreeCntrl(wxWindow* parent, ZentrabixFrame* frame)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT),
      m_frame(frame) {
    // The groups are created once here; refreshing empties and refills them but never recreates
    // them. Groups use image 0, files image 1.
    const wxTreeItemId root = AddRoot("Files");
    for (const char* label : zx::kFileGroupLabels) AppendItem(root, label, 0);
    Expand(root);
}

// Empties the groups while the control still exists, freeing each file's item data.
FileTreeCntrl::~FileTreeCntrl() { DeleteFilelistData(); }

std::vector<wxTreeItemId> FileTreeCntrl::Groups() const {
    std::vector<wxTreeItemId> groups;
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) return groups;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId g = GetFirstChild(root, cookie); g.IsOk(); g = GetNextChild(root, cookie)) groups.push_back(g);
    return groups;
}

void FileTreeCntrl::DeleteFilelistData() {
    // The item data owns its file name; the tree deletes the data.
    for (const wxTreeItemId& g : Groups()) DeleteChildren(g);
}

void FileTreeCntrl::UpdateFileList() {
    // m_directory is updated even when the listing fails below.
    DeleteFilelistData();
    const std::vector<wxTreeItemId> groups = Groups();
    m_directory = wxGetCwd();
    // With any other number of groups the list stays empty, which keeps grouped[g] and groups[g]
    // in range.
    if (groups.size() != std::size_t(zx::kFileGroupCount)) return;
    // The directory goes to the lister as native bytes, and each name is turned back into a
    // display string.
    const auto names = zx::ListPlainFiles(NativePathBytes(m_directory));
    if (!names) return;  // a directory that cannot be read lists nothing
    const zx::FileGroups grouped = zx::GroupFileNames(*names);
    for (int g = 0; g < zx::kFileGroupCount; ++g) {
        for (const std::string& name : grouped[g]) {
            const wxString label = PathFromNativeBytes(name);
            // Attaching data is what makes KindOf report this item as a file.
            AppendItem(groups[g], label, 1, 1, new FileTreeItemData(new wxFileName(m_directory, label)));
        }
    }
}

zx::TreeItemKind FileTreeCntrl::KindOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return zx::TreeItemKind::None;
    if (item == GetRootItem()) return zx::TreeItemKind::Root;
    // Only file items carry data, so the root and the groups are told apart by that alone.
    return GetItemData(item) ? zx::TreeItemKind::File : zx::TreeItemKind::Group;
}

wxString FileTreeCntrl::PathOf(const wxTreeItemId& item) const {
    if (KindOf(item) != zx::TreeItemKind::File) return wxString();
    auto* data = static_cast<FileTreeItemData*>(GetItemData(item));
    // Guards against data without a file name.
    return data->m_file ? data->m_file->GetFullPath() : wxString();
}

// Uses the focused item, not the selection.
wxString FileTreeCntrl::CurrentPath() const { return PathOf(GetFocusedItem()); }

bool FileTreeCntrl::HoldsInEditor(const wxString& path) {
    wxFileName name(path);
    return m_frame->IsEditorFile(&name);
}

std::optional<std::vector<zx::MenuEntry>> FileTreeCntrl::ContextMenuFor(const wxTreeItemId& item) {
    const zx::TreeItemKind kind = KindOf(item);
    const wxString path = PathOf(item);
    zx::ToolWindows tools;
    tools.computerOpen = m_frame->IsToolOpen(ToolWindow::Computer);
    tools.datapathOpen = m_frame->IsToolOpen(ToolWindow::Datapath);
    tools.builderOpen = m_frame->IsToolOpen(ToolWindow::InstructionBuilder);
    // The editor is asked only about files; other kinds have an empty path.
    const bool inEditor = kind == zx::TreeItemKind::File && HoldsInEditor(path);
    // Only the bare file name, without its directory, decides the menu.
    return zx::FileTreeMenu(kind, NativePathBytes(wxFileName(path).GetFullName()), inEditor, tools);
}

void FileTreeCntrl::OnRClickDown(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    // The root is not selected, so the current item stays where it was.
    if (!item.IsOk()) return;
    // The commands act on the current item; a single-selection tree keeps
    // selection and focus together.
    if (item != GetRootItem()) SelectItem(item);
    const auto entries = ContextMenuFor(item);
    if (!entries) return;
    // PopupMenu returns once the menu is dismissed, so the menu can be deleted right after.
    std::unique_ptr<wxMenu> menu(NewContextMenu(*entries));
    PopupMenu(menu.get());
}

wxMenu* FileTreeCntrl::NewContextMenu(const std::vector<zx::MenuEntry>& entries) {
    auto* menu = new wxMenu;
    // Labels are translated when the menu is built; no help text is given.
    for (const zx::MenuEntry& e : entries) menu->Append(e.id, wxGetTranslation(e.label), wxEmptyString);
    return menu;
}

void FileTreeCntrl::OnLeftButtonDClick(wxMouseEvent&) {
    const wxTreeItemId item = GetSelection();
    const zx::TreeItemKind kind = KindOf(item);
    // Nothing happens when no item is selected.
    if (kind == zx::TreeItemKind::None) return;
    const wxString path = PathOf(item);  // a copy: the action may rebuild the list
    const bool inEditor = kind == zx::TreeItemKind::File && HoldsInEditor(path);
    switch (zx::DoubleClickAction(kind, NativePathBytes(wxFileName(path).GetFullName()), inEditor)) {
        case zx::FileAction::Nothing: break;
        case zx::FileAction::Refresh: UpdateFileList(); break;
        case zx::FileAction::Open: m_frame->OpenNamedFile(path); break;
        case zx::FileAction::Assemble: m_frame->AssembleNamedFile(path); break;
        // OpenFirst is used for all three tools on double-click.
        case zx::FileAction::LoadComputer: m_frame->OpenFileInTool(ToolWindow::Computer, path, Load::OpenFirst); break;
        case zx::FileAction::LoadDatapath: m_frame->OpenFileInTool(ToolWindow::Datapath, path, Load::OpenFirst); break;
        case zx::FileAction::LoadBuilder:
            m_frame->OpenFileInTool(ToolWindow::InstructionBuilder, path, Load::OpenFirst);
            break;
    }
    // Not passed on: the tree's own double-click would expand or activate.
}

void FileTreeCntrl::OnUpdateFileList(wxCommandEvent&) { UpdateFileList(); }

void FileTreeCntrl::OpenSelectedFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (!path.empty()) m_frame->OpenNamedFile(path);
}

void FileTreeCntrl::AssembleSelectedFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (!path.empty()) m_frame->AssembleNamedFile(path);
}

void FileTreeCntrl::LoadSelectedFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    // Load uses IfOpen for the Computer tool, while Load for the Datapath and Builder tools uses
    // IfOpenAndRaise.
    if (!path.empty()) m_frame->OpenFileInTool(ToolWindow::Computer, path, Load::IfOpen);
}

void FileTreeCntrl::DebugSelectedFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    // Unlike the other two Debug commands, this one does nothing when the Computer tool is already
    // open.
    if (path.empty() || m_frame->IsToolOpen(ToolWindow::Computer)) return;
    m_frame->OpenFileInTool(ToolWindow::Computer, path, Load::OpenFirst);
}

void FileTreeCntrl::LoadSelectedMemoryFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (!path.empty()) m_frame->OpenFileInTool(ToolWindow::Datapath, path, Load::IfOpenAndRaise);
}

void FileTreeCntrl::DebugSelectedMemoryFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (path.empty()) return;
    m_frame->OpenFileInTool(ToolWindow::Datapath, path, Load::OpenFirst);
}

void FileTreeCntrl::LoadSelectedControlStoreFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (!path.empty()) m_frame->OpenFileInTool(ToolWindow::InstructionBuilder, path, Load::IfOpenAndRaise);
}

void FileTreeCntrl::DebugSelectedControlStoreMemoryFile(wxCommandEvent&) {
    const wxString path = CurrentPath();
    if (path.empty()) return;
    m_frame->OpenFileInTool(ToolWindow::InstructionBuilder, path, Load::OpenFirst);
}
