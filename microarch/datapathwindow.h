// IosimTavroDatapath: the datapath window.  A top-level frame that shows the
// datapath machine `tavrodp` and lets the student reset it, clock it state
// by state or to the next fetch, deposit bytes and load memory sources, under
// the instruction builder's control store or, with "TAVRO Control enabled",
// the built-in control unit.  At most one exists; the shell keeps a pointer
// and hands it to the builder, which repaints it after an edit.
//
// Every new window starts with the control store and resets the record to
// state 0; registers and memory survive closing.  The close cannot be
// refused.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>

class ToolHost;
class IosimTavroDatapathCanvas;
class wxMenu;

class IosimTavroDatapath : public wxFrame {
public:
    IosimTavroDatapath(ToolHost* host, const wxPoint& pos, const wxSize& size);
    ~IosimTavroDatapath() override;

    // Applies a ".qmem" file to tavrodp (memory, registers and clearing, in
    // file order); tells the user when it cannot.
    void LoadNamedFile(wxFileName file);
    // Repaints the picture (from the builder after an edit).
    void RefreshPicture();
    bool IsClosing() const { return m_closing; }

    void OnLoad(wxCommandEvent& event);
    void OnChangeControl(wxCommandEvent& event);

    ToolHost* m_host;  // not owned; told when this window closes
    wxMenu* m_controlMenu;
    IosimTavroDatapathCanvas* m_canvas;
    unsigned char m_controlEnabled = 0;  // bit 0 mirrors bit 0 of tavrodp.type

private:
    void OnUpdateMenu(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);

    bool m_closing = false;

    wxDECLARE_EVENT_TABLE();
};
