// Menus, accelerators, tool bar, and the handlers that only enable, show or
// forward.
#include <wx/accel.h>
#include <wx/menu.h>

#include "appface/embeddedpicture.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/menutable.h"

namespace {

// Builds one menu from a table, keeping the table's order. An entry with id 0 becomes a separator.
// Each label passes through installedMenuLabel before translation. An empty help text gives an
// item with no help string. A picture is set only when its data pointer is non-null.
wxMenu* buildMenu(const MenuTable& table) {
    auto* menu = new wxMenu;
    for (std::size_t i = 0; i < table.count; ++i) {
        const MenuEntry& e = table.entries[i];
        if (e.id == 0) {
            menu->AppendSeparator();
            continue;
        }
        auto* item = new wxMenuItem(menu, e.id, wxGetTranslation(installedMenuLabel(e.label)),
                                    e.help[0] ? wxGetTranslation(e.help) : wxString());
        if (e.picture.data) item->SetBitmap(EmbeddedPicture(e.picture.data, e.picture.size));
        menu->Append(item);
        // Entries marked not enabled at start stay disabled until an update-UI handler below
        // enables them.
        if (!e.enabledAtStart) item->Enable(false);
    }
    return menu;
}

}  // namespace

void ZentrabixFrame::CreateMenues(wxWindow*) {
    wxMenu* menus[4] = {};
    const MenuTable* tables = mainMenus();
    for (std::size_t i = 0; i < mainMenuCount() && i < 4; ++i) menus[i] = buildMenu(tables[i]);
    m_fileMenu = menus[0];
    // Fills the four slots from the menu tables in order; slots without a table stay null. The
    // first three become the File, Edit and View members, and a fourth table goes only onto the
    // bar.
    m_editMenu = menus[1];
    m_viewMenu = menus[2];

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, 'N', wxID_NEW);
    keys[1].Set(wxACCEL_CTRL, 'O', wxID_OPEN);
    keys[2].Set(wxACCEL_CTRL, 'S', wxID_SAVE);
    keys[3].Set(wxACCEL_ALT, 'S', ID_SAVEALL);
    // Replaces any accelerator table the frame had before with these four key bindings.
    SetAcceleratorTable(wxAcceleratorTable(4, keys));

    auto* bar = new wxMenuBar;
    // Titles come from the same tables and are translated, so the bar's order is the table order.
    for (std::size_t i = 0; i < mainMenuCount() && i < 4; ++i) bar->Append(menus[i], wxGetTranslation(tables[i].title));
    SetMenuBar(bar);
}

// The 24 by 24 bitmap size matches the 24x24 pictures in the tool table. Realize must run after
// the last tool is added and before the bar is handed to the AUI manager. Update then applies the
// new pane layout.
void ZentrabixFrame::CreateToolbars(wxWindow*) {
    m_toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_OVERFLOW);
    m_toolBar->SetToolBitmapSize(wxSize(24, 24));
    const ToolEntry* tools = mainTools();
    for (std::size_t i = 0; i < mainToolCount(); ++i) {
        const ToolEntry& t = tools[i];
        if (t.id == 0) {
            m_toolBar->AddSeparator();
            continue;
        }
        m_toolBar->AddTool(t.id, t.label, EmbeddedPicture(t.picture.data, t.picture.size), t.tooltip);
        if (!t.enabledAtStart) m_toolBar->EnableTool(t.id, false);
    }
    m_toolBar->Realize();
    m_mgr.AddPane(m_toolBar,
                  wxAuiPaneInfo().Name("tb1").Caption("Toolbar1").ToolbarPane().Top().Layer(10).Row(1).Position(1));
    m_mgr.Update();
}

// File commands follow whether the current page is an editor. Tools are toggled only when their
// state differs, and the bar is repainted only if one changed, so repeated update-UI events do not
// redraw it each time. Skip lets other handlers see the event.
void ZentrabixFrame::OnUpdateFilemenuUI(wxUpdateUIEvent& event) {
    const bool editor = CurrentPageIsEditor();
    static const int menuIds[] = {wxID_CLOSE, wxID_CLOSE_ALL, wxID_SAVE, wxID_SAVEAS, ID_SAVEALL, wxID_PRINT};
    static const int toolIds[] = {wxID_SAVE, wxID_SAVEAS, ID_SAVEALL, wxID_PRINT};
    for (int id : menuIds) m_fileMenu->Enable(id, editor);
    bool changed = false;
    for (int id : toolIds) {
        if (m_toolBar->GetToolEnabled(id) != editor) {
            m_toolBar->EnableTool(id, editor);
            changed = true;
        }
    }
    if (changed) m_toolBar->Refresh(false);
    event.Skip();
}

void ZentrabixFrame::OnUpdateEditmenuUI(wxUpdateUIEvent& event) {
    const bool editor = CurrentPageIsEditor();
    static const int ids[] = {wxID_CLEAR,     wxID_CUT,  wxID_COPY, wxID_PASTE, ID_INDENTINC, ID_INDENTRED,
                              wxID_SELECTALL, wxID_REDO, wxID_UNDO, wxID_FIND,  ID_GOTO};
    // Every edit command is enabled exactly when the current page is an editor, whatever its table
    // entry says.
    for (int id : ids) m_editMenu->Enable(id, editor);
    event.Skip();
}

void ZentrabixFrame::OnEdit(wxCommandEvent& event) {
    if (!CurrentPageIsEditor()) return;
    // Locally only: a command the editor does not handle must not climb back
    // up to this window and arrive here again.
    m_editorNotebook->GetPage(m_editorNotebook->GetSelection())->GetEventHandler()->ProcessEventLocally(event);
}

void ZentrabixFrame::OnUpdateViewmenuUI(wxUpdateUIEvent& event) {
    // Each view item is enabled only while its target is absent or hidden, so choosing it always
    // shows something.
    m_viewMenu->Enable(ID_VIEW_STARTPAGE, m_startPage == nullptr);
    m_viewMenu->Enable(ID_VIEW_NAVIGATOR, !m_mgr.GetPane("Navigator").IsShown());
    m_viewMenu->Enable(ID_VIEW_MESSAGES, !m_mgr.GetPane("Messages").IsShown());
    event.Skip();
}

// Creates a start page only when none exists, so repeated requests never make a second one.
void ZentrabixFrame::OnViewStartpage(wxCommandEvent&) {
    if (!m_startPage) CreateStartpage();
}

void ZentrabixFrame::OnViewNavigator(wxCommandEvent&) {
    m_mgr.GetPane("Navigator").Show();
    m_mgr.Update();
}

void ZentrabixFrame::OnViewMessages(wxCommandEvent&) {
    m_mgr.GetPane("Messages").Show();
    m_mgr.Update();
}

// Close goes through the window's normal close event, so any close handler still runs and can act
// on it.
void ZentrabixFrame::OnFileExit(wxCommandEvent&) { Close(); }

void ZentrabixFrame::OnEraseBackground(wxEraseEvent& event) { event.Skip(); }

void ZentrabixFrame::OnSize(wxSizeEvent& event) { event.Skip(); }

// Allows any tab drag the notebook asks about.
void ZentrabixFrame::OnAllowNotebookDnD(wxAuiNotebookEvent& event) { event.Allow(); }

void ZentrabixFrame::OnNotebookChange(wxBookCtrlEvent& event) {
    // Relays out the managed panes after a page change; Skip lets the notebook finish its own
    // handling.
    m_mgr.Update();
    event.Skip();
}
