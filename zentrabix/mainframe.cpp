// The main window, ZentrabixFrame: its event table, construction and
// shutdown.  The order of both is fixed: the window's handle (GetFrame) and
// its text font come first, because the messages pane takes its font from
// the window while it is being built; the panel pictures must exist before
// any control; and the I/O registry is cleared last (construction) or after
// the editor pages (shutdown).
//
// The class is written in six files; its handlers are in
//   mainframe.cpp           construction, hooks, OnClose and the shutdown order
//   mainframe_menus.cpp     menus, tool bar, update-UI, View, Edit forwarding,
//                           Exit, background, size and notebook bookkeeping
//   mainframe_files.cpp     File commands, page closing, backup copies, the
//                           reload question (OnNotebookPageClose,
//                           OnMixedNotebookPageChanged), printing
//   mainframe_assemble.cpp  Assemble and the Output page's jump to a line
//   mainframe_tools.cpp     tool windows, exercise and toolbox pages, the
//                           messages pane's close; the tool commands are bound
//                           at run time by BindToolCommands
//   startpage.cpp           the start page, its links and About
#include "zentrabix/mainframe.h"

#include <wx/html/htmlwin.h>
#include <wx/cmndata.h>
#include <wx/settings.h>
#include <wx/stc/stc.h>

#include "computer/tavroprocessor.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/devices/windows/devicefactory.h"
#include "iosim/iolinks.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "microarch/core/storehook.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "appface/appicon.h"
#include "zentrabix/commandids.h"
#include "zentrabix/dirtree.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/printglobals.h"
#include "zentrabix/filetree.h"
#include "zentrabix/messagecontrol.h"
#include "zentrabix/tasktree.h"
#include "zentrabix/textfont.h"
#include "zentrabix/toolsizes.h"

wxBEGIN_EVENT_TABLE(ZentrabixFrame, wxFrame)
    EVT_ERASE_BACKGROUND(ZentrabixFrame::OnEraseBackground)
    EVT_SIZE(ZentrabixFrame::OnSize)
    EVT_HTML_LINK_CLICKED(wxID_ANY, ZentrabixFrame::OnLinkClicked)
    EVT_MENU(wxID_NEW, ZentrabixFrame::OnFileNew)
    EVT_MENU(wxID_OPEN, ZentrabixFrame::OnFileOpen)
    EVT_MENU(wxID_CLOSE, ZentrabixFrame::OnFileClose)
    EVT_MENU(wxID_CLOSE_ALL, ZentrabixFrame::OnFileCloseAll)
    EVT_MENU(wxID_SAVE, ZentrabixFrame::OnFileSave)
    EVT_MENU(wxID_SAVEAS, ZentrabixFrame::OnFileSaveas)
    EVT_MENU(ID_SAVEALL, ZentrabixFrame::OnFileSaveAll)
    EVT_MENU(wxID_PRINT_SETUP, ZentrabixFrame::OnFilePrintsetup)
    EVT_MENU(wxID_PRINT, ZentrabixFrame::OnFilePrint)
    EVT_MENU(wxID_EXIT, ZentrabixFrame::OnFileExit)
    EVT_UPDATE_UI(wxID_NEW, ZentrabixFrame::OnUpdateFilemenuUI)
    EVT_MENU(wxID_CLEAR, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_CUT, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_COPY, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_PASTE, ZentrabixFrame::OnEdit)
    EVT_MENU(ID_INDENTINC, ZentrabixFrame::OnEdit)
    EVT_MENU(ID_INDENTRED, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_SELECTALL, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_REDO, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_UNDO, ZentrabixFrame::OnEdit)
    EVT_MENU(wxID_FIND, ZentrabixFrame::OnEdit)
    EVT_MENU(ID_GOTO, ZentrabixFrame::OnEdit)
    EVT_UPDATE_UI(wxID_CLEAR, ZentrabixFrame::OnUpdateEditmenuUI)
    EVT_MENU(ID_ASSEMBLE, ZentrabixFrame::OnBuildAssemble)
    EVT_MENU(ID_VIEW_STARTPAGE, ZentrabixFrame::OnViewStartpage)
    EVT_MENU(ID_VIEW_NAVIGATOR, ZentrabixFrame::OnViewNavigator)
    EVT_MENU(ID_VIEW_MESSAGES, ZentrabixFrame::OnViewMessages)
    EVT_UPDATE_UI(ID_VIEW_STARTPAGE, ZentrabixFrame::OnUpdateViewmenuUI)
    EVT_MENU(wxID_ABOUT, ZentrabixFrame::OnAbout)
    EVT_AUI_PANE_CLOSE(ZentrabixFrame::OnPaneClose)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, ZentrabixFrame::OnAllowNotebookDnD)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, ZentrabixFrame::OnNotebookPageClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, ZentrabixFrame::OnMixedNotebookPageChanged)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, ZentrabixFrame::OnNotebookChange)
    EVT_CLOSE(ZentrabixFrame::OnClose)
