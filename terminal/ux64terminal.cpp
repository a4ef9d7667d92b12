#include "terminal/ux64terminal.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <algorithm>

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "appface/embeddedpicture.h"
#include "appface/nativepath.h"
#include "terminal/core/serialport.h"
#include "embedded/terminal_png.h"

namespace {

const wxColour kConnectedBackground(0, 255, 255);
const wxColour kReadOnlyCombo(192, 192, 192);

// The port box's width where the bar has room, and the narrowest it gets
// beside its label.
constexpr int kPortBoxWidth = 300;
constexpr int kPortBoxNarrowest = 140;
// Between the label's text and the box.
constexpr int kPortLabelGap = 6;

// GTK greys the arrow of an empty list and then never reports the drop-down
// that would fill it.  The list stays empty until the first drop-down (no
// device is opened before the user asks), so the arrow is kept active; the
// build has no GTK headers, so the one call is looked up at run time.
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

// GTK sizes the list once, as it opens, and reports the drop-down only
// then: entries added on that report stay out of sight (an empty list shows
// as a sliver).  So `probe` runs before GTK opens the list: on a press of the
// first button on the arrow, and on the combo box's "popup" signal, which
// its key binding (Alt+Down) emits.  These calls too are looked up at run
// time.
void BeforeListOpens(wxComboBox* combo, std::function<void()> probe) {
#ifdef __WXGTK__
    using Callback = void (*)(void* widget, void* data);
    using ForAll = void (*)(void* container, Callback each, void* data);
    using GetType = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using EventHandler = int (*)(void* widget, void* event, void* data);
    using SignalHandler = void (*)(void* widget, void* data);
    using Notify = void (*)(void* data, void* closure);
    using Connect =
        unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data, Notify destroy, int flags);
    using GetButton = int (*)(const void* event, unsigned* button);
    static const auto forAll = reinterpret_cast<ForAll>(dlsym(RTLD_DEFAULT, "gtk_container_forall"));
    static const auto containerType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
    static const auto toggleType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_toggle_button_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    static const auto getButton = reinterpret_cast<GetButton>(dlsym(RTLD_DEFAULT, "gdk_event_get_button"));
    if (!connect || !combo->GetHandle()) return;
    const Notify release = [](void* data, void*) { delete static_cast<std::function<void()>*>(data); };
    connect(combo->GetHandle(), "popup", reinterpret_cast<void (*)()>(static_cast<SignalHandler>([](void*, void* data) {
                (*static_cast<std::function<void()>*>(data))();
            })),
            new std::function<void()>(probe), release, 0);
    if (!forAll || !containerType || !toggleType || !isA || !getButton) return;
    // The arrow is the combo box's one toggle button, inside its internal box.
    struct Search {
        static void in(void* widget, void* found) {
            if (isA(widget, toggleType()))
                *static_cast<void**>(found) = widget;
            else if (isA(widget, containerType()))
                forAll(widget, &Search::in, found);
        }
    };
    void* arrow = nullptr;
    forAll(combo->GetHandle(), &Search::in, &arrow);
    if (!arrow) return;
    // "event" comes before the press's own signal, on which GTK opens the list.
    const int kButtonPress = 4;  // GDK_BUTTON_PRESS
    connect(arrow, "event", reinterpret_cast<void (*)()>(static_cast<EventHandler>([](void*, void* event, void* data) {
                unsigned button = 0;
                if (*static_cast<const int*>(event) == kButtonPress && getButton(event, &button) && button == 1)
                    (*static_cast<std::function<void()>*>(data))();
                return 0;  // the press goes on to open the list
            })),
            new std::function<void()>(std::move(probe)), release, 0);
#else
    (void)combo;
    (void)probe;
#endif
}

}  // namespace

