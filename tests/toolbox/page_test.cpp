// The toolbox page under a private display: what a student does with the
// mouse, the boxes and the buttons, checked on the model and on the pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "tests/toolhost/faketoolhost.h"
#include "toolbox/core/editing.h"
#include "toolbox/core/toolboxids.h"
#include "toolbox/flatbutton.h"
#include "toolbox/tavrotoolbox.h"
#include "toolbox/tavrotoolboxcanvas.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/uitest.h"
#include "tests/support/wxtest.h"

using namespace switchnet;

namespace {

// One question the page put through its m_ask hook, kept in the order asked, so a test can check
// the text, the caption and the button style flags (for example, whether wxCANCEL was offered).
struct Asked {
    wxString message, caption;
    long style;
};

// Builds a frame holding one TavroToolbox and swaps the page's three interaction hooks (question,
// file choice, pop-up menu) for scripted lambdas. Each test then drives the page through
// synchronous events and reads back what was asked, which files were requested and which menus
// popped up.
class ToolboxPage : public ::testing::Test {
protected:
    void SetUp() override {
        cwd = wxGetCwd();  // a load makes the file's folder the working one
        frame = new wxFrame(nullptr, wxID_ANY, "toolbox", wxDefaultPosition, wxSize(1000, 700));
        host.window = frame;
        page = new TavroToolbox(frame, &host);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        // Later checks need real sizes from layout, such as the canvas width in the first test, so
        // the test stops here if the frame never shows.
        ASSERT_TRUE(WaitShown(frame));
        frame->Layout();
        canvas = page->m_canvas;
        // Each question is recorded, then answered with the front of answers, which is removed.
        // With answers = {wxYES, wxOK}, the first question gets Yes and the second OK. An empty
        // queue fails the test and answers wxCANCEL, so a question nobody scripted shows up as a
        // failure instead of a silent choice.
        page->m_ask = [this](const wxString& m, const wxString& c, long s) {
            asked.push_back({m, c, s});
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << m;
                return int(wxCANCEL);
            }
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        // Records whether a save (true) or a load (false) was asked for and returns nextFile. An
        // empty nextFile is how the tests play a cancelled file dialog.
        page->m_chooseFile = [this](bool save) {
            chosen.push_back(save);
            return nextFile;
        };
        // Nothing is shown on screen: only the menu's item count is recorded. When popupChoice is
        // non-zero, a wxEVT_MENU with that id goes straight to the window's handler, as if the
        // student had picked it. With popupChoice zero nothing is picked.
        page->m_popup = [this](wxWindow* w, wxMenu* menu, const wxPoint&) {
            popups.push_back(menu->GetMenuItemCount());
            if (popupChoice) {
                wxCommandEvent pick(wxEVT_MENU, popupChoice);
                pick.SetEventObject(menu);
                w->GetEventHandler()->ProcessEvent(pick);
            }
        };
        // Lets pending layout and paint events finish, so the test starts from a settled page.
        WaitSettled(frame);
    }
    void TearDown() override {
        DestroyAndWait(frame);
        // Restored after the frame is gone, because a load inside a test moves the working folder
        // into the scratch folder.
        wxSetWorkingDirectory(cwd);
    }

    // Read again on every call, so each use sees the canvas's live model.
    SwitchNet& net() { return canvas->Net(); }
    // Builds a mouse event at canvas window coordinates and processes it at once on the canvas's
    // handler. The real pointer never moves, so only the canvas's own logic reacts.
    void mouse(wxEventType type, int x, int y) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        e.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(e);
    }
    // Adds from the catalogue, as a pick of its item, and drops at (x, y)
    // of the canvas window after moving the mouse there.
    int place(int id, int x, int y) {
        // Set only around OnMenuAdd, so the scripted catalogue picks this id. Reset afterwards so
        // that later pop-ups pick nothing unless a test asks.
        popupChoice = id;
        wxCommandEvent add;
        page->OnMenuAdd(add);
        popupChoice = 0;
        // The new component is already the selected one while it follows the mouse, so its index
        // is taken before the drop.
        const int n = net().selected;
        // The new component follows the pointer, so it is moved near and then onto (x, y) before
        // the left press drops it. For example, a NOT placed at (240, 60) ends with its corner at
        // (191, 34).
        mouse(wxEVT_MOTION, x - 30, y - 30);
        mouse(wxEVT_MOTION, x, y);
        mouse(wxEVT_LEFT_DOWN, x, y);
        return n;
    }
    // SetValue raises the same text event that typing would, so the page sees an edit.
    void type(int i, int b, const char* text) { canvas->Box(i, b)->SetValue(text); }
    // Sends only the left release, because a flat button fires on release. Its click event is
    // queued rather than sent from the handler, so RunPending must run before any effect can be
    // checked.
    void click(wxFlatButton* button) {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
        RunPending();  // the click is queued
    }
    // Returns whether the page vetoed the close. Passing canVeto false plays a shutdown, where the
    // close cannot be refused.
    bool closeVetoed(bool canVeto) {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, page->GetId());
        close.SetEventObject(page);
        close.SetCanVeto(canVeto);
        page->GetEventHandler()->ProcessEvent(close);
        return close.GetVeto();
    }
    // Renders the canvas into an off-screen 900 by 500 white bitmap, so the pixels do not depend
    // on what the screen shows. The lamp helper reads this image at model coordinates.
    wxImage snapshot() {
        wxBitmap bmp(900, 500, 24);
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        canvas->Render(dc);
        dc.SelectObject(wxNullBitmap);
        return bmp.ConvertToImage();
    }
    // Colour at an input (or output) lamp of component i, beside the centre
    // so that the cross of an open lamp is missed.
    wxColour lamp(const wxImage& img, int i, bool input, int pin) {
        // FindKind supplies the kind's lamp offsets, which are relative to the component's corner.
        // Adding 2 pixels on each axis moves the sample off the centre.
        const comp& c = net().comps[i];
        const KindInfo* k = FindKind(c.kind);
        const Point p = input ? k->inLamps[pin] : k->outLamps[pin];
        const int x = c.X + p.x + 2, y = c.Y + p.y + 2;
        return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
    }
    std::vector<wxString> messages() const {
        std::vector<wxString> m;
        for (const Asked& a : asked) m.push_back(a.message);
        return m;
    }

    // Each test gets its own scratch folder for saves and loads. dir is declared after scratch, so
    // it is initialised from an already built folder.
    const ScratchFolder scratch{"tbpage"};
    const std::string dir = scratch.dir.string();
    wxString cwd;
    wxFrame* frame = nullptr;
    FakeToolHost host;
    TavroToolbox* page = nullptr;
    TavroToolboxCanvas* canvas = nullptr;
    std::vector<Asked> asked;
    std::vector<int> answers;
    std::vector<bool> chosen;
    wxString nextFile;
    std::vector<size_t> popups;
    // Zero means the scripted pop-up picks nothing.
    int popupChoice = 0;
};

