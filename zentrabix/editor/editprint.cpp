/*
 * Prints an editor page through the toolkit's printout framework. GetPageInfo builds the page and
 * print rectangles from the global page setup, then records where each printed page starts by
 * measuring with FormatRange without drawing. OnPrintPage draws from the recorded start of its
 * page. PrintScaling runs before both, so measuring and drawing share one scale.
 */
#include "zentrabix/editor/editprint.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include "zentrabix/editor/edit.h"
#include "zentrabix/core/pagelayout.h"
#include "zentrabix/editor/printglobals.h"

EditPrint::EditPrint(Edit* edit, const wchar_t* title)
    : wxPrintout(title ? wxString(title) : wxString()), m_edit(edit) {}

EditPrint::~EditPrint() = default;

bool EditPrint::OnBeginDocument(int startPage, int endPage) { return wxPrintout::OnBeginDocument(startPage, endPage); }

bool EditPrint::PrintScaling(wxDC* dc) {
    if (!dc) return false;
    int ppiScrX, ppiScrY;
    GetPPIScreen(&ppiScrX, &ppiScrY);
    // A zero resolution falls back to 96 dpi for the screen and the screen's value for the
    // printer, so the divisions below never divide by zero.
    if (ppiScrX == 0) ppiScrX = ppiScrY = 96;
    int ppiPrtX, ppiPrtY;
    GetPPIPrinter(&ppiPrtX, &ppiPrtY);
    if (ppiPrtX == 0) {
        ppiPrtX = ppiScrX;
        ppiPrtY = ppiScrY;
    }
    const wxSize dcSize = dc->GetSize();
    int pageW, pageH;
    GetPageSizePixels(&pageW, &pageH);
    if (pageW == 0 || pageH == 0) return false;
    // Screen pixels map onto the device: a 600 dpi printer with a DC 4800 wide, a 96 dpi screen
    // and a page 4800 pixels wide gives 600*4800/(96*4800) = 6.25.
    const float scaleX = static_cast<float>(ppiPrtX * dcSize.x) / static_cast<float>(ppiScrX * pageW);
    const float scaleY = static_cast<float>(ppiPrtY * dcSize.y) / static_cast<float>(ppiScrY * pageH);
    dc->SetUserScale(scaleX, scaleY);
    return true;
}

void EditPrint::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 0;
    // Cleared first, so an early return leaves HasPage false for every page.
    m_pageStarts.clear();
    m_printed = 0;
    wxDC* dc = GetDC();
    if (!dc || !m_edit) return;
    PrintScaling(dc);

    int ppiX, ppiY;
    GetPPIScreen(&ppiX, &ppiY);
    zx::PageSetupMM setup;
    if (g_pageSetupData) {
        const wxSize paper = g_pageSetupData->GetPaperSize();
        const wxPoint topLeft = g_pageSetupData->GetMarginTopLeft();
        const wxPoint bottomRight = g_pageSetupData->GetMarginBottomRight();
        setup = {paper.x, paper.y, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    int printerW, printerH;
    GetPageSizeMM(&printerW, &printerH);
    const zx::PageRects rects = zx::ComputePageRects(setup, printerW, printerH, ppiX, ppiY);
    m_pageRect = wxRect(rects.page.x, rects.page.y, rects.page.width, rects.page.height);
    m_printRect = wxRect(rects.print.x, rects.print.y, rects.print.width, rects.print.height);

    // Margins that leave no room: nothing can be printed.
    if (m_printRect.width <= 0 || m_printRect.height <= 0) return;
    const int length = m_edit->GetLength();
    // With false, FormatRange only measures: it returns the position just past the text that fits
    // in m_printRect.
    m_pageStarts = zx::PageStarts(
        length, [&](int from) { return m_edit->FormatRange(false, from, length, dc, dc, m_printRect, m_pageRect); });
    *maxPage = static_cast<int>(m_pageStarts.size());
    // With no pages, minPage stays 0 and the range is 0 to 0.
    if (*maxPage > 0) *minPage = 1;
    *selPageFrom = *minPage;
    *selPageTo = *maxPage;
}

bool EditPrint::HasPage(int page) { return page >= 1 && page <= static_cast<int>(m_pageStarts.size()); }

bool EditPrint::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !m_edit || !HasPage(page)) return false;
    PrintScaling(dc);
    // Drawing asks for the rest of the document; FormatRange stops at the page's bottom and
    // returns where it stopped.
    m_printed = m_edit->FormatRange(true, m_pageStarts[page - 1], m_edit->GetLength(), dc, dc, m_printRect, m_pageRect);
    return true;
}

void PrintEditPage(wxWindow* parent, Edit* edit) {
    if (!edit || !g_printData) return;
    // The toolkit reports a job without pages as a printer error.
    if (edit->GetLength() == 0) return;
    wxPrintDialogData dialogData(*g_printData);
    wxPrinter printer(&dialogData);
    EditPrint printout(edit, L"");
    // Only wxPRINTER_ERROR shows the message; a cancelled dialog returns false with another error
    // and keeps the old settings.
    if (!printer.Print(parent, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        wxMessageBox(_("There was a problem with printing.\n                         "
                       "Perhaps your current printer is not correctly setup?"),
                     _("Zentrabix"), wxOK);
        return;
    }
    *g_printData = printer.GetPrintDialogData().GetPrintData();
}

void ShowPageSetup(wxWindow* parent) {
    if (!g_printData || !g_pageSetupData) return;
    *g_pageSetupData = *g_printData;
    // Seeded from the current print settings; afterwards both globals take the dialog's data,
    // whatever ShowModal returned.
    wxPageSetupDialog dialog(parent, g_pageSetupData);
    dialog.ShowModal();
    *g_printData = dialog.GetPageSetupData().GetPrintData();
    *g_pageSetupData = dialog.GetPageSetupData();
}
