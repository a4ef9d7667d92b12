// Terminal device (type 6): not a window of its own but a page of the main
// window's messages notebook.  A byte the program writes shows as the
// character with the same code; a key typed into the page waits in a
// one-byte latch until the program reads and acknowledges it.
//
// The page ignores CloseSim's close request, so it stays (without a
// connection) after the I/O setup dialog's Cancel; the main window removes it
// when the messages area is closed while it is shown.
#pragma once

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "iosim/iolinks.h"
#include "iosim/devices/models/consolemodel.h"

class IosimConsole;

// The screen: read-only green-on-black text.
class IosimConsoleCanvas : public wxTextCtrl, public ConsoleScreen {
public:
    explicit IosimConsoleCanvas(IosimConsole* page);

    IosimConsole* page;

    void AppendChar(char32_t c) override;
    void NewLine() override;
    void RemoveLast() override;

    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event) { event.Skip(); }
    void OnKeyUp(wxKeyEvent& event) { event.Skip(); }
};

class IosimConsole : public wxPanel, public IosimDevice {
public:
    IosimConsole(wxWindow* notebook);
    // Leaves the registry (nothing when already out).
    ~IosimConsole() override;

    IosimConsoleCanvas* canvas = nullptr;
    ConsoleModel model;

    void Init() { model.Init(); }
    unsigned char Query() const { return model.Query(); }
    unsigned char Input() const { return model.Input(); }
    void Output(unsigned char ch) { model.Output(ch, *canvas); }
    void OnSize(wxSizeEvent& event);

    void PortWrite(unsigned char value, int) override { Output(value); }
    unsigned char PortRead(int) override { return Input(); }
    bool PortQuery() override { return Query() != 0; }
    void Repaint() override { Refresh(true); }
    void RequestClose() override {}
};
