/*
 * Builds the datapath frame's menus and canvas and drives the machine record `tavrodp` through
 * resets and memory loads. The constructor clears `tavrodp.type`, resets the machine and paints.
 * The Control store check item flips `m_controlEnabled`, copies its bit 0 into the type, resets
 * again and repaints. Load picks a ".qmem" file, moves the working directory to the file's folder
 * and hands the file to LoadNamedFile. Closing sets the closing flag, tells the host and destroys
 * the frame without a veto.
 */
#include "microarch/datapathwindow.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "appface/actingwindow.h"
#include "appface/appicon.h"
#include "appface/nativepath.h"
#include "microarch/datapathcanvas.h"
#include "microarch/microarchids.h"
#include "sim/programloader.h"
#include "sim/tavro.h"
#include "toolhost/toolhost.h"

// Update-UI events for every id reach OnUpdateMenu, which checks only the control item and skips
// the rest so that other handlers still see them.
wxBEGIN_EVENT_TABLE(IosimTavroDatapath, wxFrame)
    EVT_MENU(ID_DATAPATH_LOAD, IosimTavroDatapath::OnLoad)
    EVT_MENU(ID_DATAPATH_CONTROL, IosimTavroDatapath::OnChangeControl)
    EVT_UPDATE_UI(wxID_ANY, IosimTavroDatapath::OnUpdateMenu)
    EVT_CLOSE(IosimTavroDatapath::OnClose)
wxEND_EVENT_TABLE()

namespace {

// Not stay-on-top: a window without a parent that stays above every window
// would also stay above the main window's dialogs.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;

}  // namespace

IosimTavroDatapath::IosimTavroDatapath(ToolHost* host, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "TAVRO Datapath", pos, size, kFrameStyle), m_host(host) {
    SetIcons(ApplicationIcons());

    auto* file = new wxMenu;
    file->Append(ID_DATAPATH_LOAD, _("Load"), _("Load primary memory"));
    m_controlMenu = new wxMenu;
    m_controlMenu->AppendCheckItem(ID_DATAPATH_CONTROL, _("TAVRO Control enabled"));
    auto* bar = new wxMenuBar;
    bar->Append(file, _("File"));
    bar->Append(m_controlMenu, _("Control store"));
    SetMenuBar(bar);

    m_canvas = new IosimTavroDatapathCanvas(this);
    SetClientSize(IosimTavroDatapathCanvas::kWidth, IosimTavroDatapathCanvas::kHeight);

    // A new window starts with the instruction builder's control store.
    m_controlEnabled = 0;
    // The whole type byte is cleared here, so bit 0 agrees with `m_controlEnabled` being 0.
    tavrodp.type = 0;
    {
        // Not shown yet: what the reset asks comes up above the window that
        // opened this one.
        ActingWindow acting(host ? host->HostWindow() : nullptr);
        doTavroReset(&tavrodp);
    }
    RefreshPicture();
}

IosimTavroDatapath::~IosimTavroDatapath() = default;

void IosimTavroDatapath::RefreshPicture() { m_canvas->Refresh(false); }

void IosimTavroDatapath::OnChangeControl(wxCommandEvent&) {
    m_controlEnabled ^= 1;
    // Only bit 0 is replaced and the other bits are kept: type 0x06 with `m_controlEnabled` 1
    // becomes 0x07, and turning it off again gives back 0x06.
    tavrodp.type = static_cast<char>((tavrodp.type & ~1) | (m_controlEnabled & 1));
    {
        // The window is on screen by now, so the reset's questions come up above this frame rather
        // than the host's window.
        ActingWindow acting(this);
        doTavroReset(&tavrodp);
    }
    RefreshPicture();
}

void IosimTavroDatapath::OnUpdateMenu(wxUpdateUIEvent& event) {
    if (event.GetId() == ID_DATAPATH_CONTROL)
        event.Check((m_controlEnabled & 1) != 0);
    else
        event.Skip();
}

void IosimTavroDatapath::OnClose(wxCloseEvent&) {
    // Set before the host is told, so IsClosing already reads true while ToolClosed runs.
    m_closing = true;
    if (m_host) m_host->ToolClosed(ToolWindow::Datapath);
    // No veto is possible: every close request ends in Destroy.
    Destroy();
}

void IosimTavroDatapath::OnLoad(wxCommandEvent&) {
    wxFileDialog dialog(this, _("Load memory from file"), wxGetCwd(), wxEmptyString, "Memory source (*.qmem)|*.qmem",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    wxFileName name(dialog.GetPath());
    // Made absolute and freed of dots so that the folder becomes the working directory, where the
    // next Load dialog opens.
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxSetWorkingDirectory(name.GetPath());
    LoadNamedFile(name);
}

void IosimTavroDatapath::LoadNamedFile(wxFileName file) {
    // The path goes down as native bytes; any status other than Ok is shown with loadMessage's
    // text above this window.
    const LoadStatus status = loadMemorySourceFile(NativePathBytes(file.GetFullPath()), &tavrodp);
    if (status != LoadStatus::Ok) wxMessageBox(loadMessage(status), kLoadCaption, wxOK | wxCENTRE, this);
    // The picture is repainted whatever the status.
    RefreshPicture();
}