// The lamp colours the pixel checks expect. BuildAnalyzeToggleClockAndSeeTheLamps shows which
// value each stands for: red for 1, grey for 0, white for an open input.
const wxColour kRed(255, 30, 30), kGrey(220, 220, 220), kBlack(0, 0, 0), kWhite(255, 255, 255);

TEST_F(ToolboxPage, NewPageShowsItsButtonsAndAnEmptyScrollingCanvas) {
    std::vector<wxString> labels, tips;
    std::vector<bool> enabled;
    for (wxWindow* w : page->m_buttonBar->GetChildren())
        if (auto* b = dynamic_cast<wxFlatButton*>(w)) {
            labels.push_back(b->GetShownLabel());
            tips.push_back(b->GetToolTipText());
            enabled.push_back(b->IsEnabled());
        }
    EXPECT_EQ(labels, (std::vector<wxString>{"Load", "Save", "Clear", "Analyze", "Design", "Clock", "Reset", "Add"}));
    EXPECT_EQ(tips, (std::vector<wxString>{"Load drawing from file", "Save drawing to file", "Clear drawing",
                                           "Switch to simulation", "Switch to design", "Clock pulse", "Reset flipflops",
                                           "Add a new component"}));
    // A new page has only Load and Add enabled. Save, Clear and Analyze wait for a component, and
    // Design, Clock and Reset wait for simulation.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(page->m_btnClock, page->m_buttonBar->GetChildren()[5]);
    // The scrolling area is fixed at 4100 by 2050 pixels and scrolls in steps of 10 pixels.
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(4100, 2050));
    int ux, uy;
    canvas->GetScrollPixelsPerUnit(&ux, &uy);
    EXPECT_EQ(ux, 10);
    EXPECT_EQ(uy, 10);
    EXPECT_GT(canvas->GetSize().GetWidth(), 500);
}

TEST_F(ToolboxPage, TwoPagesAreIndependent) {
    auto* second = new TavroToolbox(frame, &host);
    second->SetSize(900, 300);
    // Only the first page receives the NOT, so its count and stock change while the second page
    // keeps all 10 NOTs.
    place(ID_TB_ADD_NOT, 240, 60);
    EXPECT_EQ(net().count, 1);
    EXPECT_EQ(second->m_canvas->Net().count, 0);
    EXPECT_EQ(second->m_canvas->Net().remaining[kNot], 10);
    // The pictures the second page decoded still draw the first page's gate.
    const wxImage img = snapshot();
    const comp& c = net().comps[0];
    EXPECT_EQ(lamp(img, 0, true, 0), kGrey);
    // Counts dark pixels over the gate's 98 by 52 area from its corner. More than 100 means the
    // outline was really drawn.
    int ink = 0;
    for (int y = c.Y; y < c.Y + 52; ++y)
        for (int x = c.X; x < c.X + 98; ++x) ink += img.GetRed(x, y) < 128;
    EXPECT_GT(ink, 100);  // the symbol's black outline
    // Removed here so that only the fixture's own page is left when TearDown runs.
    second->Destroy();
}

