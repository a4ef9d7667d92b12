// The exercise pages on a private display: sizes, lamps sampled from the
// rendered canvas, real clicks on levers, Clock and Reset, the memory
// viewer, and saving and loading control files through the menu commands
// with scripted dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include "appface/nativepath.h"
#include "exercises/combinatoric.h"
#include "exercises/datapathexercises.h"
#include "exercises/pages/controldialogs.h"
#include "exercises/transistor.h"
#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"
#include "tests/toolhost/faketoolhost.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/uitest.h"
#include "tests/support/wxtest.h"

namespace {

namespace fs = std::filesystem;

class ExercisePages : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "exercises", wxPoint(0, 0), wxSize(1250, 650));
        frame->Show();
        WaitShown(frame);
    }
    void TearDown() override {
        ExerciseDialogs::chooseFile = savedChoose;
        ExerciseDialogs::askYesNo = savedAsk;
        ExerciseDialogs::tell = savedTell;
        CloseAllTopLevels();
    }
    // The page as the only content of the frame, on screen.
    template <class P>
    P* show(P* page) {
        page->SetSize(frame->GetClientSize());
        WaitShown(page);
        return page;
    }

    wxFrame* frame = nullptr;
    const ScratchFolder scratch{"zx_expages_"};
    const fs::path& dir = scratch.dir;
    decltype(ExerciseDialogs::chooseFile) savedChoose = ExerciseDialogs::chooseFile;
    decltype(ExerciseDialogs::askYesNo) savedAsk = ExerciseDialogs::askYesNo;
    decltype(ExerciseDialogs::tell) savedTell = ExerciseDialogs::tell;
};

