// Console: the text of the Console page, and the owner of the one serial
// connection to the target board.
//
// While connected, every typed key goes to the board as one byte and is not
// shown by itself: the text shows only what the board sends back, which a
// 100 ms poll reads until nothing waits.  The board commands (download,
// memory monitor) use the same port through the BoardLink calls.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "terminal/core/boardlink.h"
#include "terminal/core/receiver.h"

class SerialPort;
class wxFileName;
class wxMenu;
class ux64Terminal;
class Console;

// The receive poll's timer.
class Ticker : public wxTimer {
public:
    explicit Ticker(Console* console) : m_console(console) {}
    void Notify() override;

private:
    Console* m_console;
};

class Console : public wxTextCtrl, public BoardLink, public ConsoleSink {
public:
    Console(ux64Terminal* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
            long style);
    ~Console() override;

    // One receive poll.  A hang-up, or read errors three polls in a row,
    // end the connection and tell the user.
    void OnRefresh();
    // Downloads a memory-source file to the board; nothing while not
    // connected or when the file cannot be opened.
    void load(const wxString& path);
    // The pop-up menu for the connection state (the caller owns it).
    wxMenu* BuildPopupMenu() const;
    // The background of the whole console, the text already shown included.
    void SetConsoleBackground(const wxColour& colour);

    // BoardLink
    bool IsConnected() override { return m_connected != 0; }
    int ReplyTimeoutMs() const override { return m_replyTimeoutMs; }
    SerialPort* OpenPort() override;
    void ShowReceived(const char* data, size_t n) override;
    void PauseReceive() override;
    void ResumeReceive() override;
    void Wait(int ms) override;
    // ConsoleSink
    void Append(const std::string& utf8) override;
    void RemoveLast() override;

    ux64Terminal* m_parentTerminal;
    SerialPort* m_port;                // owned; closed while disconnected
    int m_connected = 0;               // 1 while the port is open
    Ticker* m_ticker;                  // owned
    wxFileName* m_lastFile = nullptr;  // the last file chosen with Load; owned
    ReceiveDecoder m_decoder;
    int m_readErrors = 0;  // failed polls in a row
    // How long a board command waits for the rest of its reply after the
    // pause (a board answers a dump in about 50 ms).
    int m_replyTimeoutMs = 500;

    // Bytes one poll reads at most, so that a board that never stops
    // talking cannot hold the program.
    static constexpr size_t kPollLimit = 64 * 1024;

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnConsoleDoubleClick(wxMouseEvent& event);
    void OnConsoleRightClick(wxMouseEvent& event);
    wxDECLARE_EVENT_TABLE();
};