wxEND_EVENT_TABLE()

wxString StartDirectory;
int sysBorderX = 0;
int sysBorderY = 0;
int sysCaptionY = 0;
int sysMenuY = 0;
ZentrabixFrame* zentrabix_frame_handle = nullptr;

ZentrabixFrame* GetFrame() { return zentrabix_frame_handle; }

ZentrabixFrame::ZentrabixFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxFrame(parent, id, title, pos, size, style, wxFrameNameStr),
      m_editorNotebook(nullptr),
      m_outputNotebook(nullptr),
      m_fileTree(nullptr),
      m_dirTree(nullptr),
      m_taskTree(nullptr),
      m_terminal(nullptr),
      m_kx2Monitor(nullptr),
      m_startPage(nullptr),
      m_messageControl(nullptr),
      m_fileMenu(nullptr),
      m_editMenu(nullptr),
      m_viewMenu(nullptr),
      m_toolBar(nullptr) {
    zentrabix_frame_handle = this;
    m_textFont = MakeTextFont();

    const SysMetrics m =
        clampedMetrics(wxSystemSettings::GetMetric(wxSYS_BORDER_X), wxSystemSettings::GetMetric(wxSYS_BORDER_Y),
                       wxSystemSettings::GetMetric(wxSYS_CAPTION_Y), wxSystemSettings::GetMetric(wxSYS_MENU_Y));
    sysBorderX = m.borderX;
    sysBorderY = m.borderY;
    sysCaptionY = m.captionY;
    sysMenuY = m.menuY;

    InitIosimButtons();
    m_mgr.SetManagedWindow(this);
    SetIcons(ApplicationIcons());

    CreateMenues(this);
    CreateToolbars(this);

    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText(_("Ready"), 0);

    // The toolkit holds a first show back until the window manager has told
    // the frame's border sizes, meanwhile laying the window out 2 pixels wide:
    // too narrow for the menu bar, which GTK reports as a critical.  Show at
    // once; the borders, once known, are added around the same client area.
    m_deferShow = false;

    SetMinSize(wxSize(400, 300));
    SetSize(wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X) * 9 / 10,
                   wxSystemSettings::GetMetric(wxSYS_SCREEN_Y) * 9 / 10));

    // Wide enough for the navigator's three tabs, and a messages area of a
    // dozen lines, on a 1280 x 1024 screen.
    m_mgr.AddPane(CreateNavigatorNotebook(), wxAuiPaneInfo()
                                                 .Name("Navigator")
                                                 .Caption("Navigator")
                                                 .Left()
                                                 .Layer(1)
                                                 .Position(1)
                                                 .CloseButton(true)
                                                 .MaximizeButton(true)
                                                 .BestSize(290, 400));
    m_mgr.AddPane(CreateOutputNotebook(), wxAuiPaneInfo()
                                              .Name("Messages")
                                              .Caption("Messages")
                                              .Bottom()
                                              .Layer(1)
                                              .Position(1)
                                              .CloseButton(true)
                                              .MaximizeButton(true)
                                              .BestSize(600, 220));
    m_mgr.AddPane(CreateNotebook(), wxAuiPaneInfo().Name("notebook_content").CenterPane().PaneBorder(false));

    m_mgr.GetPane("Navigator").Show().Left().Layer(0).Row(0).Position(0);
    m_mgr.GetPane("Messages").Show().Bottom().Layer(0).Row(0).Position(0);
    m_mgr.GetPane("notebook_content").Show();

    SetTitle("Zentrabix");
    m_mgr.Update();

    BindToolCommands();

    InstallHooks();
    InitIosimulator();
}

ZentrabixFrame::~ZentrabixFrame() {
    // A frame deleted without a close event still runs the whole order.
    Shutdown();
    DeletePrintSettings();
    m_mgr.UnInit();
    RemoveHooks();
    if (zentrabix_frame_handle == this) zentrabix_frame_handle = nullptr;
}

// Every hook through which the layers below reach the shell's windows is
// installed here, and only here.
void ZentrabixFrame::InstallHooks() {
    // The control store drives the datapath window's machine from the start,
    // whether or not the instruction builder is ever opened.
    InstallControlStoreHook();
    // Devices are created by OpenSim through this factory (which also gives
    // the I/O setup dialog its update hook); the device windows float on
    // this window, and the terminal device becomes a page of the messages
    // notebook.
    InstallIosimDeviceFactory(this, [notebook = m_outputNotebook] { return notebook; });
}

// Nothing may reach this window once it is gone: a device connected later
// finds no factory and opens nothing.  The control store stays: it needs no
// window.
void ZentrabixFrame::RemoveHooks() {
    InstallIosimDeviceFactory(nullptr, nullptr);
    SetIosimFactory(nullptr);
    SetIoDialogUpdateHook(nullptr);
}