TEST_F(ToolboxPage, FlatButtonSizeAndClickAfterLeftUp) {
    auto* bar = new wxFlatButtonBar(frame, wxFlatButton::kSystemPalette, 1, 2);
    wxFlatButton* b = bar->AddButton("x&&y &z");
    // "&&" shows as a single "&" and the lone "&" marks z as the accelerator. In the shown "x&y
    // z", the z sits at index 4.
    EXPECT_EQ(b->GetShownLabel(), "x&y z");
    EXPECT_EQ(b->GetAccelIndex(), 4);
    // A memory DC needs a selected bitmap and the GUI font before GetTextExtent gives usable
    // sizes. The button's best size should be the text plus 20 pixels wide and 6 pixels high,
    // within one pixel.
    wxMemoryDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxBitmap one(1, 1);
    dc.SelectObject(one);
    const wxSize text = dc.GetTextExtent("x&y z");
    const wxSize best = b->GetBestSize();
    EXPECT_NEAR(best.GetWidth(), text.GetWidth() + 20, 1);
    EXPECT_NEAR(best.GetHeight(), text.GetHeight() + 6, 1);

    int clicks = 0;
    b->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent&) { ++clicks; });
    wxMouseEvent up(wxEVT_LEFT_UP);
    b->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(clicks, 0);  // queued, not sent from inside the handler
    RunPending();
    EXPECT_EQ(clicks, 1);
    // After the release the button shows its hover look, not its normal one.
    EXPECT_EQ(b->GetLook(), wxFlatButton::kLookHover);
    b->Enable(false);
    // A disabled button queues no click, so the count stays at 1.
    b->DoActivate();
    RunPending();
    EXPECT_EQ(clicks, 1);

    wxFlatButton* t = bar->AddButton("Toggle");
    t->SetTogglable(true);
    std::vector<int> ints;
    t->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent& e) { ints.push_back(e.GetInt()); });
    // A togglable button flips its state on each activation and sends the new state in GetInt: 1
    // on the first, 0 on the second.
    t->DoActivate();
    t->DoActivate();
    RunPending();
    EXPECT_EQ(ints, (std::vector<int>{1, 0}));

    // A menu button goes down and queues its menu; a second press before
    // it shows only brings it up again.
    wxFlatButton* m = new wxFlatButton(frame, "Menu");
    int menuClicks = 0;
    m->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent&) { ++menuClicks; });
    m->SetPopupWindow(new wxMenu);
    EXPECT_TRUE(m->HasMenu());
    // The first activation checks the button and shows it pressed. The second, before the queued
    // menu runs, unchecks it and restores the normal look.
    m->DoActivate();
    EXPECT_TRUE(m->IsChecked());
    EXPECT_EQ(m->GetLook(), wxFlatButton::kLookPressed);
    m->DoActivate();
    EXPECT_FALSE(m->IsChecked());
    EXPECT_EQ(m->GetLook(), wxFlatButton::kLookNormal);
    m->SetPopupWindow(nullptr);  // the queued pop-up then finds no menu
    RunPending();
    EXPECT_EQ(menuClicks, 0);
}

TEST_F(ToolboxPage, CatalogueShowsLiveCountsAndIsRefusedWhilePlacingOrSimulating) {
    std::unique_ptr<wxMenu> menu(page->BuildCatalogue());
    // The top level holds Switch, a separator and the four group submenus. Each label carries the
    // page's live stock as "left of total".
    ASSERT_EQ(menu->GetMenuItemCount(), 6u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Switch (16 of 16)");
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 23315);
    const char* titles[] = {"Gates", "Decoders", "Flipflops", "Miscellaneous"};
    const std::vector<std::vector<std::pair<const char*, int>>> items = {
        {{"NOT (10 of 10)", 23296},
         {"2-input AND (12 of 12)", 23298},
         {"2-input NAND (8 of 8)", 23297},
         {"2-input OR (4 of 4)", 23300},
         {"2-input NOR (4 of 4)", 23299},
         {"3-input AND (4 of 4)", 23302},
         {"3-input NAND (4 of 4)", 23301},
         {"4-input AND (4 of 4)", 23303},
         {"4-input NAND (4 of 4)", 23304},
         {"4-input OR (4 of 4)", 23305},
         {"4-input NOR (4 of 4)", 23306},
         {"XOR (8 of 8)", 23307},
         {"NOT XOR (4 of 4)", 23308},
         {"Transmission gate (4 of 4)", 23318}},
        {{"Multiplexer 1/2 (6 of 6)", 23309},
         {"Multiplexer 1/4 (6 of 6)", 23310},
         {"Multiplexer 1/8 (6 of 6)", 23311},
         {"Decoder 2/4 (6 of 6)", 23312},
         {"Decoder 3/8 (6 of 6)", 23313},
         {"Decoder 4/16 (6 of 6)", 23314}},
        {{"SR-flipflop, async. (4 of 4)", 23316},
         {"SR-flipflop, edge triggered (4 of 4)", 23317},
         {"D-flipflop with gate (4 of 4)", 23321},
         {"D-flipflop (4 of 4)", 23320},
         {"T-flipflop (4 of 4)", 23322},
         {"JK-flipflop (4 of 4)", 23325}},
        {{"Full adder (1 of 1)", 23326},
         {"7-segment display (2 of 2)", 23327},
         {"Hexadecimal digit display (2 of 2)", 23328},
         {"Bus component (2 of 2)", 23319}},
    };
    for (int g = 0; g < 4; ++g) {
        wxMenuItem* sub = menu->FindItemByPosition(2 + g);
        EXPECT_EQ(sub->GetItemLabelText(), titles[g]);
        ASSERT_TRUE(sub->GetSubMenu());
        ASSERT_EQ(sub->GetSubMenu()->GetMenuItemCount(), items[g].size());
        for (size_t k = 0; k < items[g].size(); ++k) {
            const wxMenuItem* item = sub->GetSubMenu()->FindItemByPosition(k);
            EXPECT_EQ(item->GetItemLabelText(), items[g][k].first);
            // Every id is compared with a literal number, so renumbering a catalogue command fails
            // here.
            EXPECT_EQ(item->GetId(), items[g][k].second) << items[g][k].first;
            EXPECT_TRUE(item->IsEnabled());
        }
    }
    // Five D-flipflops are placed from a stock of four. The count still reaches 5 and the label
    // reads "-1 of 4", so placing past the stock is not refused.
    for (int k = 0; k < 5; ++k) place(ID_TB_ADD_DFF, 200, 80 + 70 * k);
    std::unique_ptr<wxMenu> after(page->BuildCatalogue());
    EXPECT_EQ(after->FindItem(ID_TB_ADD_DFF)->GetItemLabelText(), "D-flipflop (-1 of 4)");
    EXPECT_EQ(net().count, 5);

    popups.clear();
    // Starts a NOT that follows the mouse. While it is following, neither the Add command nor a
    // right press opens the catalogue, and the motion and left press then drop it.
    page->Menu(ID_TB_ADD_NOT);  // follows the mouse: no catalogue
    wxCommandEvent add;
    page->OnMenuAdd(add);
    mouse(wxEVT_RIGHT_DOWN, 700, 400);
    EXPECT_TRUE(popups.empty());
    mouse(wxEVT_MOTION, 700, 400);
    mouse(wxEVT_LEFT_DOWN, 700, 400);
    // A right click on an empty place opens the catalogue in design mode
    // only.
    mouse(wxEVT_RIGHT_DOWN, 900, 20);
    // Design mode with nothing following: the right press opens the full six-item catalogue.
    EXPECT_EQ(popups, std::vector<size_t>{6});
    popups.clear();
    // In simulation mode, the Add command and a right press on an empty place both open nothing.
    page->Menu(ID_TB_ANALYZE);
    ASSERT_EQ(net().sim, 1);
    page->OnMenuAdd(add);
    mouse(wxEVT_RIGHT_DOWN, 900, 20);
    EXPECT_TRUE(popups.empty());
}

