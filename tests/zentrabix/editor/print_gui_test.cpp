// The page layout of printing, on a memory device context: no print job.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/generic/printps.h>

#include "zentrabix/editor/edit.h"
#include "zentrabix/editor/editprint.h"
#include "tests/support/scratchfolder.h"
#include "tests/zentrabix/editor/gui_host.h"
#include "zentrabix/editor/printglobals.h"

namespace {

struct PageInfo {
    int minPage, maxPage, from, to;
    bool operator==(const PageInfo& o) const {
        return minPage == o.minPage && maxPage == o.maxPage && from == o.from && to == o.to;
    }
};

std::ostream& operator<<(std::ostream& os, const PageInfo& p) {
    return os << "(" << p.minPage << "," << p.maxPage << "," << p.from << "," << p.to << ")";
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        *g_pageSetupData = wxPageSetupDialogData();
        SetPage(210, 297, 25);
        frame = new wxFrame(nullptr, wxID_ANY, "print test", wxPoint(0, 0), wxSize(600, 400));
        edit = new Edit(host, frame);
        bitmap.Create(794, 1123);  // A4 at 96 dpi
        dc.SelectObject(bitmap);
    }
    void TearDown() override {
        dc.SelectObject(wxNullBitmap);
        DestroyAndWait(frame);
    }
    static void SetPage(int w, int h, int margin) {
        g_pageSetupData->SetPaperSize(wxSize(w, h));
        g_pageSetupData->SetMarginTopLeft(wxPoint(margin, margin));
        g_pageSetupData->SetMarginBottomRight(wxPoint(margin, margin));
    }
    std::unique_ptr<EditPrint> Printout(int printerW = 210, int printerH = 297) {
        auto p = std::make_unique<EditPrint>(edit);
        p->SetDC(&dc);
        p->SetPPIScreen(96, 96);
        p->SetPPIPrinter(96, 96);
        p->SetPageSizePixels(794, 1123);
        p->SetPageSizeMM(printerW, printerH);
        return p;
    }
    static PageInfo Info(EditPrint& p) {
        PageInfo i{};
        p.GetPageInfo(&i.minPage, &i.maxPage, &i.from, &i.to);
        return i;
    }
    void Lines(int n) {
        wxString text;
        for (int i = 0; i < n; i++) text << wxString::Format("line%04d lda #%d ; c\n", i, i);
        edit->SetText(text);
    }
    int LinesPerPage() {
        Lines(400);
        auto p = Printout();
        Info(*p);
        EXPECT_GT(p->m_pageStarts.size(), 1u);
        return edit->LineFromPosition(p->m_pageStarts.at(1));
    }

