#include "terminal/ux64terminal.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "appface/nativepath.h"
#include "terminal/serialport.h"
#include "embedded/terminal_png.h"

namespace {

const wxColour kConnectedBackground(0, 255, 255);
const wxColour kReadOnlyCombo(192, 192, 192);

wxBitmap picture(const unsigned char* data, size_t size) {
    wxMemoryInputStream in(data, size);
    return wxBitmap(wxImage(in, wxBITMAP_TYPE_PNG));
}

// GTK greys the arrow of an empty list and then never reports the drop-down
// that would fill it: a board plugged in after a start without ports could
// never be picked.  The arrow is kept active; the build has no GTK headers,
// so the one call is looked up at run time.
void KeepArrowActive(wxComboBox* combo) {
#ifdef __WXGTK__
    using SetSensitivity = void (*)(void*, int);
    static const auto set =
        reinterpret_cast<SetSensitivity>(dlsym(RTLD_DEFAULT, "gtk_combo_box_set_button_sensitivity"));
    const int kSensitivityOn = 1;  // GTK_SENSITIVITY_ON
    if (set && combo->GetHandle()) set(combo->GetHandle(), kSensitivityOn);
#else
    (void)combo;
#endif
}

}  // namespace

ux64Terminal::ux64Terminal(wxWindow* parent, ToolHost* host, const wxPoint& pos, const wxSize& size,
                           std::function<std::vector<std::string>()> portCandidates)
    : wxWindow(parent, wxID_ANY, pos, size),
      m_host(host),
      m_portCandidates(portCandidates ? std::move(portCandidates) : SerialPortCandidates) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_HORZ_TEXT | wxTB_FLAT | wxTB_NODIVIDER);
    m_toolbar->SetToolBitmapSize(wxSize(16, 16));
    m_portCombo = new wxComboBox(m_toolbar, XRCID("ulvexterminal_select_port"), wxEmptyString, wxDefaultPosition,
                                 wxSize(140, -1), 0, nullptr, wxTE_PROCESS_ENTER);
    m_toolbar->AddTool(XRCID("ulvexterminal_connect"), "Connect",
                       picture(terminal_connect_png, terminal_connect_png_size), "Connect to target via serial port");
    m_toolbar->AddTool(XRCID("ulvexterminal_disconnect"), "Disconnect",
                       picture(terminal_disconnect_png, terminal_disconnect_png_size), "Disconnect serial port");
    m_toolbar->AddControl(m_portCombo, "Serial port");
    m_portCombo->SetToolTip("Serial port");  // GTK tool bars show no control labels
    m_portCombo->SetEditable(true);
    KeepArrowActive(m_portCombo);
    m_portCombo->SetMinSize(wxSize(300, -1));
    m_portCombo->SetSize(wxSize(300, -1));  // the bar sizes its controls when it is realised

    // Tool clicks and the console's pop-up items arrive here as menu commands.
    Bind(wxEVT_MENU, &ux64Terminal::OnTerminalConnect, this, XRCID("ulvexterminal_connect"));
    Bind(wxEVT_MENU, &ux64Terminal::OnTerminalDisconnect, this, XRCID("ulvexterminal_disconnect"));
    Bind(wxEVT_MENU, &ux64Terminal::OnTerminalLoad, this, XRCID("ulvexterminal_load"));
    Bind(wxEVT_MENU, &ux64Terminal::OnTerminalReload, this, XRCID("ulvexterminal_reload"));
    m_portCombo->Bind(wxEVT_COMBOBOX_DROPDOWN, &ux64Terminal::OnComboDropdown, this);
    m_portCombo->Bind(wxEVT_COMBOBOX_CLOSEUP, &ux64Terminal::OnComboCloseup, this);
    m_portCombo->Bind(wxEVT_TEXT_ENTER, &ux64Terminal::OnTextEnter, this);
    Bind(wxEVT_SIZE, &ux64Terminal::OnSize, this);

    m_toolbar->Realize();
    m_console =
        new Console(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_PROCESS_TAB);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolbar, 0, wxEXPAND);
    sizer->Add(m_console, 0, wxEXPAND);
    SetSizer(sizer);
    disconnect();
}

