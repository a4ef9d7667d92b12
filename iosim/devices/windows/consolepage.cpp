#include "iosim/devices/windows/consolepage.h"

#include <wx/font.h>

IosimConsoleCanvas::IosimConsoleCanvas(IosimConsole* page_)
    : wxTextCtrl(page_, wxID_ANY, wxEmptyString, wxPoint(0, 0), page_->GetClientSize(),
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_PROCESS_TAB, wxDefaultValidator, "text"),
      page(page_) {
    SetFont(wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "COURIER"));
    SetBackgroundColour(*wxBLACK);
    SetForegroundColour(*wxGREEN);
    SetDefaultStyle(wxTextAttr(*wxGREEN, *wxBLACK));
    Bind(wxEVT_KEY_DOWN, &IosimConsoleCanvas::OnKeyDown, this);
    Bind(wxEVT_CHAR, &IosimConsoleCanvas::OnChar, this);
    Bind(wxEVT_KEY_UP, &IosimConsoleCanvas::OnKeyUp, this);
}

void IosimConsoleCanvas::AppendChar(char32_t c) {
    // Bytes are ISO-8859-1: every code is its own character, whatever the
    // locale, so nothing a program writes is dropped.
    AppendText(wxString(wxUniChar(static_cast<unsigned>(c))));
}

void IosimConsoleCanvas::NewLine() { AppendText("\n"); }

void IosimConsoleCanvas::RemoveLast() {
    // The output position is the end of the text, wherever the user clicked.
    const long last = GetLastPosition();
    if (last > 0) Remove(last - 1, last);
}

void IosimConsoleCanvas::OnKeyDown(wxKeyEvent& event) {
    const int k = static_cast<int>(event.GetUnicodeKey());
    page->model.KeyDown(k == WXK_NONE ? 0 : k, event.RawControlDown(), event.AltDown() || event.MetaDown(),
                        event.ShiftDown());
    // Not passed on: the key is the program's.
}

IosimConsole::IosimConsole(wxWindow* notebook)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, notebook->GetClientSize(), wxTAB_TRAVERSAL | wxNO_BORDER) {
    canvas = new IosimConsoleCanvas(this);
    Bind(wxEVT_SIZE, &IosimConsole::OnSize, this);
}

IosimConsole::~IosimConsole() { destroySHWindowHandle(this); }

void IosimConsole::OnSize(wxSizeEvent& event) {
    if (canvas) canvas->SetSize(GetClientSize());
    event.Skip();
}
