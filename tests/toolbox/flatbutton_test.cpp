// The flat button: its looks in both palettes, the state table of the plain,
// toggle and menu kinds, and the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "toolbox/flatbutton.h"
#include "tests/support/wxtest.h"

namespace {

// Each test gets a shown frame to parent its buttons, and it waits until the frame is on screen
// before any button is made; TearDown destroys the frame and waits for that to finish.
class FlatButtons : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "flat buttons", wxDefaultPosition, wxSize(400, 200));
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override { DestroyAndWait(frame); }
    // Delivers a made-up mouse event straight to the button's handler, so looks change only
    // through the button's own handlers, with no real pointer involved.
    void send(wxFlatButton* b, wxEventType type) {
        wxMouseEvent e(type);
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    // Renders at a fixed 60 by 24 into a 24-bit bitmap. The bitmap is taken out of the DC before
    // conversion, since wx does not allow a bitmap still selected into a DC to be used elsewhere.
    wxImage picture(wxFlatButton* b) {
        b->SetSize(60, 24);
        wxBitmap bmp(60, 24, 24);
        wxMemoryDC dc(bmp);
        b->Render(dc);
        dc.SelectObject(wxNullBitmap);
        return bmp.ConvertToImage();
    }
    // Returns the pixel as a CSS "rgb(...)" string, so a mismatch prints readable colours.
    static std::string at(const wxImage& img, int x, int y) {
        return css(wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)));
    }
    static std::string css(const wxColour& c) { return std::string(c.GetAsString(wxC2S_CSS_SYNTAX).utf8_str()); }

    wxFrame* frame = nullptr;
};

TEST_F(FlatButtons, LooksOfBothPalettes) {
    // System-palette colours are built from the platform's button face with ChangeLightness (under
    // 100 darker, over 100 lighter), so those cases follow the platform theme. The dark palette
    // and the system hover colours are fixed values.
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    struct Case {
        const char* name;
        wxFlatButton::eTheme theme;
        wxEventType event;           // brings the look about
        wxColour edge, inner, fill;  // pixels (30, 0), (30, 1) and (4, 4)
    };
    const Case cases[] = {
        {"dark normal", wxFlatButton::kDarkPalette, wxEVT_NULL, {48, 48, 48}, {65, 65, 65}, {65, 65, 65}},
        {"dark hover", wxFlatButton::kDarkPalette, wxEVT_ENTER_WINDOW, {48, 48, 48}, {160, 160, 160}, {80, 80, 80}},
        {"dark pressed", wxFlatButton::kDarkPalette, wxEVT_LEFT_DOWN, {125, 125, 125}, {48, 48, 48}, {48, 48, 48}},
        {"system normal", wxFlatButton::kSystemPalette, wxEVT_NULL, face.ChangeLightness(90), face.ChangeLightness(150),
         face.ChangeLightness(150)},
        {"system hover",
         wxFlatButton::kSystemPalette,
         wxEVT_ENTER_WINDOW,
         {173, 234, 234},
         {255, 255, 255},
         face.ChangeLightness(150)},
        {"system pressed",
         wxFlatButton::kSystemPalette,
         wxEVT_LEFT_DOWN,
         {90, 90, 90},
         {120, 120, 120},
         {120, 120, 120}},
    };
    for (const Case& c : cases) {
        auto* b = new wxFlatButton(frame, "Go", c.theme);
        // The normal look is drawn without sending any event.
        if (c.event != wxEVT_NULL) send(b, c.event);
        const wxImage img = picture(b);
        EXPECT_EQ(at(img, 30, 0), css(c.edge)) << c.name;
        EXPECT_EQ(at(img, 30, 1), css(c.inner)) << c.name;
        EXPECT_EQ(at(img, 4, 4), css(c.fill)) << c.name;
        // Destroyed after each case, so the next case starts from a fresh button in the normal
        // look.
        b->Destroy();
    }
    EXPECT_EQ(wxFlatButton::GetBarBgColour(wxFlatButton::kDarkPalette), wxColour(87, 87, 87));
    EXPECT_EQ(wxFlatButton::GetBarTextColour(wxFlatButton::kDarkPalette), *wxWHITE);
    EXPECT_EQ(wxFlatButton::GetBarBgColour(wxFlatButton::kSystemPalette), face);
}