TEST_F(ToolboxPage, BuildAnalyzeToggleClockAndSeeTheLamps) {
    const int sw = place(ID_TB_ADD_SWITCH, 60, 60);
    const int n = place(ID_TB_ADD_NOT, 240, 60);
    const int d = place(ID_TB_ADD_DFF, 420, 60);
    const int bus = place(ID_TB_ADD_BUS, 300, 330);
    const int reader = place(ID_TB_ADD_NOT, 600, 300);
    ASSERT_EQ(net().count, 5);
    // The NOT lands snapped and anchored: pointer (240, 60) -> corner (191, 34).
    EXPECT_EQ(net().comps[n].X, 191);
    EXPECT_EQ(net().comps[n].Y, 34);
    EXPECT_TRUE(canvas->Box(n, 0)->IsShown());
    // The box sits 40 pixels left of and 16 pixels below the corner: (191, 34) becomes (151, 50).
    EXPECT_EQ(canvas->Box(n, 0)->GetPosition(), wxPoint(151, 50));
    type(sw, 0, "In");
    type(n, 0, "in");
    type(d, 0, "u1");
    type(bus, 0, "1");
    type(bus, 1, "0");
    // Bus boxes 2 to 7 are emptied, so those inputs show open (white), while "1" and "0" show red
    // and grey.
    for (int b = 2; b < 8; ++b) type(bus, b, "");
    type(reader, 0, "u3");

    wxImage img = snapshot();
    EXPECT_EQ(lamp(img, bus, true, 0), kRed);    // "1"
    EXPECT_EQ(lamp(img, bus, true, 1), kGrey);   // "0"
    EXPECT_EQ(lamp(img, bus, true, 2), kWhite);  // empty: open
    EXPECT_EQ(lamp(img, d, false, 0), kRed);     // a new flip-flop: Q = 1

    // Analyze switches to simulation: the boxes are locked, Clock becomes available and Add is
    // refused.
    click(page->m_btnAnalyze);
    ASSERT_EQ(net().sim, 1);
    EXPECT_FALSE(canvas->Box(n, 0)->IsEnabled());
    EXPECT_TRUE(page->m_btnClock->IsEnabled());
    EXPECT_FALSE(page->m_btnAdd->IsEnabled());
    img = snapshot();
    EXPECT_EQ(lamp(img, n, false, 0), kRed);  // NOT of the switch, which is down
    EXPECT_EQ(lamp(img, bus, false, 0), kBlack);
    EXPECT_EQ(lamp(img, reader, true, 0), kBlack);

    // Flip the switch at its lever: the analysis runs again at once.
    const comp& s = net().comps[sw];
    // A press 12 pixels into the switch's corner lands on its lever and sets switchState to 1. The
    // analysis reruns with no button press, so the NOT's output turns grey.
    mouse(wxEVT_LEFT_DOWN, s.X + 12, s.Y + 12);
    EXPECT_EQ(net().comps[sw].switchState, 1);
    img = snapshot();
    EXPECT_EQ(lamp(img, n, false, 0), kGrey);
    EXPECT_EQ(lamp(img, d, false, 0), kRed);
    // A clock pulse loads the NOT's 0 into Q, and the second output shows 1. Reset then returns Q
    // to 1, the value of a new flip-flop.
    click(page->m_btnClock);
    img = snapshot();
    EXPECT_EQ(lamp(img, d, false, 0), kGrey);  // Q took the NOT's 0
    EXPECT_EQ(lamp(img, d, false, 1), kRed);
    click(page->m_btnReset);
    img = snapshot();
    EXPECT_EQ(lamp(img, d, false, 0), kRed);
    click(page->m_btnDesign);
    EXPECT_EQ(net().sim, 0);
    EXPECT_TRUE(canvas->Box(n, 0)->IsEnabled());
    // The whole build, analyze, clock and reset sequence put no question to the student.
    EXPECT_TRUE(asked.empty());
}

TEST_F(ToolboxPage, FailedAnalyzeStaysInDesignWithTheParseMessage) {
    // The NOT's input names a signal that no component defines.
    const int n = place(ID_TB_ADD_NOT, 240, 60);
    type(n, 0, "u7");
    answers = {wxOK};
    click(page->m_btnAnalyze);
    // The analysis fails, so the page stays in design. Analyze stays enabled and Clock stays
    // disabled, and the single message carries the parse caption.
    EXPECT_EQ(net().sim, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "Undefined input signal: 'u7'");
    EXPECT_EQ(asked[0].caption, "Parse error");
    EXPECT_TRUE(page->m_btnAnalyze->IsEnabled());
    EXPECT_FALSE(page->m_btnClock->IsEnabled());
}