// Renders the canvas into a memory bitmap and reads pixels from it.
template <class Canvas>
class Rendered {
public:
    explicit Rendered(Canvas* canvas) {
        const wxSize size = canvas->GetClientSize();
        m_bitmap.Create(size.x, size.y, 24);
        wxMemoryDC dc(m_bitmap);
        canvas->Render(dc);
        dc.SelectObject(wxNullBitmap);
        m_image = m_bitmap.ConvertToImage();
    }
    wxColour at(int x, int y) const {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

const wxColour kRed(255, 30, 30), kGrey(220, 220, 220), kWhite(255, 255, 255), kBlack(0, 0, 0);

TEST_F(ExercisePages, EveryPageHasItsSizeAndACanvasAsLarge) {
    struct Row {
        wxScrolledWindow* page;
        wxWindow* canvas;
        int w, h;
    };
    const wxPoint p = wxDefaultPosition;
    const wxSize s(530, 310);
    auto* nmos = new TransistorNmos(frame);
    auto* cmos = new TransistorCmosGates(frame);
    auto* tg = new TransistorCmosTransmission(frame);
    auto* el = new CombinatoricElementary(frame, p, s);
    auto* xr = new CombinatoricXorGates(frame, p, s);
    auto* cv = new CombinatoricExcessconverter(frame, p, s);
    auto* fa = new CombinatoricFulladder(frame, p, s);
    auto* alu = new Combinatoric8bitalu(frame, p, s);
    auto* rt = new DatapathWithRegisters(frame, p, s);
    auto* da = new DatapathWithALU(frame, p, s);
    auto* dm = new DatapathWithALUandMemory(frame, p, s);
    auto* df = new DatapathWithFlagsALUandMemory(frame, p, s);
    const Row rows[] = {
        {nmos, nmos->canvas, 620, 260}, {cmos, cmos->canvas, 640, 480}, {tg, tg->canvas, 530, 310},
        {el, el->canvas, 400, 460},     {xr, xr->canvas, 540, 520},     {cv, cv->canvas, 450, 230},
        {fa, fa->canvas, 830, 300},     {alu, alu->canvas, 700, 340},   {rt, rt->canvas, 780, 400},
        {da, da->canvas, 845, 450},     {dm, dm->canvas, 1050, 525},    {df, df->canvas, 1195, 525},
    };
    for (const Row& r : rows) {
        // The memory pages scroll a little further than they are large, so
        // their scroll bars take a few pixels.
        const wxSize client = r.page->GetClientSize();
        EXPECT_LE(r.w - client.x, 8) << r.w;
        EXPECT_LE(r.h - client.y, 8) << r.w;
        EXPECT_EQ(r.canvas->GetClientSize(), wxSize(r.w, r.h)) << r.w;
        EXPECT_EQ(r.canvas->GetParent(), r.page);
        EXPECT_EQ(r.page->GetBackgroundColour(), *wxWHITE);
    }
    int ux = 0, uy = 0;
    df->GetVirtualSize(&ux, &uy);
    EXPECT_EQ(ux, 1200);
    // Two pages of one exercise keep their own levers.
    auto* el2 = new CombinatoricElementary(frame, p, s);
    el->canvas->levers[0]->on = true;
    EXPECT_FALSE(el2->canvas->levers[0]->on);
    // Lever windows sit centred on their points.
    EXPECT_EQ(el->canvas->levers[1]->GetRect(), wxRect(87 - 7, 154 - 14, 15, 28));
}

TEST_F(ExercisePages, ElementaryLampsFollowAClickOnALever) {
    auto* page = show(new CombinatoricElementary(frame, wxDefaultPosition, wxSize(530, 310)));
    {
        Rendered<GateCanvas> r(page->canvas);
        EXPECT_EQ(r.at(350, 38), kRed);    // NOT A
        EXPECT_EQ(r.at(350, 110), kGrey);  // AND
        EXPECT_EQ(r.at(254, 38), kGrey);
    }
    // A real click on lever A at (52, 154).
    wxUIActionSimulator sim;
    sim.MouseMove(page->canvas->ClientToScreen(wxPoint(52, 154)));
    RunPending();
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([&] { return page->canvas->levers[0]->on; }));
    Rendered<GateCanvas> r(page->canvas);
    EXPECT_EQ(r.at(350, 38), kGrey);
    EXPECT_EQ(r.at(254, 38), kRed);
    EXPECT_EQ(r.at(350, 110), kGrey);  // B is still off
    EXPECT_EQ(r.at(350, 181), kRed);   // OR
}

TEST_F(ExercisePages, TransmissionGateAndConverterPixels) {
    auto* tg = show(new TransistorCmosTransmission(frame));
    {
        Rendered<GateCanvas> r(tg->canvas);
        EXPECT_EQ(r.at(211, 77), kWhite);
        EXPECT_EQ(r.at(106, 28), kRed);
        EXPECT_EQ(r.at(487, 145), kWhite);
    }
    for (int i : {2, 3, 5}) tg->canvas->levers[i]->on = true;  // Ad, OE_A, OE_B with B off
    {
        Rendered<GateCanvas> r(tg->canvas);
        EXPECT_EQ(r.at(487, 145), kBlack);
    }
    // The converter's fresh E: top segment red, upper right grey.
    auto* cv = show(new CombinatoricExcessconverter(frame, wxDefaultPosition, wxSize(530, 310)));
    Rendered<GateCanvas> r(cv->canvas);
    EXPECT_EQ(r.at(360, 80), kRed);
    EXPECT_EQ(r.at(388, 105), kGrey);
    EXPECT_EQ(r.at(255, 163), kRed);   // a
    EXPECT_EQ(r.at(255, 100), kGrey);  // d
}

TEST_F(ExercisePages, UndecodablePictureLeavesAWhiteCanvasWithLamps) {
    static const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    auto* canvas = new GateCanvas(frame, GatePageId::Elementary, garbage, sizeof garbage);
    EXPECT_FALSE(canvas->picture.IsOk());
    Rendered<GateCanvas> r(canvas);
    EXPECT_EQ(r.at(5, 5), kWhite);
    EXPECT_EQ(r.at(350, 38), kRed);
    EXPECT_FALSE(new GateCanvas(frame, GatePageId::Xor, nullptr, 0) == nullptr);
}

TEST_F(ExercisePages, RegisterTransferClockAndReset) {
    auto* page = show(new DatapathWithRegisters(frame, wxDefaultPosition, wxSize(530, 310)));
    RegisterTransferCanvas* c = page->canvas;
    c->sourceField->SetValue("3C");  // raises the text event, as typing does
    EXPECT_EQ(c->model.source, 0x3C);
    c->levers[0]->on = c->levers[5]->on = true;  // OE S, LD A
    c->clockLever->clicked = true;
    c->Refresh(false);
    ASSERT_TRUE(RunUntil([&] { return c->model.A == 0x3C; }));
    EXPECT_FALSE(c->clockLever->clicked);
    EXPECT_EQ(c->model.previous[0], 1);
    WaitPaintingDone(c);
    {
        Rendered<RegisterTransferCanvas> r(c);
        EXPECT_EQ(r.at(552, 260), kRed);  // previous OE S
        EXPECT_EQ(r.at(83, 253), kRed);   // LD A on the schematic
    }
    c->resetLever->clicked = true;
    c->Refresh(false);
    ASSERT_TRUE(RunUntil([&] { return c->model.A == 0; }));
    EXPECT_EQ(c->model.source, 0x3C);
}

TEST_F(ExercisePages, DatapathClockCountsOncePerPress) {
    auto* page = show(new DatapathWithALU(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    c->sourceFields[0]->SetValue("3C");
    c->levers[0][0]->on = c->levers[0][4]->on = true;  // OE S, LD A
    c->Refresh(false);                                 // as the levers' clicks ask for
    ASSERT_TRUE(RunUntil([&] { return c->model.dp.regX.oeenab == 1; }));
    // Two presses before one repaint count once.
    c->clockLever->clicked = true;
    c->clockLever->clicked = true;
    c->Refresh(false);
    ASSERT_TRUE(RunUntil([&] { return c->model.row == 1; }));
    // Further repaints change nothing: the one the evaluation asks for, and
    // one more.
    WaitPaintingDone(c);
    {
        EventCounter paints(wxEVT_PAINT, c);
        c->Refresh(false);
        ASSERT_TRUE(RunUntil([&] { return paints.count > 0; }));
    }
    WaitPaintingDone(c);
    EXPECT_EQ(c->model.row, 1);
    EXPECT_EQ(uint8_t(c->model.dp.regA.cval), 0x3C);
    {
        Rendered<DatapathCanvas> r(c);
        EXPECT_EQ(r.at(528, 145), kRed);   // row lamp 1
        EXPECT_EQ(r.at(528, 115), kGrey);  // row lamp 0
        EXPECT_EQ(r.at(482, 198), kRed);   // Z: function 0
        EXPECT_EQ(r.at(449, 352), kGrey);  // row 1 drives nothing
    }
    // A real press on the Reset push lever.
    wxUIActionSimulator sim;
    sim.MouseMove(c->ClientToScreen(wxPoint(725, 45)));
    RunPending();
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([&] { return c->model.row == 0; }));
    EXPECT_EQ(uint8_t(c->model.dp.regA.cval), 0x3C);
    WaitPaintingDone(c);
    EXPECT_EQ(c->model.row, 0);
}

TEST_F(ExercisePages, ARowLeverClickReachesTheRecordAndItsLamp) {
    auto* page = show(new DatapathWithALU(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    wxUIActionSimulator sim;
    sim.MouseMove(c->ClientToScreen(wxPoint(595, 115)));  // row 0, Output Enable S
    RunPending();
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([&] { return c->model.dp.regX.oeenab == 1; }));
    EXPECT_TRUE(c->levers[0][0]->on);
    Rendered<DatapathCanvas> r(c);
    EXPECT_EQ(r.at(449, 352), kRed);
    EXPECT_EQ(r.at(76, 367), kGrey);
}

TEST_F(ExercisePages, MemoryViewerScrollsAndTakesTypedHex) {
    auto* page = show(new DatapathWithALUandMemory(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    ASSERT_NE(c->addressBar, nullptr);
    EXPECT_EQ(c->addressBar->GetRange(), 271);
    EXPECT_EQ(c->addressBar->GetThumbSize(), 16);
    EXPECT_EQ(c->addressBar->GetPageSize(), 1);
    EXPECT_EQ(c->addressBar->GetThumbPosition(), 0);
    auto scroll = [&](wxEventType type, int pos) {
        wxScrollEvent e(type, c->addressBar->GetId(), pos, wxVERTICAL);
        e.SetEventObject(c->addressBar);
        c->addressBar->GetEventHandler()->ProcessEvent(e);
    };
    scroll(wxEVT_SCROLL_LINEUP, 0);
    EXPECT_EQ(c->model.dp.mainmem.add, 0);
    scroll(wxEVT_SCROLL_THUMBTRACK, 0x10);
    scroll(wxEVT_SCROLL_LINEDOWN, 0);
    EXPECT_EQ(c->model.dp.mainmem.add, 0x11);
    c->model.dp.mainmem.cont[0x12] = 0xA5;
    scroll(wxEVT_SCROLL_PAGEDOWN, 0);
    EXPECT_EQ(c->cellField->GetValue(), "A5");

    // Type 1, 2, 3 at the end of the field.
    c->cellField->SetFocus();
    c->cellField->SetInsertionPointEnd();
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == c->cellField; }));
    wxUIActionSimulator sim;
    for (char ch : {'1', '2', '3'}) {
        sim.Char(ch);
        RunPending();
    }
    ASSERT_TRUE(RunUntil([&] { return c->model.dp.mainmem.cont[0x12] == 0x23; }));
    EXPECT_EQ(c->cellField->GetValue(), "23");
    EXPECT_EQ(c->cellField->GetInsertionPoint(), 2);
    // The evaluations after the typing leave the field alone.
    WaitPaintingDone(c);
    EXPECT_EQ(c->cellField->GetValue(), "23");

    // A write from the datapath shows in the viewer.
    c->model.dp.regTA.cval = 0x12;
    c->sourceFields[0]->SetValue("5A");
    c->levers[0][0]->on = c->levers[0][13]->on = true;  // OE S, MW
    c->Evaluate();
    c->clockLever->clicked = true;
    c->Evaluate();
    EXPECT_EQ(c->model.dp.mainmem.cont[0x12], 0x5A);
    EXPECT_EQ(c->cellField->GetValue(), "5A");
}

// The address bar as the screen shows it: for address 0 a slider at the
// top, darker than the trough below it.
TEST_F(ExercisePages, AddressBarShowsItsSlider) {
    // Built inside a small frame not yet shown that then grows, as a page
    // that first shows only in part.
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(0, 0), wxSize(400, 250));
    auto* page = new DatapathWithFlagsALUandMemory(hidden, wxDefaultPosition, wxSize(530, 310));
    hidden->SetClientSize(page->GetSize());
    hidden->Show();
    WaitShown(page);
    wxScrollBar* bar = page->canvas->addressBar;
    WaitPainted(hidden);
    auto darkest = [&](int from, int to) {  // darkest grey level down the bar's middle
        const wxRect r = bar->GetScreenRect();
        const wxImage image = ScreenPixels(r);
        int low = 255;
        for (int y = from; y < to && y < r.height; ++y) low = std::min<int>(low, image.GetRed(r.width / 2, y));
        return low;
    };
    EXPECT_LT(darkest(0, 40), darkest(80, 100) - 30);
}

// Clear on the flags page: A, T, TA, R and CC to 0, the row kept.
TEST_F(ExercisePages, ClearOnTheFlagsPage) {
    auto* page = show(new DatapathWithFlagsALUandMemory(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    c->clockLever->clicked = true;
    c->Refresh(false);
    ASSERT_TRUE(RunUntil([&] { return c->model.row == 1; }));
    for (REGTYPE* r : {&c->model.dp.regA, &c->model.dp.regT, &c->model.dp.regTA, &c->model.dp.regR, &c->model.dp.regCC,
                       &c->model.dp.regY})
        r->cval = 0x21;
    c->clearLever->clicked = true;
    c->Refresh(false);
    ASSERT_TRUE(RunUntil([&] { return c->model.dp.regCC.cval == 0; }));
    EXPECT_EQ(c->model.dp.regA.cval | c->model.dp.regT.cval | c->model.dp.regTA.cval | c->model.dp.regR.cval, 0);
    EXPECT_EQ(c->model.dp.regY.cval, 0x21);
    EXPECT_EQ(c->model.row, 1);
    EXPECT_FALSE(c->clearLever->clicked);
    Rendered<DatapathCanvas> r(c);
    EXPECT_EQ(r.at(695, 200), kRed);  // row lamp 1
}

TEST_F(ExercisePages, PopupMenuOffersLoadThenSave) {
    std::unique_ptr<wxMenu> menu(newControlMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 23294);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Load control");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 23293);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Save control");
    // Any other command does nothing.
    auto* page = show(new DatapathWithALU(frame, wxDefaultPosition, wxSize(530, 310)));
    bool asked = false;
    ExerciseDialogs::chooseFile = [&](wxWindow*, bool, const wxString&, const wxString&) {
        asked = true;
        return wxString();
    };
    wxCommandEvent other(wxEVT_MENU, 23295);
    page->canvas->GetEventHandler()->ProcessEvent(other);
    EXPECT_FALSE(asked);
}

TEST_F(ExercisePages, SaveAndLoadControlThroughTheMenu) {
    auto* page = show(new DatapathWithALUandMemory(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    wxString chosen;
    wxString titleSeen, wildcardSeen;
    ExerciseDialogs::chooseFile = [&](wxWindow*, bool, const wxString& title, const wxString& wildcard) {
        titleSeen = title;
        wildcardSeen = wildcard;
        return chosen;
    };
    auto menu = [&](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        c->GetEventHandler()->ProcessEvent(e);
    };
    c->sourceFields[0]->SetValue("5A");
    c->levers[0][0]->on = c->levers[0][13]->on = true;
    c->sourceFields[4]->SetValue("12C");
    chosen = wxString::FromUTF8((dir / "run").string());
    menu(ID_EXERCISE_SAVE_CONTROL);
    EXPECT_EQ(titleSeen, "Save control to file");
    EXPECT_EQ(wildcardSeen, "TAVRO datapath with memory (*.vq2)|*.vq2");
    std::ifstream in(dir / "run.vq2");
    std::string header, row0;
    std::getline(in, header);
    std::getline(in, row0);
    EXPECT_EQ(header, "## Zentrabix - Datapath with memory, Version 3");
    EXPECT_EQ(row0, "90,1,0,0,0,0,0,0,0,0,0,0,0,0,1");

    // Change the rows, step once, load: rows back, row and registers kept.
    c->levers[0][0]->on = false;
    c->levers[0][13]->on = false;
    c->sourceFields[4]->ChangeValue("00");
    c->clockLever->clicked = true;
    c->Evaluate();
    ASSERT_EQ(c->model.row, 1);
    const char regA = c->model.dp.regA.cval;
    chosen = wxString::FromUTF8((dir / "run.vq2").string());
    menu(ID_EXERCISE_LOAD_CONTROL);
    EXPECT_EQ(titleSeen, "Load control from file");
    EXPECT_TRUE(c->levers[0][0]->on);
    EXPECT_TRUE(c->levers[0][13]->on);
    EXPECT_EQ(c->sourceFields[4]->GetValue(), "12C");
    EXPECT_EQ(c->model.row, 1);
    EXPECT_EQ(c->model.dp.regA.cval, regA);

    // The extended name exists: the question is asked, No keeps the file.
    bool asked = false;
    ExerciseDialogs::askYesNo = [&](wxWindow*, const wxString&) {
        asked = true;
        return false;
    };
    c->levers[0][0]->on = false;
    chosen = wxString::FromUTF8((dir / "run").string());
    menu(ID_EXERCISE_SAVE_CONTROL);
    EXPECT_TRUE(asked);
    std::ifstream again(dir / "run.vq2");
    std::getline(again, header);
    std::getline(again, row0);
    EXPECT_EQ(row0, "90,1,0,0,0,0,0,0,0,0,0,0,0,0,1");

    // A save that fails says so.
    wxString told;
    ExerciseDialogs::tell = [&](wxWindow*, const wxString& m) { told = m; };
    chosen = wxString::FromUTF8((dir / "missing" / "x.vq2").string());
    menu(ID_EXERCISE_SAVE_CONTROL);
    EXPECT_TRUE(told.StartsWith("Cannot save")) << told;

    // Cancel and an unreadable file change nothing.
    chosen.clear();
    menu(ID_EXERCISE_LOAD_CONTROL);
    chosen = wxString::FromUTF8((dir / "none.vq2").string());
    menu(ID_EXERCISE_LOAD_CONTROL);
    EXPECT_FALSE(c->levers[0][0]->on);
}

// The page's own dialogs: the save dialog in the working folder, and the
// question, in the page's words, when the extension added to the typed
// name finds a file the dialog did not ask about.
TEST_F(ExercisePages, SaveControlDialogAndTheReplaceQuestion) {
    struct KeepCwd {
        wxString cwd = wxGetCwd();
        ~KeepCwd() { wxSetWorkingDirectory(cwd); }
    } keep;
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(dir.string())));
    { std::ofstream(dir / "run.vq1") << "a student's file\n"; }
    auto* page = show(new DatapathWithALU(frame, wxDefaultPosition, wxSize(530, 310)));
    wxCommandEvent save(wxEVT_MENU, ID_EXERCISE_SAVE_CONTROL);
    zxtest::FileDialogSeen dialog;
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(page->canvas->GetEventHandler()->ProcessEvent(save),
                  zxtest::ExpectFileDialog(wxString::FromUTF8((dir / "run").string()), wxID_OK, &dialog),
                  zxtest::ExpectMessage(wxNO, &seen));
    EXPECT_EQ(dialog.title, "Save control to file");
    EXPECT_EQ(dialog.wildcard, "TAVRO datapath with ALU (*.vq1)|*.vq1");
    EXPECT_EQ(dialog.directory, wxString::FromUTF8(dir.string()));
    EXPECT_EQ(dialog.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen.message,
              wxString::FromUTF8((dir / "run.vq1").string()) + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(seen.caption, "Save control");
    EXPECT_EQ(seen.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    std::stringstream kept;
    kept << std::ifstream(dir / "run.vq1").rdbuf();
    EXPECT_EQ(kept.str(), "a student's file\n");

    wxTEST_DIALOG(page->canvas->GetEventHandler()->ProcessEvent(save),
                  zxtest::ExpectFileDialog(wxString::FromUTF8((dir / "run").string())),
                  zxtest::ExpectMessage(wxYES, &seen));
    std::ifstream in(dir / "run.vq1");
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "## Zentrabix - Datapath with ALU, Version 3");
}

// A name written on another system may be Latin-1, which is no UTF-8: the
// page loads and saves the file under the very bytes the dialog gave, not a
// look-alike.
TEST_F(ExercisePages, ControlFileUnderANameThatIsNoUtf8) {
    const std::string name =
        "\xFC"
        "bung.vq2";
    ASSERT_EQ(NativePathBytes(PathFromNativeBytes(name)), name) << "this locale's file names cannot hold the name";
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    {
        std::ofstream out(dir / name);
        out << "## Zentrabix - Datapath with memory, Version 3\n90,1,0,0,0,0,0,0,0,0,0,0,0,0,1\n";
        for (int row = 1; row < 11; ++row) out << 0 << zeros;
        out << "##<\n";
    }
    auto* page = show(new DatapathWithALUandMemory(frame, wxDefaultPosition, wxSize(530, 310)));
    DatapathCanvas* c = page->canvas;
    // What the file dialog gives for the file it shows.
    const wxString chosen = PathFromNativeBytes((dir / name).string());
    ExerciseDialogs::chooseFile = [&](wxWindow*, bool, const wxString&, const wxString&) { return chosen; };
    wxString told;
    ExerciseDialogs::tell = [&](wxWindow*, const wxString& m) { told = m; };
    auto menu = [&](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        c->GetEventHandler()->ProcessEvent(e);
    };

    menu(ID_EXERCISE_LOAD_CONTROL);
    EXPECT_EQ(c->sourceFields[0]->GetValue(), "5A");
    EXPECT_TRUE(c->levers[0][0]->on);
    EXPECT_TRUE(c->levers[0][13]->on);

    c->levers[0][1]->on = true;
    menu(ID_EXERCISE_SAVE_CONTROL);
    EXPECT_EQ(told, "");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{name});
    std::ifstream in(dir / name);
    std::string header, row0;
    std::getline(in, header);
    std::getline(in, row0);
    EXPECT_EQ(row0, "90,1,1,0,0,0,0,0,0,0,0,0,0,0,1");
}

// A main window for the pages: the shell they reach through their parent.
class HostFrame : public wxFrame, public FakeToolHost {
public:
    HostFrame() : wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(1250, 650)), FakeToolHost(this) {}
};

// A control file saved from any of the three pages shows in the main
// window's file tree, as every tool's saved file does.
TEST_F(ExercisePages, SavedControlFileReachesTheFileTree) {
    auto* host = new HostFrame;
    host->Show();
    WaitShown(host);
    struct Page {
        DatapathCanvas* canvas;
        const char* file;
    };
    auto* alu = new DatapathWithALU(host, wxDefaultPosition, wxSize(530, 310));
    auto* memory = new DatapathWithALUandMemory(host, wxDefaultPosition, wxSize(530, 310));
    auto* flags = new DatapathWithFlagsALUandMemory(host, wxDefaultPosition, wxSize(530, 310));
    const Page pages[] = {{alu->canvas, "alu.vq1"}, {memory->canvas, "memory.vq2"}, {flags->canvas, "flags.vq3"}};
    wxString chosen;
    ExerciseDialogs::chooseFile = [&](wxWindow*, bool, const wxString&, const wxString&) { return chosen; };
    for (const Page& p : pages) {
        const int before = host->refreshes;
        chosen = wxString::FromUTF8((dir / p.file).string());
        wxCommandEvent save(wxEVT_MENU, ID_EXERCISE_SAVE_CONTROL);
        p.canvas->GetEventHandler()->ProcessEvent(save);
        EXPECT_TRUE(fs::exists(dir / p.file)) << p.file;
        EXPECT_EQ(host->refreshes, before + 1) << p.file;
    }
}

}  // namespace
