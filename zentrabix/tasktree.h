// The navigator's "Contents" page: every exercise and tool in six groups.
// Activating an entry runs its command through the main window's
// ProcessMenuCommand; a right-click offers "Open" with the same command.
#pragma once

#include <wx/treectrl.h>

class ZentrabixFrame;

class TaskTreeItemData : public wxTreeItemData {
public:
    explicit TaskTreeItemData(int commandId) : m_commandId(commandId) {}
    int32_t m_commandId;
};

class TaskTreeCntrl : public wxTreeCtrl {
public:
    TaskTreeCntrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                  const wxValidator& validator, const wxString& name);
    ~TaskTreeCntrl() override;

    void OnLDBClick(wxTreeEvent& event);
    void OnRClickDown(wxTreeEvent& event);

    // The command of an item: its entry's identifier, or 0 for the root and
    // the groups.
    int CommandOf(const wxTreeItemId& item) const;

    ZentrabixFrame* m_frame = nullptr;  // not owned

private:
    wxDECLARE_EVENT_TABLE();
};
