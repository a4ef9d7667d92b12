// A ToolHost for tests of one tool: records what the tool asked of the
// shell, and lets a test supply the board connection, the datapath window
// and the folder.
#pragma once

#include <vector>

#include <wx/font.h>
#include <wx/string.h>
#include <wx/window.h>

#include "toolhost/toolhost.h"

class FakeToolHost : public ToolHost {
public:
    explicit FakeToolHost(wxWindow* window = nullptr) : window(window) {}

    wxWindow* HostWindow() override { return window; }
    const wxFont& TextFont() const override { return font; }
    void ToolClosed(ToolWindow which) override {
        closed.push_back(which);
        if (which == ToolWindow::Datapath) datapath = nullptr;  // as the shell drops it
    }
    wxWindow* DatapathWindow() override { return datapath; }
    BoardLink* BoardConnection() override { return board; }
    wxString WorkingDirectory() const override { return directory; }
    void RefreshFileList() override { ++refreshes; }
    void ShowStatus(const wxString& text) override { status = text; }

    wxWindow* window;
    wxFont font{wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)};
    BoardLink* board = nullptr;
    wxWindow* datapath = nullptr;
    wxString directory;
    std::vector<ToolWindow> closed;
    int refreshes = 0;
    wxString status;
};