    TestHost host;
    wxFrame* frame = nullptr;
    Edit* edit = nullptr;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST_F(PrintTest, MarginsInScreenUnits) {
    Lines(3);
    auto p = Printout();
    EXPECT_EQ(Info(*p), (PageInfo{1, 1, 1, 1}));
    EXPECT_EQ(p->m_printRect.GetTopLeft(), wxPoint(94, 94));
    EXPECT_EQ(p->m_pageRect, wxRect(0, 0, 793, 1122));
}

TEST_F(PrintTest, ThreePagesPrintTheWholeTextOnce) {
    const int perPage = LinesPerPage();
    ASSERT_GT(perPage, 10);
    Lines(perPage * 2 + perPage / 2);
    auto p = Printout();
    EXPECT_EQ(Info(*p), (PageInfo{1, 3, 1, 3}));
    // The toolkit asks again before pages; the answer must not change.
    EXPECT_EQ(Info(*p), (PageInfo{1, 3, 1, 3}));
    EXPECT_FALSE(p->HasPage(0));
    EXPECT_TRUE(p->HasPage(3));
    EXPECT_FALSE(p->HasPage(4));

    // A range that does not start at page 1 still prints its own text.
    ASSERT_TRUE(p->OnPrintPage(3));
    EXPECT_EQ(p->m_printed, edit->GetLength());
    ASSERT_TRUE(p->OnPrintPage(1));
    EXPECT_EQ(p->m_printed, p->m_pageStarts[1]);
    ASSERT_TRUE(p->OnPrintPage(2));
    EXPECT_EQ(p->m_printed, p->m_pageStarts[2]);
    EXPECT_FALSE(p->OnPrintPage(4));
}

TEST_F(PrintTest, EmptyTextHasNoPages) {
    auto p = Printout();
    EXPECT_EQ(Info(*p), (PageInfo{0, 0, 0, 0}));
    EXPECT_FALSE(p->HasPage(1));
}

TEST_F(PrintTest, PageLayoutAlwaysEnds) {
    const int perPage = LinesPerPage();
    Lines(perPage + perPage / 2);
    // No page setup yet (paper 0 x 0): the printer's page size is used, else A4.
    *g_pageSetupData = wxPageSetupDialogData();
    auto p = Printout();
    const int pages = Info(*p).maxPage;
    EXPECT_EQ(p->m_pageRect, wxRect(0, 0, 793, 1122));
    EXPECT_GE(pages, 2);  // no margins: more lines per page than with 25 mm
    auto unknown = Printout(0, 0);
    EXPECT_EQ(Info(*unknown).maxPage, pages);
    EXPECT_EQ(unknown->m_pageRect, wxRect(0, 0, 793, 1122));
}

TEST_F(PrintTest, MarginsWithoutRoomGiveNoPages) {
    Lines(50);
    SetPage(210, 297, 110);  // wider than the paper
    auto wide = Printout();
    EXPECT_EQ(Info(*wide), (PageInfo{0, 0, 0, 0}));
    g_pageSetupData->SetMarginTopLeft(wxPoint(10, 150));
    g_pageSetupData->SetMarginBottomRight(wxPoint(10, 150));
    auto tall = Printout();
    EXPECT_EQ(Info(*tall), (PageInfo{0, 0, 0, 0}));
}

// Prints the editor's text to a PostScript file the way the Print command
// prints, and returns the left and top of the first text drawn, in points
// from the paper's top-left corner.
wxPoint FirstTextInPoints(Edit* edit, const wxString& file) {
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(file);
    data.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialogData(data);
    dialogData.SetFromPage(1);  // what the print dialog would give for all pages
    dialogData.SetToPage(9999);
    wxPostScriptPrinter printer(&dialogData);
    EditPrint printout(edit, L"");
    if (!printer.Print(nullptr, &printout, false)) return wxPoint(-1, -1);
    std::ifstream in(file.fn_str());
    std::stringstream ps;
    ps << in.rdbuf();
    // Text is drawn as "x y moveto", its colour, then the string; y counts
    // up from the paper's bottom edge.
    const std::string text = ps.str();
    const std::regex moveto(R"(([-0-9.]+) ([-0-9.]+) moveto\n[^\n]*setrgbcolor\n\()");
    std::smatch m;
    if (!std::regex_search(text, m, moveto)) return wxPoint(-2, -2);
    const double a4HeightPt = 297 / 25.4 * 72;
    return wxPoint(int(std::stod(m[1])), int(a4HeightPt - std::stod(m[2])));
}

}  // namespace

// GTK's page setup has no margin fields: with all four at 0 the text must
// still keep clear of the edge a printer cannot reach.
TEST_F(PrintTest, PrintedTextKeepsClearOfThePaperEdge) {
    Lines(5);
    *g_pageSetupData = wxPageSetupDialogData();
    SetPage(210, 297, 0);
    const ScratchFolder scratch("zxprint");
    const wxString file = (scratch.dir / "page.ps").string();
    const wxPoint at = FirstTextInPoints(edit, file);
    wxRemoveFile(file);
    const int fifteenMM = int(15 / 25.4 * 72);  // 42 pt
    EXPECT_GE(at.x, fifteenMM - 2);
    EXPECT_LE(at.x, fifteenMM + 6);
    EXPECT_GE(at.y, fifteenMM - 2);
    EXPECT_LE(at.y, fifteenMM + 20);  // the first line's baseline

    // Margins the page setup gave are kept.
    SetPage(210, 297, 25);
    const wxPoint given = FirstTextInPoints(edit, file);
    wxRemoveFile(file);
    EXPECT_GE(given.x, int(25 / 25.4 * 72) - 2);
}