ux64Terminal::ux64Terminal(wxWindow* parent, ToolHost* host, const wxPoint& pos, const wxSize& size,
                           std::function<std::vector<std::string>()> portCandidates)
    : wxWindow(parent, wxID_ANY, pos, size),
      m_host(host),
      m_portCandidates(portCandidates ? std::move(portCandidates) : SerialPortCandidates) {
    m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_HORZ_TEXT | wxTB_FLAT | wxTB_NODIVIDER);
    m_toolbar->SetToolBitmapSize(wxSize(16, 16));
    m_portCombo = new wxComboBox(m_toolbar, XRCID("ulvexterminal_select_port"), wxEmptyString, wxDefaultPosition,
                                 wxSize(140, -1), 0, nullptr, wxTE_PROCESS_ENTER);
    m_toolbar->AddTool(XRCID("ulvexterminal_connect"), "Connect",
                       EmbeddedPicture(terminal_connect_png, terminal_connect_png_size),
                       "Connect to target via serial port");
    m_toolbar->AddTool(XRCID("ulvexterminal_disconnect"), "Disconnect",
                       EmbeddedPicture(terminal_disconnect_png, terminal_disconnect_png_size),
                       "Disconnect serial port");
    // GTK tool bars show no control's label: it stands beside the box as a
    // control of its own.
    m_portLabel = new wxStaticText(m_toolbar, wxID_ANY, "Serial port");
    // The bar puts its items edge to edge: the text keeps clear of the box.
    m_portLabel->SetMinSize(m_portLabel->GetBestSize() + wxSize(kPortLabelGap, 0));
    m_portLabel->SetSize(m_portLabel->GetMinSize());
    m_toolbar->AddControl(m_portLabel);
    m_toolbar->AddControl(m_portCombo, "Serial port");
    m_portCombo->SetToolTip("Serial port");
    m_portCombo->SetEditable(true);
    KeepArrowActive(m_portCombo);
    BeforeListOpens(m_portCombo, [this] { probeBeforeDropDown(); });
    m_portCombo->SetMinSize(wxSize(kPortBoxWidth, -1));
    m_portCombo->SetSize(wxSize(kPortBoxWidth, -1));  // the bar sizes its controls when it is realised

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
    // After the layout this size change is part of: a box that moves while
    // the bar is laid out is not painted at its new place.
    CallAfter([this] { fitPortBox(GetClientSize().x); });
    // GTK complains about a text view squeezed to nothing before the first
    // real layout.
    if (client.y > bar && client.x > 0) m_console->SetSize(0, bar, client.x, client.y - bar);
}

// A GTK tool bar leaves out a control that does not fit whole, which would
// leave the label without its box: the box narrows first, and only where
// even the narrowest box does not fit beside it does the label give way.
void ux64Terminal::fitPortBox(int width) {
    const int box = m_portCombo->GetMinSize().x;
    const int label = m_portLabel->GetMinSize().x;
    const bool labelled = m_portLabel->IsShown();
    m_toolbar->InvalidateBestSize();
    // The bar without the box and its label.
    const int rest = m_toolbar->GetBestSize().x - box - (labelled ? label : 0);
    const bool keepLabel = rest + label + kPortBoxNarrowest <= width;
    const int fitted = std::max(kPortBoxNarrowest, std::min(kPortBoxWidth, width - rest - (keepLabel ? label : 0)));
    if (fitted != box) {
        m_portCombo->SetMinSize(wxSize(fitted, -1));
        m_portCombo->SetSize(wxSize(fitted, -1));
    }
    if (keepLabel != labelled) m_portLabel->Show(keepLabel);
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
        wxMessageBox("Cannot open serial port, check device availability and permissions.", "Message", wxOK | wxCENTRE,
                     this);
        wxMessageBox(reason, "Cannot open port, system message is:", wxOK | wxCENTRE, this);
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
    // The port list is not probed here: probing opens every device, and
    // opening a USB serial line raises DTR, which resets many boards.
}

void ux64Terminal::connectionLost(const wxString& reason) {
    disconnect();
    // Above this page's window, whichever window the student is in when the
    // poll finds the line gone.
    wxMessageBox(wxString("Connection to target lost, serial port closed.") + "\n" + reason, "Message", wxOK | wxCENTRE,
                 this);
}

// The ports are probed only here and just before the list opens (a press on
// the arrow, the list's key): only the user's drop-down may open the devices.
void ux64Terminal::OnComboDropdown(wxCommandEvent&) {
    // Probed already, just before the list opened.
    if (m_probedForDropDown) return;
    fillPortList();
}

void ux64Terminal::probeBeforeDropDown() {
    // A press on the arrow may open the list through the "popup" signal too.
    if (m_probedForDropDown) return;
    fillPortList();
    // The drop-down the press or key brings, if any, comes before anything
    // queued now.
    m_probedForDropDown = true;
    CallAfter([this] { m_probedForDropDown = false; });
}

void ux64Terminal::fillPortList() {
    wxArrayString ports;
    for (const std::string& name : ListSerialPorts(m_portCandidates())) ports.Add(PathFromNativeBytes(name));
    // An open list that is rebuilt loses its highlighted entry.
    if (ports == m_portCombo->GetStrings()) return;
    // What was typed stays.
    const wxString typed = m_portCombo->GetValue();
    m_portCombo->Set(ports);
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
    wxFileDialog dialog(this, _("Load file"), last ? last->GetPath() : wxGetCwd(),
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
