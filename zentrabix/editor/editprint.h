// Printing an editor page.  EditPrint lays the text out with the editing
// component's own page formatter, scaled so that the paper shows the text at
// its screen size.  The page layout is a table of page starts, computed from
// the top at every GetPageInfo, so every page and any page range prints.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/print.h>

class Edit;

class EditPrint : public wxPrintout {
public:
    explicit EditPrint(Edit* edit, const wchar_t* title = nullptr);
    ~EditPrint() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    // One unit on `dc` becomes one screen pixel's worth of paper.
    bool PrintScaling(wxDC* dc);

    Edit* m_edit;
    int m_printed = 0;   // where the last printed page ended
    wxRect m_pageRect;   // the paper, in screen units
    wxRect m_printRect;  // the paper less its margins
    std::vector<int> m_pageStarts;
};

// The Print command: the print dialog, then the job; the settings chosen
// carry over to the next job.  An empty page prints nothing.
void PrintEditPage(wxWindow* parent, Edit* edit);

// The Page Setup command.
void ShowPageSetup(wxWindow* parent);
