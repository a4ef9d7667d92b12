#include "zentrabix/standins/iodialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "zentrabix/standins/standinview.h"

ioDialog::ioDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new StandinView(this, "Connect peripherals", wxDefaultPosition, wxSize(380, 200)), 1,
               wxEXPAND | wxALL, 5);
    sizer->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(sizer);
    SetMinSize(wxSize(400, 300));
    // With no Cancel button, Escape ends the modal showing just as OK does.
    SetEscapeId(wxID_OK);
    CentreOnScreen(wxBOTH);
}

void ioDialog::Init() {}
