// The instruction builder (stand-in): a top-level frame without parent with
// the real constructor, close handling and loader.  It has no control store
// yet, so it never has unsaved changes to ask about.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>

class ToolHost;

class TavroDatapathInstruction : public wxFrame {
public:
    TavroDatapathInstruction(ToolHost* host, const wxPoint& pos, const wxSize& size);

    // Merges a ".qcs" file into the control store; the stand-in only
    // remembers it.
    void LoadNamedFile(wxFileName file);

    ToolHost* m_host;  // not owned; told when this window closes
    wxFileName m_loadedFile;

private:
    void OnClose(wxCloseEvent& event);
    wxDECLARE_EVENT_TABLE();
};