// A choice from the catalogue that the toolkit pops up reaches the page,
// which binds each catalogue command by its number.
TEST_F(ToolboxPage, TheRealCatalogueAddsWhatIsChosen) {
    wxMenu* shown = nullptr;
    // The real PopupMenu runs here. shown points at the menu only while that modal pop-up is open,
    // so the timer knows when keys may be sent.
    page->m_popup = [&](wxWindow* w, wxMenu* menu, const wxPoint& at) {
        shown = menu;
        w->PopupMenu(menu, at);
        shown = nullptr;
    };
    // The pop-up runs a loop of its own; the keys go in from a timer there.
    wxUIActionSimulator keys;
    bool chosen = false;
    wxTimer timer;
    // Fires every 50 ms inside the pop-up's own event loop. The chosen flag makes sure Down and
    // Return are sent only once, picking the first item, the switch.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (chosen || !shown || !IsMenuOpen(shown)) return;
        chosen = true;
        keys.Char(WXK_DOWN);  // the first item: a switch
        keys.Char(WXK_RETURN);
    });
    timer.Start(50);
    zxtest::ClickAt(page->m_btnAdd, wxPoint(10, 10));
    // kNewFollows is the state in which a newly added component follows the mouse, so reaching it
    // proves the menu choice came through.
    EXPECT_TRUE(RunUntil([&] { return net().editState == kNewFollows; })) << "the choice did not reach the page";
    timer.Stop();
    ASSERT_TRUE(chosen) << "the catalogue did not open";
    EXPECT_EQ(net().comps[net().selected].kind, kSwitch);
}

TEST_F(ToolboxPage, MoveAndDeleteInBothModes) {
    const int a = place(ID_TB_ADD_NOT, 240, 60);
    const int b = place(ID_TB_ADD_NOT, 240, 200);
    type(b, 0, "u0");
    // Move a through its pop-up.
    popups.clear();
    popupChoice = ID_TB_MOVE;
    const comp& ca = net().comps[a];
    // A right press 50 by 20 pixels into the NOT's body opens its own two-item pop-up, where
    // popupChoice picks Move.
    mouse(wxEVT_RIGHT_DOWN, ca.X + 50, ca.Y + 20);
    popupChoice = 0;
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], 2u);  // Move, Delete
    EXPECT_EQ(net().editState, kMoveChosen);
    mouse(wxEVT_MOTION, 400, 100);
    mouse(wxEVT_MOTION, 480, 120);
    // While the component follows the pointer, its box is hidden.
    EXPECT_EQ(net().comps[a].placement, kFollowing);
    EXPECT_FALSE(canvas->Box(a, 0)->IsShown());
    mouse(wxEVT_LEFT_DOWN, 480, 120);
    // The drop puts the corner at the pointer minus (49, 26), here (431, 94). The box then sits at
    // (391, 110), using the same (-40, +16) offset as a fresh placement.
    EXPECT_EQ(net().comps[a].X, 480 - 49);
    EXPECT_EQ(net().comps[a].Y, 120 - 26);
    EXPECT_TRUE(canvas->Box(a, 0)->IsShown());
    EXPECT_EQ(canvas->Box(a, 0)->GetPosition(), wxPoint(480 - 49 - 40, 120 - 26 + 16));

    click(page->m_btnAnalyze);
    ASSERT_EQ(net().sim, 1);
    // A move in simulation mode: the boxes come back disabled, the lamps
    // keep their values.
    popupChoice = ID_TB_MOVE;
    mouse(wxEVT_RIGHT_DOWN, net().comps[a].X + 50, net().comps[a].Y + 20);
    popupChoice = 0;
    mouse(wxEVT_MOTION, 300, 300);
    mouse(wxEVT_MOTION, 600, 360);
    mouse(wxEVT_LEFT_DOWN, 600, 360);
    EXPECT_EQ(net().comps[a].X, 600 - 49);
    EXPECT_EQ(net().sim, 1);
    EXPECT_TRUE(canvas->Box(a, 0)->IsShown());
    EXPECT_FALSE(canvas->Box(a, 0)->IsEnabled());
    EXPECT_EQ(lamp(snapshot(), a, false, 0), kRed);  // NOT of "0"
    // Deleting a in simulation mode re-parses: b named it, so back to design.
    answers = {wxOK};
    popupChoice = ID_TB_DELETE;
    mouse(wxEVT_RIGHT_DOWN, net().comps[a].X + 50, net().comps[a].Y + 20);
    popupChoice = 0;
    // The deleted slot is marked unused and its boxes are destroyed, so Box returns null.
    EXPECT_EQ(net().comps[a].used, 0);
    EXPECT_EQ(canvas->Box(a, 0), nullptr);
    EXPECT_EQ(net().sim, 0);
    EXPECT_EQ(messages(), std::vector<wxString>{"Undefined input signal: 'u0'"});

    type(b, 0, "1");
    click(page->m_btnAnalyze);
    ASSERT_EQ(net().sim, 1);
    // Deleting through the command acts on the selected component. Removing the last one ends
    // simulation and returns the buttons to their empty-page state.
    net().selected = b;
    page->Menu(ID_TB_DELETE);
    EXPECT_EQ(net().count, 0);
    EXPECT_EQ(net().sim, 0);
    EXPECT_TRUE(page->m_btnLoad->IsEnabled());
    EXPECT_TRUE(page->m_btnAdd->IsEnabled());
    EXPECT_FALSE(page->m_btnSave->IsEnabled());
    EXPECT_FALSE(page->m_btnClear->IsEnabled());
    EXPECT_FALSE(page->m_btnAnalyze->IsEnabled());
}

