// The main window: navigator (left), messages area (bottom), editor area
// (centre), menus, tool bar and status bar.  Tools reach it only through the
// ToolHost it passes them.  Construction and shutdown follow a fixed order;
// see mainframe.cpp.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include "zentrabix/editor/editorhost.h"
#include "toolhost/toolhost.h"

class wxFileName;
class wxHtmlWindow;
class wxHtmlLinkEvent;
class wxStyledTextCtrl;
class Edit;
class IosimTavroDatapath;
class TavroDatapathInstruction;
class tavroProcessor;
class ux64Terminal;
class kx2Monitor;
class FileTreeCntrl;
class DirectoryTreeCtrl;
class TaskTreeCntrl;
class MessageControl;

// Globals of the shell.
extern wxString StartDirectory;  // directory of the running executable
extern int sysBorderX;           // 4 x border width, at least 0
extern int sysBorderY;           // 4 x border height, at least 0
extern int sysCaptionY;          // caption height, at least 0
extern int sysMenuY;             // menu-bar height, at least 0

class ZentrabixFrame;
extern ZentrabixFrame* zentrabix_frame_handle;

// The one main window; valid from the start of its constructor until it is
// destroyed, null after.
ZentrabixFrame* GetFrame();

class ZentrabixFrame : public wxFrame, public EditorHost, public ToolHost {
public:
    ZentrabixFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~ZentrabixFrame() override;

    // The main window's parts and what the tools share of it (the text font).
    wxAuiNotebook* m_editorNotebook;
    wxNotebook* m_outputNotebook;
    FileTreeCntrl* m_fileTree;
    DirectoryTreeCtrl* m_dirTree;
    TaskTreeCntrl* m_taskTree;
    wxFont m_textFont;
    ux64Terminal* m_terminal;
    kx2Monitor* m_kx2Monitor;
    wxAuiManager m_mgr;
    wxHtmlWindow* m_startPage;
    MessageControl* m_messageControl;
    wxMenu* m_fileMenu;
    wxMenu* m_editMenu;
    wxMenu* m_viewMenu;
    wxAuiToolBar* m_toolBar;

    // The start page's text.
    static wxString GetIntroText();

    // Tool openers.
    void OpenTavro();
    void OpenTavroDatapath();
    void OpenInstructionbuilder();
    void ProcessMenuCommand(int id);

    // The one-instance tool windows, null while closed (the datapath window
    // is DatapathWindow()).
    tavroProcessor* ComputerWindow() const { return m_computerWindow; }
    TavroDatapathInstruction* InstructionBuilder() const { return m_instructionBuilder; }
    bool IsToolOpen(ToolWindow tool) const;
    // How OpenFileInTool hands a file to a tool window.
    enum class ToolLoad {
        IfOpen,          // only to an open window, which stays where it is
        IfOpenAndRaise,  // only to an open window, which is raised after
        OpenFirst,       // the window is opened (or raised) first, and raised after
    };
    // Loads a file into the computer, the datapath window or the instruction
    // builder through its LoadNamedFile, which reports a file it cannot read.
    // A window that closed during the load is not raised.
    void OpenFileInTool(ToolWindow tool, const wxString& path, ToolLoad how);

    // What every editor page asks of its window.
    const wxFont& EditorFont() const override { return m_textFont; }
    void ShowStatus(const wxString& text) override { SetStatusText(text, 0); }
    bool IsAnotherPagesFile(const Edit& page, const wxString& path) const override;
    void BackupKeptAside(const wxString& backup, const wxString& kept) override;
    void BackupWrittenBeside(const wxString& notUsed, const wxString& copy) override;
    void NoBackupCopy(const wxString& source) override;

    // What every tool asks of the shell.
    wxWindow* HostWindow() override { return this; }
    const wxFont& TextFont() const override { return m_textFont; }
    void ToolClosed(ToolWindow which) override;
    wxWindow* DatapathWindow() override;
    BoardLink* BoardConnection() override;
    wxString WorkingDirectory() const override;
    void RefreshFileList() override { RefreshTrees(); }

    // Editor pages.  Paths name the same file when their absolute, normalised
    // forms are equal, compared as the platform compares file names.
    void OpenNamedFile(wxString path);
    bool IsEditorFile(wxFileName* name);
    Edit* GetEditFromTab();

    // Assembler runs: every page of the source is saved, then mornasm runs
    // on it in its folder (ExecuteTool) and the Output shows what it wrote.
    void AssembleNamedFile(const wxString& path);

    // The tool table's handlers, which the table names (tooltable.cpp).
    void OnTransistorNmos(wxCommandEvent& event);
    void OnTransistorCmosGates(wxCommandEvent& event);
    void OnTransistorCmosTransmission(wxCommandEvent& event);
    void OnCombinatoricElementary(wxCommandEvent& event);
    void OnCombinatoricXorGates(wxCommandEvent& event);
    void OnCombinatoricExcessconverter(wxCommandEvent& event);
    void OnCombinatoricFulladder(wxCommandEvent& event);
    void OnCombinatoric8bitalu(wxCommandEvent& event);
    void OnDatapathWithRegisters(wxCommandEvent& event);
    void OnDatapathWithALU(wxCommandEvent& event);
    void OnDatapathWithALUandMemory(wxCommandEvent& event);
    void OnDatapathWithFlagsALUandMemory(wxCommandEvent& event);
    void OnTavroToolbox(wxCommandEvent& event);
    void OnKx2Monitor(wxCommandEvent& event);
    void OnTavroDatapath(wxCommandEvent& event);
    void OnInstructionbuilder(wxCommandEvent& event);
    void OnTavro(wxCommandEvent& event);
    void OnComputerMonitor(wxCommandEvent& event);
    void OnIosetup(wxCommandEvent& event);

private:
    // Construction pieces (called from the constructor only; CreateStartpage
    // also from View > Start Page).
    wxWindow* CreateNavigatorNotebook();
    wxWindow* CreateOutputNotebook();
    wxWindow* CreateNotebook();
    void CreateMenues(wxWindow* parent);
    void CreateToolbars(wxWindow* parent);
    void CreateStartpage();
    static wxString GetAboutText();

