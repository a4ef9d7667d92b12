/*
 * Fills the navigator tree from the tool table, and turns activation or a right-click on an entry
 * into that entry's command. The constructor builds a root, one child per group and, under each
 * group, one child per row of that group, each row carrying its command as item data. CommandOf
 * reads that data back, and both handlers act only on a non-zero command. m_frame must be set
 * after construction, or activation does nothing.
 */
#include "zentrabix/tasktree.h"

#include <wx/menu.h>

#include "zentrabix/mainframe.h"
#include "zentrabix/tooltable.h"

wxBEGIN_EVENT_TABLE(TaskTreeCntrl, wxTreeCtrl)
    EVT_TREE_ITEM_RIGHT_CLICK(wxID_ANY, TaskTreeCntrl::OnRClickDown)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, TaskTreeCntrl::OnLDBClick)
wxEND_EVENT_TABLE()

TaskTreeCntrl::TaskTreeCntrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name) {
    const wxTreeItemId root = AddRoot("Contents");
    // Groups are visited in enum order and stop before None, so rows filed under None get no
    // entry. Within a group, rows keep their table order.
    for (int g = 0; g < int(ToolGroup::None); ++g) {
        const ToolGroup kind = ToolGroup(g);
        const wxTreeItemId group = AppendItem(root, toolGroupLabel(kind), 0);
        for (std::size_t i = 0; i < toolRowCount(); ++i) {
            const ToolRow& row = toolRows()[i];
            if (row.group == kind) AppendItem(group, row.title, 1, 1, new TaskTreeItemData(row.commandId));
        }
    }
    // Only the root is expanded, so the groups start collapsed.
    Expand(root);
}

// The tree owns and frees the item data itself.
TaskTreeCntrl::~TaskTreeCntrl() = default;

int TaskTreeCntrl::CommandOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return 0;
    auto* data = static_cast<TaskTreeItemData*>(GetItemData(item));
    // Only entries were given item data, so the root and the groups fall through to 0.
    return data ? data->m_commandId : 0;
}

void TaskTreeCntrl::OnLDBClick(wxTreeEvent& event) {
    const int id = CommandOf(event.GetItem());
    if (id != 0 && m_frame) m_frame->ProcessMenuCommand(id);
}

void TaskTreeCntrl::OnRClickDown(wxTreeEvent& event) {
    const int id = CommandOf(event.GetItem());
    if (id == 0) return;
    // "Open" sends the entry's command up to the main window, which runs the
    // same handler as for the menu command.
    wxMenu menu;
    menu.Append(id, _("Open"), wxEmptyString);
    PopupMenu(&menu);
}
