#include "microarch/instructionbuilder.h"

#include "zentrabix/toolhost.h"
#include "appface/standinview.h"

wxBEGIN_EVENT_TABLE(TavroDatapathInstruction, wxFrame)
    EVT_CLOSE(TavroDatapathInstruction::OnClose)
wxEND_EVENT_TABLE()

TavroDatapathInstruction::TavroDatapathInstruction(ToolHost* host, const wxPoint& pos,
                                                   const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "TAVRO instruction builder", pos, size), m_host(host) {
    new StandinView(this, "TAVRO instruction builder");
}

void TavroDatapathInstruction::LoadNamedFile(wxFileName file) { m_loadedFile = file; }

void TavroDatapathInstruction::OnClose(wxCloseEvent&) {
    if (m_host) m_host->ToolClosed(ToolWindow::InstructionBuilder);
    Destroy();
}