// The state table: each kind through enter, left down, left up (twice) and
// leave, with the look, the checked state and the click integers queued.
TEST_F(FlatButtons, PlainToggleAndMenuKinds) {
    using B = wxFlatButton;
    // The look and the checked state expected right after the step's event.
    struct Step {
        wxEventType event;
        B::eLook look;
        bool checked;
    };
    struct Case {
        const char* name;
        int kind;  // 0 plain, 1 toggle, 2 menu
        std::vector<Step> steps;
        std::vector<int> clicks;
    };
    // A plain button queues a click with 0 on each left-up. A toggle queues 1 when checked and 0
    // when unchecked, and stays pressed while the pointer is away. A menu button presses and
    // checks with no click.
    const Case cases[] = {
        {"plain",
         0,
         {{wxEVT_ENTER_WINDOW, B::kLookHover, false},
          {wxEVT_LEFT_DOWN, B::kLookPressed, false},
          {wxEVT_LEFT_UP, B::kLookHover, false},
          {wxEVT_LEFT_UP, B::kLookHover, false},
          {wxEVT_LEAVE_WINDOW, B::kLookNormal, false}},
         {0, 0}},
        {"toggle",
         1,
         {{wxEVT_ENTER_WINDOW, B::kLookHover, false},
          {wxEVT_LEFT_DOWN, B::kLookPressed, false},
          {wxEVT_LEFT_UP, B::kLookPressed, true},
          {wxEVT_LEAVE_WINDOW, B::kLookPressed, true},
          {wxEVT_ENTER_WINDOW, B::kLookPressed, true},
          {wxEVT_LEFT_UP, B::kLookNormal, false}},
         {1, 0}},
        // The menu would pop up after the event; the second left-up comes
        // first and only brings the button up again, with no event.
        {"menu",
         2,
         {{wxEVT_ENTER_WINDOW, B::kLookHover, false},
          {wxEVT_LEFT_UP, B::kLookPressed, true},
          {wxEVT_LEFT_UP, B::kLookNormal, false}},
         {}},
    };
    for (const Case& c : cases) {
        auto* b = new wxFlatButton(frame, "Kind");
        if (c.kind == 1) b->SetTogglable(true);
        if (c.kind == 2) b->SetPopupWindow(new wxMenu);
        std::vector<int> clicks;
        b->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent& e) { clicks.push_back(e.GetInt()); });
        int n = 0;
        for (const Step& s : c.steps) {
            send(b, s.event);
            EXPECT_EQ(b->GetLook(), s.look) << c.name << " step " << n;
            EXPECT_EQ(b->IsChecked(), s.checked) << c.name << " step " << n;
            ++n;
        }
        // Clicks are queued, so none arrive until RunPending runs the pending events.
        EXPECT_TRUE(clicks.empty()) << c.name << ": clicks are queued, not sent from the handler";
        if (c.kind == 2) b->SetPopupWindow(nullptr);  // the queued pop-up finds no menu
        RunPending();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        b->Destroy();
    }
}

// A menu button whose pop-up only records where it would open.
class RecordingMenuButton : public wxFlatButton {
public:
    using wxFlatButton::wxFlatButton;
    std::vector<wxPoint> popups;
    bool checkedWhileShown = false;

protected:
    // Records where the menu would open and whether the button was checked and pressed at that
    // moment, then reports success without showing anything.
    bool DoPopupMenu(wxMenu*, int x, int y) override {
        popups.push_back(wxPoint(x, y));
        checkedWhileShown = IsChecked() && GetLook() == kLookPressed;
        return true;
    }
};

TEST_F(FlatButtons, MenuButtonAnnouncesAndPopsItsMenuUpBelowItself) {
    auto* b = new RecordingMenuButton(frame, "Menu");
    b->SetSize(70, 26);
    auto* menu = new wxMenu;
    b->SetPopupWindow(menu);
    std::vector<wxMenu*> showing;
    b->Bind(wxEVT_CMD_FLATBUTTON_MENU_SHOWING, [&](wxFlatButtonEvent& e) {
        showing.push_back(e.GetMenu());
        EXPECT_EQ(e.GetEventObject(), b);
        EXPECT_TRUE(b->popups.empty());  // announced before it opens
    });
    int clicks = 0;
    b->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent&) { ++clicks; });
    // Left-up only queues the menu. After RunPending, MENU_SHOWING carries the menu and comes
    // before the pop-up, which opens at (0, client height), just under the button's left edge.
    // Afterwards the button is back to unchecked and normal, with no click.
    send(b, wxEVT_LEFT_UP);
    EXPECT_TRUE(b->popups.empty());  // after the event, not inside it
    RunPending();
    EXPECT_EQ(showing, std::vector<wxMenu*>{menu});
    ASSERT_EQ(b->popups.size(), 1u);
    EXPECT_EQ(b->popups[0], wxPoint(0, b->GetClientSize().GetHeight()));
    EXPECT_TRUE(b->checkedWhileShown);
    EXPECT_FALSE(b->IsChecked());
    EXPECT_EQ(b->GetLook(), wxFlatButton::kLookNormal);
    EXPECT_EQ(clicks, 0);

    // The event's copy carries the menu.
    wxFlatButtonEvent e(wxEVT_CMD_FLATBUTTON_MENU_SHOWING, 5);
    e.SetMenu(menu);
    e.SetInt(3);
    // Clone is checked through dynamic_cast, so it must return a wxFlatButtonEvent that keeps the
    // menu, the integer and the id. Assignment must keep the menu and the event type.
    std::unique_ptr<wxEvent> copy(e.Clone());
    auto* fc = dynamic_cast<wxFlatButtonEvent*>(copy.get());
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->GetMenu(), menu);
    EXPECT_EQ(fc->GetInt(), 3);
    EXPECT_EQ(fc->GetId(), 5);
    wxFlatButtonEvent assigned;
    assigned = e;
    EXPECT_EQ(assigned.GetMenu(), menu);
    EXPECT_EQ(assigned.GetEventType(), wxEVT_CMD_FLATBUTTON_MENU_SHOWING);
}

