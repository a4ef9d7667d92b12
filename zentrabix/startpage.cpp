// The start page of the editor area and the About box.
#include <wx/artprov.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>

#include "zentrabix/linkopener.h"
#include "zentrabix/mainframe.h"

// Static HTML rendered by the start page's wxHtmlWindow. Its links reach OnLinkClicked rather than
// being followed inside the page.
wxString ZentrabixFrame::GetIntroText() {
    return "<html lang=\"sv\"><body>"
           "<h1>Zentrabix, Version 2.04</h1>"
           "<h4>IDE for the TAVR processor and training computer</h4>"
           "<h4>Support</h4>"
           "<p>Check for the latest software version from "
           "<a href=\"https://www.zentrabix.example/download/\">www.zentrabix.example</a></p>"
           "<p>Get the textbook from reseller "
           "<a href=\"https://www.kursbokhandel.example/tavro/\"><em>Kursbokhandeln</em></a></p>"
           "<p>Get errata for the textbook print 2.1 "
           "<a href=\"https://www.zentrabix.example/errata/errata-2.1.pdf\">(2.1-PDF)</a></p>"
           "<p>Get errata for the textbook print 2.2 "
           "<a href=\"https://www.zentrabix.example/errata/errata-2.2.pdf\">(2.2-PDF)</a></p>"
           "<p>Get errata for the textbook print 2.3 "
           "<a href=\"https://www.zentrabix.example/errata/errata-2.3.pdf\">(2.3-PDF)</a></p>"
           "<p>Get the TAVR processor "
           "<a href=\"https://www.zentrabix.example/docs/tavro-handbook.pdf\">handbook (PDF)</a></p>"
           "<p>Work with <em>collection of examples</em> (in swedish) "
           "<a href=\"https://www.zentrabix.example/examples/\">here</a></p>"
           "</body></html>";
}

// Plain text with one fact per line, shown by OnAbout. It passes through the translation lookup,
// so a catalogue entry can replace it.
wxString ZentrabixFrame::GetAboutText() {
    return _("Zentrabix9, Version 2.04\nRelease date:2023-08-18\nIDE for TAVR processor/computer");
}

// Adds the page to the editor notebook without selecting it, with a stock 16 x 16 file picture.
// m_editorNotebook must exist before this runs.
void ZentrabixFrame::CreateStartpage() {
    m_startPage = new wxHtmlWindow(m_editorNotebook, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxHW_SCROLLBAR_AUTO,
                                   "htmlWindow");
    m_startPage->SetPage(GetIntroText());
    m_editorNotebook->AddPage(m_startPage, "Start Page", false,
                              wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
}

// The link's target is handed to OpenLink as it stands.
void ZentrabixFrame::OnLinkClicked(wxHtmlLinkEvent& event) {
    // Not passed on: the start page never follows a link itself.
    OpenLink(event.GetLinkInfo().GetHref());
}

// Shows a modal box parented to this window, with only an OK button; it returns once that is
// pressed.
void ZentrabixFrame::OnAbout(wxCommandEvent&) { wxMessageBox(GetAboutText(), _("About Zentrabix"), wxOK, this); }