TEST_F(ToolboxPage, DragOnAScrolledCanvasLandsUnderThePointer) {
    // With 10 pixels per unit, scrolling 20 units moves the view 200 pixels down.
    canvas->Scroll(0, 20);  // 200 pixels down
    WaitSettled(canvas);
    const int n = place(ID_TB_ADD_NOT, 240, 60);
    EXPECT_EQ(net().comps[n].X, 191);
    EXPECT_EQ(net().comps[n].Y, 258 - 26);  // pointer 60 + 200, snapped
    // Box positions are in window coordinates: the model Y of 232, minus the 200-pixel scroll,
    // plus the 16-pixel box offset.
    EXPECT_EQ(canvas->Box(n, 0)->GetPosition(), wxPoint(151, 232 - 200 + 16));
}

TEST_F(ToolboxPage, EnterMovesToTheNextBoxAndWraps) {
    const int a = place(ID_TB_ADD_AND2, 240, 60);
    const int b = place(ID_TB_ADD_NOT, 240, 200);
    // The frame is raised so its boxes can take focus. Focus moves asynchronously, which is why
    // each step waits with RunUntil.
    frame->Raise();
    canvas->Box(a, 1)->SetFocus();
    RunUntil([&] { return wxWindow::FindFocus() == canvas->Box(a, 1); });
    wxCommandEvent enter(wxEVT_TEXT_ENTER, canvas->Box(a, 1)->GetId());
    enter.SetEventObject(canvas->Box(a, 1));
    canvas->Box(a, 1)->GetEventHandler()->ProcessEvent(enter);
    // Enter in the AND's second box moves focus to the next component's first box.
    RunUntil([&] { return wxWindow::FindFocus() == canvas->Box(b, 0); });
    EXPECT_EQ(wxWindow::FindFocus(), canvas->Box(b, 0));
    wxCommandEvent last(wxEVT_TEXT_ENTER, canvas->Box(b, 0)->GetId());
    last.SetEventObject(canvas->Box(b, 0));
    canvas->Box(b, 0)->GetEventHandler()->ProcessEvent(last);
    // Enter in the last box of the last component wraps round to the first box of component 0.
    RunUntil([&] { return wxWindow::FindFocus() == canvas->Box(0, 0); });
    EXPECT_EQ(wxWindow::FindFocus(), canvas->Box(0, 0));
}

TEST_F(ToolboxPage, SaveClearAndLoadThroughScriptedDialogs) {
    // With nothing drawn, Save and Clear open no dialog and ask nothing.
    page->Menu(ID_TB_SAVE);  // nothing to save: no dialog
    page->Menu(ID_TB_CLEAR);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(asked.empty());

    const int sw = place(ID_TB_ADD_SWITCH, 60, 60);
    const int n = place(ID_TB_ADD_AND2, 240, 60);
    type(sw, 0, "Go");
    type(n, 0, "");
    type(n, 1, "Go");
    // The name comes back without an extension, and the page saves it as circuit.tb.
    nextFile = wxString::FromUTF8(dir + "/circuit");  // no extension
    click(page->m_btnSave);
    const std::string path = dir + "/circuit.tb";
    std::ifstream in(path);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    // One block per component. Only non-empty boxes are written, so the AND's emptied first box
    // gives no IV[0] line.
    EXPECT_EQ(text.str(),
              "## Zentrabix - Switchnet Tool, Version 3\n>NUM:0,TYPE:29,X=40,Y=34\nIV[0]Go\n<\n"
              ">NUM:1,TYPE:3,X=191,Y=33\nIV[1]Go\n<\n##<\n");
    // The host is told once that a file was written.
    EXPECT_EQ(host.refreshes, 1);

    // Answering No to the load question keeps both components.
    answers = {wxNO};
    click(page->m_btnLoad);
    EXPECT_EQ(net().count, 2);
    EXPECT_EQ(asked.back().message, "Current drawing will be lost, are you sure?");
    EXPECT_EQ(asked.back().caption, "Load");
    answers = {wxYES};
    click(page->m_btnClear);
    EXPECT_EQ(asked.back().message, "Drawing will be lost, are you sure?");
    EXPECT_EQ(net().count, 0);
    EXPECT_FALSE(page->m_btnClear->IsEnabled());

    nextFile = wxString::FromUTF8(path);
    // Loading into an empty drawing asks nothing. The load also makes the file's folder the
    // working one, as the cwd check shows.
    click(page->m_btnLoad);  // empty drawing: no question
    EXPECT_EQ(net().count, 2);
    EXPECT_EQ(canvas->Box(1, 0)->GetValue(), "");  // stays empty, not "0"
    EXPECT_EQ(canvas->Box(1, 1)->GetValue(), "Go");
    EXPECT_TRUE(canvas->Box(1, 1)->IsShown());
    // The second box sits 30 pixels below the corner, one row lower than the first box's 16.
    EXPECT_EQ(canvas->Box(1, 1)->GetPosition(), wxPoint(191 - 40, 33 + 30));
    EXPECT_EQ(wxGetCwd(), wxString::FromUTF8(dir));
    click(page->m_btnAnalyze);
    EXPECT_EQ(net().sim, 1);

    // Yes, then a cancelled file dialog, leaves an empty drawing.
    click(page->m_btnDesign);
    answers = {wxYES};
    nextFile.clear();
    // Yes clears the drawing before the file is chosen, so a cancelled dialog leaves it empty and
    // out of simulation.
    click(page->m_btnLoad);
    EXPECT_EQ(net().count, 0);
    EXPECT_EQ(net().sim, 0);
}