// The brightest pixel of a dark-palette button: its label.
int brightest(const wxImage& img) {
    // Takes the highest green value over all pixels; on the dark palette the label is the
    // brightest thing drawn.
    int most = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) most = std::max(most, int(img.GetGreen(x, y)));
    return most;
}

TEST_F(FlatButtons, DisabledLabelIsGreyed) {
    auto* b = new wxFlatButton(frame, "WWW", wxFlatButton::kDarkPalette);
    EXPECT_GT(brightest(picture(b)), 200);  // text rgb(248, 248, 242)
    b->Enable(false);
    EXPECT_EQ(brightest(picture(b)), 109);  // disabled text rgb(109, 109, 109) on darker fills
}

// Enable(false) shows in both IsFlatDisabled and IsEnabled. While disabled, enter, leave and
// left-up neither bring hover nor queue a click; after Enable(true) one left-up gives one click.
TEST_F(FlatButtons, DisabledIgnoresTheMouseAndCheckSetsTheLook) {
    auto* b = new wxFlatButton(frame, "Off");
    int clicks = 0;
    b->Bind(wxEVT_CMD_FLATBUTTON_CLICK, [&](wxCommandEvent&) { ++clicks; });
    send(b, wxEVT_ENTER_WINDOW);
    b->Enable(false);
    EXPECT_TRUE(b->IsFlatDisabled());
    EXPECT_FALSE(b->IsEnabled());
    send(b, wxEVT_LEAVE_WINDOW);
    send(b, wxEVT_ENTER_WINDOW);
    send(b, wxEVT_LEFT_UP);
    RunPending();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(b->GetLook(), wxFlatButton::kLookHover);
    b->Enable(true);
    send(b, wxEVT_LEFT_UP);
    RunPending();
    EXPECT_EQ(clicks, 1);

    auto* t = new wxFlatButton(frame, "T");
    t->SetTogglable(true);
    // On a toggle, Check sets the look directly, and SetTogglable(false) clears the checked state.
    t->Check(true);
    EXPECT_EQ(t->GetLook(), wxFlatButton::kLookPressed);
    t->Check(false);
    EXPECT_EQ(t->GetLook(), wxFlatButton::kLookNormal);
    t->SetTogglable(false);
    EXPECT_FALSE(t->IsChecked());
}

TEST_F(FlatButtons, BarLaysButtonsOutInItsGrid) {
    // A dark bar with a 1 by 3 grid. "&One" gets accelerator index 0, and the explicit size and
    // style 7 are kept on the second button.
    auto* bar = new wxFlatButtonBar(frame, wxFlatButton::kDarkPalette, 1, 3);
    wxFlatButton* a = bar->AddButton("&One");
    bar->AddSpacer(10);
    wxFlatButton* b = bar->AddButton("Two", wxNullBitmap, wxSize(80, 30), 7);
    EXPECT_EQ(a->GetAccelIndex(), 0);
    EXPECT_EQ(b->GetMinSize(), wxSize(80, 30));
    EXPECT_EQ(b->GetFlatStyle(), 7);
    bar->SetSize(300, 40);
    bar->Layout();
    EXPECT_EQ(a->GetPosition().y, 2);  // 2-pixel border at the top
    // The 10-pixel spacer between them pushes b's left edge past a's right edge plus 10.
    EXPECT_GT(b->GetPosition().x, a->GetRect().GetRight() + 10);
}

}  // namespace