void ZentrabixFrame::OnClose(wxCloseEvent& event) {
    // The questions run here, inside the event loop, rather than from the
    // destructor.  A quit that can be refused asks first every question that
    // could cancel it, before anything is closed.
    if (event.CanVeto() && !m_shutdownDone && !AgreeToQuit()) {
        event.Veto();
        return;
    }
    Shutdown();
    Destroy();
}

bool ZentrabixFrame::AgreeToQuit() {
    if (m_instructionBuilder && !m_instructionBuilder->AgreesToClose()) return false;
    std::vector<Edit*> dropped;
    if (m_editorNotebook) {
        m_quietPageChange = true;
        bool agreed = true;
        for (int i = int(m_editorNotebook->GetPageCount()) - 1; i >= 0 && agreed; --i) {
            wxWindow* page = m_editorNotebook->GetPage(i);
            Edit* edit = dynamic_cast<Edit*>(page);
            if (IsEditorPage(page) && (!edit || !edit->HasUnsavedText())) continue;
            // Shown while it asks, so the user sees which file or drawing it is.
            m_editorNotebook->SetSelection(i);
            agreed = edit ? AgreesToQuit(edit, &dropped) : PageAgreesToClose(page, true);
        }
        m_quietPageChange = false;
        if (!agreed) return false;
    }
    m_dropAgreed = dropped;
    m_quitAgreed = true;
    return true;
}

void ZentrabixFrame::Shutdown() {
    if (m_shutdownDone) return;
    m_shutdownDone = true;
    // Each window clears its own pointer while it closes.
    if (m_datapathWindow) m_datapathWindow->Close(true);
    if (m_instructionBuilder) {
        if (m_quitAgreed)
            m_instructionBuilder->CloseAsAgreed();
        else
            m_instructionBuilder->Close(true);
    }
    if (m_computerWindow) m_computerWindow->Close(true);
    if (m_kx2Monitor) m_kx2Monitor->Close(true);
    CloseAllTabs();
    DestroyIosimulator();
}

wxWindow* ZentrabixFrame::CreateNavigatorNotebook() {
    auto* nb = new wxNotebook(this, wxID_ANY, wxPoint(0, 0), wxSize(250, 180), wxNB_BOTTOM);

    m_taskTree = new TaskTreeCntrl(nb, -1, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT,
                                   wxDefaultValidator, wxTreeCtrlNameStr);
    m_taskTree->m_frame = this;
    nb->AddPage(m_taskTree, "Contents", false);

    m_fileTree = new FileTreeCntrl(nb, this);
    m_dirTree = new DirectoryTreeCtrl(nb, m_fileTree);
    nb->AddPage(m_dirTree, "Directory", false);
    nb->AddPage(m_fileTree, "Files", false);
    m_fileTree->UpdateFileList();
    return nb;
}

wxWindow* ZentrabixFrame::CreateOutputNotebook() {
    m_outputNotebook = new wxNotebook(this, wxID_ANY, wxPoint(0, 0), wxSize(300, 400), wxNB_BOTTOM);

    m_messageControl = new MessageControl(m_outputNotebook, this);
    m_messageControl->Bind(wxEVT_LEFT_DCLICK, &ZentrabixFrame::OnMessageClick, this);
    m_outputNotebook->AddPage(m_messageControl, "Output", false);

    // At the notebook's size and laid out at once, for the reason of the
    // directory tree's size: no scrolled view smaller than its scrollbars.
    m_terminal = new ux64Terminal(m_outputNotebook, this, wxPoint(0, 0), m_outputNotebook->GetClientSize());
    m_terminal->Layout();
    m_outputNotebook->AddPage(m_terminal, "Console", false);
    return m_outputNotebook;
}

wxWindow* ZentrabixFrame::CreateNotebook() {
    const wxSize client = GetClientSize();
    m_editorNotebook =
        new wxAuiNotebook(this, wxID_ANY, wxPoint(client.x, client.y), wxSize(630, 200),
                          wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                              wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    m_editorNotebook->SetArtProvider(new wxAuiSimpleTabArt);
    CreateStartpage();
    return m_editorNotebook;
}

bool ZentrabixFrame::IsEditorPage(wxWindow* page) { return page && dynamic_cast<wxStyledTextCtrl*>(page) != nullptr; }

bool ZentrabixFrame::IsStartPage(wxWindow* page) { return page && dynamic_cast<wxHtmlWindow*>(page) != nullptr; }

bool ZentrabixFrame::CurrentPageIsEditor() const {
    if (!m_editorNotebook) return false;
    const int sel = m_editorNotebook->GetSelection();
    return sel != wxNOT_FOUND && IsEditorPage(m_editorNotebook->GetPage(sel));
}