// A press on Clear that the student drags onto the canvas and releases
// there asks nothing: GTK hands that release to the button all the same.
// A click on Clear asks.
TEST_F(ToolboxPage, ClearActsOnlyOnAReleaseOverIt) {
    place(ID_TB_ADD_NOT, 240, 60);
    wxFlatButton* clear = page->m_btnClear;
    ASSERT_TRUE(clear->IsEnabled());
    WaitSettled(frame);
    // Screen points at the middle of Clear and at (500, 300) on the canvas, checked to lie outside
    // the button.
    const wxPoint onButton = clear->ClientToScreen(wxPoint(clear->GetSize().x / 2, clear->GetSize().y / 2));
    const wxPoint onCanvas = canvas->ClientToScreen(wxPoint(500, 300));
    ASSERT_FALSE(clear->GetScreenRect().Contains(onCanvas));
    wxUIActionSimulator sim;
    sim.MouseMove(onButton);
    RunPending();
    sim.MouseDown();
    // A real press gives the pressed look. Moving onto the canvas restores the normal look, and
    // the release there must not clear anything.
    RunUntil([clear] { return clear->GetLook() == wxFlatButton::kLookPressed; });
    EXPECT_EQ(clear->GetLook(), wxFlatButton::kLookPressed);
    sim.MouseMove(onCanvas);
    RunUntil([clear] { return clear->GetLook() == wxFlatButton::kLookNormal; });
    EXPECT_EQ(clear->GetLook(), wxFlatButton::kLookNormal) << "leaving restores the normal look";
    sim.MouseUp();
    RunPending();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(net().count, 1);
    EXPECT_EQ(clear->GetLook(), wxFlatButton::kLookNormal);

    answers = {wxNO};
    // A full click over the button asks, and No keeps the component.
    zxtest::ClickAt(clear, wxPoint(clear->GetSize().x / 2, clear->GetSize().y / 2));
    RunPending();  // the click is queued
    EXPECT_EQ(messages(), std::vector<wxString>{"Drawing will be lost, are you sure?"});
    EXPECT_EQ(net().count, 1);
}

// A drawing written elsewhere may hold Latin-1 names: the box shows them,
// the parse reads them (not an empty, unconnected box) and a save writes
// the bytes that were read.
TEST_F(ToolboxPage, Latin1BoxTextsAreShownParsedAndSavedAsRead) {
    const std::string drawing =
        "## Zentrabix - Switchnet Tool, Version 3\n>NUM:0,TYPE:29,X=40,Y=34\nIV[0]K\xF6\n<\n"
        ">NUM:1,TYPE:1,X=191,Y=33\nIV[0]\xC4nd\n<\n##<\n";
    const std::string path = dir + "/latin1.tb";
    { std::ofstream(path, std::ios::binary) << drawing; }
    nextFile = wxString::FromUTF8(path);
    click(page->m_btnLoad);
    ASSERT_EQ(net().count, 2);
    EXPECT_EQ(canvas->Box(0, 0)->GetValue(), wxString(L"K\u00F6"));
    EXPECT_EQ(canvas->Box(1, 0)->GetValue(), wxString(L"\u00C4nd"));
    // A drawing that was just loaded counts as unmodified.
    EXPECT_FALSE(page->IsModified());

    nextFile = wxString::FromUTF8(dir + "/again.tb");
    click(page->m_btnSave);
    std::ifstream in(dir + "/again.tb", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The save writes back exactly the bytes that were read.
    EXPECT_EQ(text.str(), drawing);

    answers = {wxOK};
    click(page->m_btnAnalyze);
    EXPECT_EQ(net().sim, 0);
    // The first parse stops at the switch's name. After it is renamed to K, the parse reaches the
    // gate and reports its name as read, so that box was not treated as empty.
    EXPECT_EQ(messages(), (std::vector<wxString>{"Illegal symbol name"}));
    type(0, 0, "K");  // renamed; the gate's box still holds what was read
    answers = {wxOK};
    click(page->m_btnAnalyze);
    EXPECT_EQ(asked.back().message, wxString(L"Undefined variable: '\u00C4nd'"));
}

TEST_F(ToolboxPage, AddedExtensionDoesNotOverwriteWithoutAQuestion) {
    place(ID_TB_ADD_NOT, 240, 60);
    const std::string path = dir + "/circuit.tb";
    { std::ofstream(path) << "a student's other drawing\n"; }
    nextFile = wxString::FromUTF8(dir + "/circuit");
    answers = {wxNO};
    // The chosen name had no extension, so the page itself asks before replacing the existing
    // circuit.tb. No keeps both the file and the modified state.
    click(page->m_btnSave);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message,
              "A file named \"" + wxString::FromUTF8(path) + "\" already exists. Do you want to replace it?");
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), "a student's other drawing\n");
    EXPECT_TRUE(page->IsModified());

    // Yes replaces the file with the drawing, which is then unmodified.
    answers = {wxYES};
    click(page->m_btnSave);
    std::stringstream saved;
    saved << std::ifstream(path).rdbuf();
    EXPECT_EQ(saved.str().rfind("## Zentrabix", 0), 0u);
    EXPECT_FALSE(page->IsModified());
}