void ux64Terminal::OnSize(wxSizeEvent&) {
    const wxSize client = GetClientSize();
    // The bar's own size is not settled before its first layout.
    const int bar = m_toolbar->GetBestSize().y;
    m_toolbar->SetSize(0, 0, client.x, bar);
    // GTK complains about a text view squeezed to nothing before the first
    // real layout.
    if (client.y > bar && client.x > 0) m_console->SetSize(0, bar, client.x, client.y - bar);
}

int ux64Terminal::connect() {
    if (m_console->m_connected) {
        m_console->m_port->CloseDevice();
        m_console->m_connected = 0;
    }
    m_portName = m_portCombo->GetValue();
    if (m_console->m_port->Open(NativePathBytes(m_portName).c_str(), 115200, "8N1", 0) < 0) {
        // Also after a failed reconnect: nothing may look connected.
        const wxString reason(m_console->m_port->ErrorText());
        disconnect();
        wxMessageBox("Cannot open serial port, check device availability and permissions.", "Message");
        wxMessageBox(reason, "Cannot open port, system message is:");
        return 0;
    }
    m_console->m_connected = 1;
    m_console->m_readErrors = 0;
    m_console->m_decoder.Reset();
    m_portCombo->SetEditable(false);
    m_portCombo->SetBackgroundColour(kReadOnlyCombo);
    m_console->SetConsoleBackground(kConnectedBackground);
    m_toolbar->EnableTool(XRCID("ulvexterminal_disconnect"), true);
    m_toolbar->EnableTool(XRCID("ulvexterminal_connect"), false);
    m_console->m_ticker->Start(100, wxTIMER_CONTINUOUS);
    m_toolbar->Refresh();
    return 1;
}

void ux64Terminal::disconnect() {
    m_console->m_ticker->Stop();
    if (m_console->m_connected) {
        m_console->m_port->CloseDevice();
        m_console->m_connected = 0;
    }
    m_portCombo->SetEditable(true);
    m_portCombo->SetBackgroundColour(*wxWHITE);
    m_console->SetConsoleBackground(*wxWHITE);
    m_toolbar->EnableTool(XRCID("ulvexterminal_disconnect"), false);
    m_toolbar->EnableTool(XRCID("ulvexterminal_connect"), true);
    m_toolbar->Refresh();
    // GTK greys the arrow of an empty list and then never reports a
    // drop-down, so the list must hold the ports before anyone opens it.
    fillPortList();
}

void ux64Terminal::connectionLost(const wxString& reason) {
    disconnect();
    wxMessageBox(wxString("Connection to target lost, serial port closed.") + "\n" + reason, "Message");
}

void ux64Terminal::OnComboDropdown(wxCommandEvent&) { fillPortList(); }

void ux64Terminal::fillPortList() {
    // The list is made again every time; what was typed stays.
    const wxString typed = m_portCombo->GetValue();
    m_portCombo->Clear();
    for (const std::string& name : ListSerialPorts(m_portCandidates())) m_portCombo->Append(wxString(name));
    m_portCombo->ChangeValue(typed);
}

void ux64Terminal::OnComboCloseup(wxCommandEvent&) {
    const int chosen = m_portCombo->GetSelection();
    if (chosen != wxNOT_FOUND) m_portName = m_portCombo->GetString(chosen);
}

void ux64Terminal::OnTextEnter(wxCommandEvent&) {
    m_portName = m_portCombo->GetValue();
    connect();
}

void ux64Terminal::OnTerminalConnect(wxCommandEvent&) { connect(); }

void ux64Terminal::OnTerminalDisconnect(wxCommandEvent&) { disconnect(); }

void ux64Terminal::OnTerminalLoad(wxCommandEvent&) {
    const wxFileName* last = m_console->m_lastFile;
    wxFileDialog dialog(last ? nullptr : this, _("Load file"), last ? last->GetPath() : wxGetCwd(),
                        last ? last->GetFullName() : wxString(), _("Memory source (*.qmem)|*.qmem"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK) return;
    auto* chosen = new wxFileName(dialog.GetPath());
    chosen->Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxSetWorkingDirectory(chosen->GetPath());
    delete m_console->m_lastFile;
    m_console->m_lastFile = chosen;
    m_console->load(chosen->GetFullPath());
}

void ux64Terminal::OnTerminalReload(wxCommandEvent&) {
    if (m_console->m_lastFile) m_console->load(m_console->m_lastFile->GetFullPath());
}