    // The open computer window's monitor; nothing while it is closed.
    void OpenComputerMonitor();
    void OnTavroClose();

    // The close work for the current page; false when the page must stay:
    // the user cancelled, or its save did not happen.
    bool FileClose();
    void CloseAllTabs();

    // Runs a program.  It gets its arguments as a list; `display` is the
    // command as the status bar shows it.  Returns the exit status, -1 when
    // the program could not be started.
    int ExecuteTool(const wxArrayString& argv, const wxString& display);
    void ShowOutput(const wxArrayString& lines);

    // Command handlers.
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileClose(wxCommandEvent& event);
    void OnFileCloseAll(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveas(wxCommandEvent& event);
    void OnFileSaveAll(wxCommandEvent& event);
    void OnFilePrintsetup(wxCommandEvent& event);
    void OnFilePrint(wxCommandEvent& event);
    void OnFileExit(wxCommandEvent& event);
    void OnUpdateFilemenuUI(wxUpdateUIEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnUpdateEditmenuUI(wxUpdateUIEvent& event);
    void OnBuildAssemble(wxCommandEvent& event);

    void OnViewStartpage(wxCommandEvent& event);
    void OnViewNavigator(wxCommandEvent& event);
    void OnViewMessages(wxCommandEvent& event);
    void OnUpdateViewmenuUI(wxUpdateUIEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);

    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnAllowNotebookDnD(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);
    void OnMixedNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnNotebookChange(wxBookCtrlEvent& event);
    void OnMessageClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);

    // Runs the whole shutdown order once: tool windows, editor pages, devices.
    // Every close path calls it; later calls do nothing.
    void Shutdown();
    // Before a quit that can be refused: the instruction builder's question,
    // the question of every editor page with unsaved changes and a close
    // request to every other page, each of which may cancel the quit
    // (false).  Nothing is closed here; a Yes saves at once.
    bool AgreeToQuit();

    // Page kinds of the editor area, by a class test on the page.
    static bool IsEditorPage(wxWindow* page);
    static bool IsStartPage(wxWindow* page);

    // Every row of the tool table binds its handler to its command.
    void BindToolCommands();
    // The hooks of the layers below, installed by the constructor and
    // removed by the destructor.
    void InstallHooks();
    void RemoveHooks();
    // Asks a page that is not an editor page to close, as a close request it
    // may refuse (canVeto) or not; false when it refused.  The page is not
    // removed here.
    static bool PageAgreesToClose(wxWindow* page, bool canVeto);

    // One flag for the File menu, the Edit menu and the tool bar.
    bool CurrentPageIsEditor() const;
    // Appends a page to the editor area as the last tab, under the tab title
    // of its command's row, and selects it.
    void AddToolPage(wxWindow* page, int commandId);

    // How a close that can be refused went for one page: the page goes; it
    // stays because its save did not happen; the user cancelled the close.
    enum class PageClose { Closed, Kept, Cancelled };
    // The close work for one page: the question (with Cancel), the save,
    // the backup copy.  Unless Closed, the page and its backup stay.
    PageClose ClosePageWork(wxWindow* page);
    // The quit's question for one editor page; false cancels the quit.  A No
    // is remembered in `dropped` for the shutdown that follows.
    bool AgreesToQuit(Edit* edit, std::vector<Edit*>* dropped);
    // The close work at shutdown, which cannot be refused: the question
    // (Yes/No) unless AgreeToQuit asked it, the save, and the backup copy,
    // which stays with the text whenever the text was not saved.
    void CloseForced(Edit* edit);

    enum class PageSave { Saved, Declined, Failed };
    // Writes a page over its file, first asking when its file is one whose
    // text the page never held or one another program changed since; any
    // answer but Yes writes nothing (Declined).  A page whose file could not
    // be read and that has no edit writes nothing and counts as saved.
    PageSave WritePage(Edit* edit);
    // WritePage, and says so when the write fails.
    PageSave SavePage(Edit* edit);
    // Asks the reload question for a page whose file changed on disk.
    void CheckOutsideChange(Edit* edit);
    void RefreshTrees();

    // The one-instance tool windows; only the window sets them.
    IosimTavroDatapath* m_datapathWindow = nullptr;
    TavroDatapathInstruction* m_instructionBuilder = nullptr;
    tavroProcessor* m_computerWindow = nullptr;
    int m_dialect = 1;  // the instruction-set dialect

    bool m_shutdownDone = false;
    // AgreeToQuit agreed: the shutdown asks those questions no more.
    bool m_quitAgreed = false;
    // The editor pages whose changes the user chose to drop in AgreeToQuit.
    std::vector<Edit*> m_dropAgreed;
    // Set while the window itself opens or removes pages: a page that becomes
    // current on the way was not chosen by the user and is not checked.
    bool m_quietPageChange = false;
    // The last page the reload question was considered for.
    Edit* m_outsideChecked = nullptr;

    wxDECLARE_EVENT_TABLE();
};
