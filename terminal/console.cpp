/*
 * Implements the Console page: a text control that owns the serial port, sends each typed key as
 * one board byte and shows what a 100 ms Ticker poll decodes from the port. The same object serves
 * as BoardLink for board commands, which stop and restart the ticker around replies. It is also
 * the decoder's ConsoleSink, appending text or removing the last character. A hang-up or repeated
 * read failures report the lost connection to the parent terminal.
 */
#include "terminal/console.h"

#include <cstdio>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "appface/nativepath.h"
#include "hwqlib/file/readfile.h"
#include "terminal/core/download.h"
#include "terminal/core/keymap.h"
#include "terminal/core/serialport.h"
#include "terminal/ux64terminal.h"

void Ticker::Notify() { m_console->OnRefresh(); }

wxBEGIN_EVENT_TABLE(Console, wxTextCtrl)
    EVT_CHAR(Console::OnChar)
    EVT_KEY_DOWN(Console::OnKeyDown)
    EVT_KEY_UP(Console::OnKeyUp)
wxEND_EVENT_TABLE()

Console::Console(ux64Terminal* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxTextCtrl(parent, id, value, pos, size, style | wxWANTS_CHARS),
      m_parentTerminal(parent),
      m_ticker(new Ticker(this)) {
    SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_MODERN).FaceName("COURIER")));
    m_port = new SerialPort;
    Bind(wxEVT_LEFT_DCLICK, &Console::OnConsoleDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &Console::OnConsoleRightClick, this);
}

// Stops the ticker first so no poll runs against a port that is being closed and deleted; the port
// is closed only while connected.
Console::~Console() {
    m_ticker->Stop();
    delete m_ticker;
    if (m_connected) m_port->CloseDevice();
    delete m_lastFile;
    delete m_port;
}

void Console::OnRefresh() {
    if (!m_connected) return;
    // Any non-negative result resets the failed-poll count; one poll reads at most kPollLimit
    // bytes.
    if (receiveWaiting(*m_port, m_decoder, *this, kPollLimit) >= 0) {
        m_readErrors = 0;
        return;
    }
    // A lost device ends the connection at once; other read errors end it only on the third
    // failure in a row, and a good poll between two errors resets the count to 0.
    if (m_port->LostDevice() || ++m_readErrors >= 3) m_parentTerminal->connectionLost(m_port->ErrorText());
}

void Console::OnChar(wxKeyEvent& event) {
    // Never passed on: a typed key shows only when the board echoes it.
    if (!m_connected) return;
    int code = event.GetKeyCode();
    // The keypad's Enter is sent like Return.
    if (code == WXK_NUMPAD_ENTER) code = WXK_RETURN;
    const int byte = boardByteForKey(code, event.ControlDown());
    // Keys with no board byte are dropped; the event is never skipped, so the control never
    // inserts the character itself.
    if (byte < 0) return;
    SetInsertionPointEnd();
    const char c = static_cast<char>(byte);
    // A failed write ends the connection only when the device is lost; other write errors are
    // ignored.
    if (m_port->Write(&c, 1) < 0 && m_port->LostDevice()) m_parentTerminal->connectionLost(m_port->ErrorText());
}

void Console::OnKeyDown(wxKeyEvent& event) { event.Skip(); }
void Console::OnKeyUp(wxKeyEvent& event) { event.Skip(); }

// A double click acts like the Reload menu command, passed to the terminal with that command's id.
void Console::OnConsoleDoubleClick(wxMouseEvent&) {
    wxCommandEvent reload(wxEVT_MENU, XRCID("ulvexterminal_reload"));
    m_parentTerminal->OnTerminalReload(reload);
}

wxMenu* Console::BuildPopupMenu() const {
    auto* menu = new wxMenu;
    if (m_connected) {
        // Reload is offered only once a file has been chosen with Load.
        if (m_lastFile) menu->Append(XRCID("ulvexterminal_reload"), _("Reload"));
        menu->Append(XRCID("ulvexterminal_load"), _("Load"));
        menu->AppendSeparator();
        menu->Append(XRCID("ulvexterminal_disconnect"), _("Disconnect"));
    } else {
        menu->Append(XRCID("ulvexterminal_connect"), _("Connect"));
    }
    return menu;
}

void Console::OnConsoleRightClick(wxMouseEvent&) {
    // Not passed on, so the text control's own menu never shows.
    wxMenu* menu = BuildPopupMenu();
    PopupMenu(menu);
    // PopupMenu returns only after the menu has closed, so the menu can be deleted here.
    delete menu;
}

void Console::load(const wxString& path) {
    if (!m_connected) return;
    std::string text;
    // A file that is not regular, is larger than kDownloadFileLimit or cannot be read is skipped
    // without a message.
    if (ReadRegularFile(NativePathBytes(path), kDownloadFileLimit, &text) != ReadStatus::Ok) return;
    if (downloadMemorySource(text, *this)) return;
    // When the download fails, a lost device ends the connection; any other failure is shown in a
    // message box with the port's error text.
    if (m_port->LostDevice()) {
        m_parentTerminal->connectionLost(m_port->ErrorText());
    } else {
        wxMessageBox(wxString("Download to target stopped, the board does not take data.") + "\n" +
                         wxString(m_port->ErrorText()),
                     "Message", wxOK | wxCENTRE, this);
    }
}

void Console::SetConsoleBackground(const wxColour& colour) {
    SetBackgroundColour(colour);
    // GTK's text control would give the text appended from now on this
    // background as its own, and that would outlast the next change.
    SetDefaultStyle(wxTextAttr());
    Refresh();
}

// Null unless the console is connected and the port is really open, so board commands find no port
// after a disconnect.
SerialPort* Console::OpenPort() { return m_connected && m_port->IsOpen() ? m_port : nullptr; }

// Waiting bytes go through the poll's own decoder, so its state carries on between the two paths.
void Console::ShowReceived(const char* data, size_t n) { m_decoder.Feed(data, n, *this); }

void Console::PauseReceive() { m_ticker->Stop(); }

void Console::ResumeReceive() {
    // Restarts only while connected, so a command that ends after a disconnect does not revive the
    // poll.
    if (m_connected) m_ticker->Start(100, wxTIMER_CONTINUOUS);
}

void Console::Wait(int ms) { wxMilliSleep(ms); }

void Console::Append(const std::string& utf8) { AppendText(wxString::FromUTF8(utf8.data(), utf8.size())); }

// Removes the last character; an empty control is left as it is.
void Console::RemoveLast() {
    const long end = GetLastPosition();
    if (end > 0) Remove(end - 1, end);
}
