// What a tool (the computer, the microarchitecture windows, the exercise and
// toolbox pages, the terminal and the board monitor) asks of the shell.  The
// main window implements it and passes itself to every tool it opens; tests
// give a fake (tests/toolhost/faketoolhost.h).  Tools include this header and
// nothing else of the shell.
//
// Pages of the editor area (exercises, the toolbox) are closed by the shell:
// before it removes a page it sends the page a close event.  From the tab's
// close button and File > Close the event can be vetoed (CanVeto() true) and
// a veto keeps the page.  A quit that can be refused (File > Exit, the main
// window's close box) first sends every page a close event that can be
// vetoed, before anything is closed; a veto cancels the quit, and a page
// that agreed gets no second event when it is removed.  A quit that cannot
// be refused sends one that cannot (CanVeto() false).  The shell deletes
// the page afterwards; a page never destroys itself from its close handler.
#pragma once

class wxFont;
class wxString;
class wxWindow;
class BoardLink;

// The tool windows the shell keeps one pointer to each.
enum class ToolWindow { Computer, Datapath, InstructionBuilder, BoardMonitor };

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The main window: owner of tool windows, parent of their dialogs.
    virtual wxWindow* HostWindow() = 0;
    // The text font of source views, consoles and monitors.
    virtual const wxFont& TextFont() const = 0;
    // A tool window is going away: the shell drops its pointer to it.
    virtual void ToolClosed(ToolWindow which) = 0;
    // The open datapath window, which the instruction builder repaints after
    // an edit; null while it is closed.
    virtual wxWindow* DatapathWindow() = 0;
    // The board connection, which the Console page owns; null when there is
    // no Console.  Ask it IsConnected() before using the board.
    virtual BoardLink* BoardConnection() = 0;
    // The process's working directory, where file dialogs start.  A tool's
    // load moves it to the loaded file's folder without refreshing the file
    // tree, which shows the folder of its last rebuild.
    virtual wxString WorkingDirectory() const = 0;
    // A tool wrote a file: the navigator's file list shows it.
    virtual void RefreshFileList() = 0;
    // Field 0 of the main window's status bar.
    virtual void ShowStatus(const wxString& text) = 0;
};