// The toolkit's own dialog: it opens in the main window's working folder,
// and "circuit" typed there is saved as circuit.tb.
TEST_F(ToolboxPage, SaveDialogOpensInTheWorkingFolderAndTheExtensionIsAdded) {
    // A null hook makes the page open the toolkit's own file dialog.
    page->m_chooseFile = nullptr;
    host.directory = wxString::FromUTF8(dir);
    place(ID_TB_ADD_NOT, 240, 60);
    zxtest::FileDialogSeen dialog;
    // The scripted dialog answers OK with "circuit" and records its title, wildcard, folder and
    // style.
    wxTEST_DIALOG(click(page->m_btnSave),
                  zxtest::ExpectFileDialog(wxString::FromUTF8(dir + "/circuit"), wxID_OK, &dialog));
    EXPECT_EQ(dialog.title, "Save drawing to file");
    EXPECT_EQ(dialog.wildcard, "TAVRO toolbox files (*.tb)|*.tb");
    EXPECT_EQ(dialog.directory, host.directory);
    // Overwriting is confirmed by the dialog's own prompt flag, so the page asks nothing itself.
    EXPECT_EQ(dialog.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(asked.empty());
    std::stringstream saved;
    saved << std::ifstream(dir + "/circuit.tb").rdbuf();
    EXPECT_EQ(saved.str().rfind("## Zentrabix", 0), 0u);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(ToolboxPage, ClosingAnUnsavedDrawingAsks) {
    // Closing an empty page is never refused.
    EXPECT_FALSE(closeVetoed(true));  // empty: nothing asked
    EXPECT_TRUE(asked.empty());
    place(ID_TB_ADD_NOT, 240, 60);

    answers = {wxCANCEL};
    // A Cancel answer vetoes the close. The question offers Cancel because this close can be
    // refused.
    EXPECT_TRUE(closeVetoed(true));
    EXPECT_EQ(asked.back().message, "Save drawing?");
    EXPECT_EQ(asked.back().caption, "Switchbox");
    EXPECT_TRUE(asked.back().style & wxCANCEL);

    answers = {wxOK};  // neither Yes nor No, as a closed question may answer
    EXPECT_TRUE(closeVetoed(true));

    answers = {wxNO};
    EXPECT_FALSE(closeVetoed(true));

    answers = {wxYES};
    nextFile.clear();  // the save dialog is cancelled: the page stays
    EXPECT_TRUE(closeVetoed(true));

    // Yes, then a save into a missing folder: the error is answered OK and the close is refused.
    answers = {wxYES, wxOK};
    nextFile = wxString::FromUTF8(dir + "/no/such/folder/c.tb");
    EXPECT_TRUE(closeVetoed(true));
    EXPECT_EQ(asked.back().caption, "Cannot save");

    answers = {wxYES};
    nextFile = wxString::FromUTF8(dir + "/kept.tb");
    // A successful save lets the close go through and leaves the file on disk.
    EXPECT_FALSE(closeVetoed(true));
    EXPECT_TRUE(std::ifstream(dir + "/kept.tb").good());

    // Just saved: nothing to ask, whether the close can be refused or not.
    asked.clear();
    EXPECT_FALSE(closeVetoed(true));
    EXPECT_FALSE(closeVetoed(false));
    EXPECT_TRUE(asked.empty());
    // A switch flipped is no change of the drawing; a box typed in is.
    net().comps[0].switchState ^= 1;
    EXPECT_FALSE(closeVetoed(true));
    type(0, 0, "1");
    answers = {wxCANCEL};
    EXPECT_TRUE(closeVetoed(true));
    type(0, 0, "0");  // back to what was saved
    EXPECT_FALSE(closeVetoed(true));
    // Of all the closes since the clear, only the one after typing "1" asked anything.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ToolboxPage, ShutdownAsksUntilSavedOrRefused) {
    place(ID_TB_ADD_NOT, 240, 60);
    // Yes/No only, saved on Yes, never refused.
    answers = {wxYES};
    nextFile = wxString::FromUTF8(dir + "/shutdown.tb");
    // When the close cannot be refused, the question offers only Yes and No, and Yes saves.
    EXPECT_FALSE(closeVetoed(false));
    EXPECT_FALSE(asked.back().style & wxCANCEL);
    EXPECT_TRUE(std::ifstream(dir + "/shutdown.tb").good());
    EXPECT_TRUE(page->IsShown());  // the page never destroys itself

    // A failed save is no answer: the question comes again until No.
    type(0, 0, "1");
    asked.clear();
    // Yes fails to save and the error gets OK, then the question comes again and No ends the
    // shutdown.
    answers = {wxYES, wxOK, wxNO};
    nextFile = wxString::FromUTF8(dir + "/no/such/folder/c.tb");
    EXPECT_FALSE(closeVetoed(false));
    EXPECT_EQ(messages(),
              (std::vector<wxString>{"Save drawing?", "Cannot save drawing to " + nextFile, "Save drawing?"}));
}

TEST_F(ToolboxPage, LoadedDrawingClosesWithoutAQuestion) {
    place(ID_TB_ADD_NOT, 240, 60);
    const std::string path = dir + "/loaded.tb";
    nextFile = wxString::FromUTF8(path);
    click(page->m_btnSave);
    answers = {wxYES};
    click(page->m_btnClear);
    click(page->m_btnLoad);
    ASSERT_EQ(net().count, 1);
    asked.clear();
    // A drawing that was just loaded closes without a question.
    EXPECT_FALSE(closeVetoed(true));
    EXPECT_TRUE(asked.empty());
    // A component added after the load is a change.
    place(ID_TB_ADD_NOT, 240, 200);
    answers = {wxCANCEL};
    // After the added component, Cancel refuses the close.
    EXPECT_TRUE(closeVetoed(true));
}

}  // namespace
