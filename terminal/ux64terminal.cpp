#include "terminal/ux64terminal.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "zentrabix/toolhost.h"

ux64Terminal::ux64Terminal(wxWindow* parent, ToolHost* host, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size), m_host(host) {
    auto* view = new wxTextCtrl(this, wxID_ANY, _("Serial terminal: not available in this version."),
                                wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxNO_BORDER);
    view->SetBackgroundColour(*wxBLACK);
    view->SetForegroundColour(wxColour(0x40, 0xe0, 0x40));
    if (m_host) view->SetFont(m_host->TextFont());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
}
