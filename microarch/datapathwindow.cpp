#include "microarch/datapathwindow.h"

#include "zentrabix/toolhost.h"
#include "appface/standinview.h"

wxBEGIN_EVENT_TABLE(IosimTavroDatapath, wxFrame)
    EVT_CLOSE(IosimTavroDatapath::OnClose)
wxEND_EVENT_TABLE()

IosimTavroDatapath::IosimTavroDatapath(ToolHost* host, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "TAVRO datapath", pos, size), m_host(host) {
    new StandinView(this, "TAVRO datapath");
}

void IosimTavroDatapath::LoadNamedFile(wxFileName file) { m_loadedFile = file; }

void IosimTavroDatapath::OnClose(wxCloseEvent&) {
    if (m_host) m_host->ToolClosed(ToolWindow::Datapath);
    Destroy();
}
