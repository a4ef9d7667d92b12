// The datapath window (stand-in): a top-level frame without parent that
// keeps the main window's pointer, with the real constructor, close handling
// and loader.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>

class ToolHost;

class IosimTavroDatapath : public wxFrame {
public:
    IosimTavroDatapath(ToolHost* host, const wxPoint& pos, const wxSize& size);

    // Applies a ".qmem" file to the datapath's machine; the stand-in only
    // remembers it.
    void LoadNamedFile(wxFileName file);

    ToolHost* m_host;  // not owned; told when this window closes
    wxFileName m_loadedFile;

private:
    void OnClose(wxCloseEvent& event);
    wxDECLARE_EVENT_TABLE();
};
