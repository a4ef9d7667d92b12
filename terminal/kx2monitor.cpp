#include "terminal/kx2monitor.h"

#include <wx/msgdlg.h>

#include "terminal/ux64terminal.h"
#include "zentrabix/toolhost.h"
#include "appface/standinview.h"

wxBEGIN_EVENT_TABLE(kx2Monitor, wxFrame)
    EVT_CLOSE(kx2Monitor::OnClose)
wxEND_EVENT_TABLE()

kx2Monitor::kx2Monitor(ToolHost* host, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, "KX2 memory monitor", pos, size), m_host(host) {}

int kx2Monitor::Init() {
    ux64Terminal* terminal = m_host ? m_host->BoardConnection() : nullptr;
    if (!terminal || !terminal->IsConnected()) {
        wxMessageBox(_("Connect KX2 to Console and try again."), _("Message"));
        return 0;
    }
    if (!m_built) {
        new StandinView(this, "KX2 memory monitor");
        m_built = true;
    }
    return 1;
}

void kx2Monitor::UpdateMemoryWindow() {}

void kx2Monitor::OnClose(wxCloseEvent&) {
    if (m_host) m_host->ToolClosed(ToolWindow::BoardMonitor);
    Destroy();
}
