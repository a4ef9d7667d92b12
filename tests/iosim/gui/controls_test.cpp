/*
 * Tests the panel controls: the levers, DIL switch, jumper and keypad key. Most cases send
 * synthetic mouse events straight to a control's handler, and the last makes real clicks through
 * wxUIActionSimulator. Every control is a child of an OwnerPanel that counts its paints, and a
 * press is expected to make the owner repaint. Each control's render output is compared pixel by
 * pixel with the decoded embedded picture for its state. The fixture loads the panel pictures and
 * waits for the frame to appear before each case. Destroying the frame afterwards also destroys
 * every control the case made.
 */
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>

#include "tests/support/wxtest.h"
#include "appface/embeddedpicture.h"
#include "embedded/iosim_png.h"
#include "iosim/gui/iosimpictures.h"
#include "iosim/gui/panelcontrols.h"
#include "tests/iosim/gui/pixels.h"

namespace {

// An owner panel that counts its repaints, as the simulation canvases would
// read the controls there.
class OwnerPanel : public wxPanel {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(300, 200)) {
        // The handler must create a wxPaintDC even though it draws nothing. Otherwise, on some
        // platforms, the damaged region stays invalid and paint events keep arriving, inflating
        // the count.
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            ++paints;
        });
    }
    // Raised once per paint event, so a rise after a press means the owner repainted.
    int paints = 0;
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded before any control is built, because controls copy their pictures when they are
        // made.
        InitPanelPictures();
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(320, 240));
        owner = new OwnerPanel(frame);
        frame->Show();
        // Cases that depend on real painting or screen positions need the frame actually shown,
        // not just created.
        ASSERT_TRUE(RunUntil([this] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override { DestroyAndWait(frame); }

    // Delivers the event straight to the control's handler at (5, 5) by default. The left-button
    // flag is set only for a press, so a release or leave sees the button as up.
    static void Send(wxWindow* w, wxEventType type, int x = 5, int y = 5) {
        wxMouseEvent e(type);
        e.SetEventObject(w);
        e.m_x = x;
        e.m_y = y;
        e.m_leftDown = type == wxEVT_LEFT_DOWN;
        w->GetEventHandler()->ProcessEvent(e);
    }

    // Whether a press makes the owner repaint.
    bool OwnerRepaintsAfter(const std::function<void()>& press) {
        // Waiting first keeps a repaint still due from creating the control from counting as one
        // caused by the press.
        WaitPaintingDone(owner);  // no earlier repaint still to come
        const int before = owner->paints;
        press();
        // False when no paint arrives before RunUntil gives up.
        return RunUntil([&] { return owner->paints > before; });
    }

    wxFrame* frame = nullptr;
    OwnerPanel* owner = nullptr;
};

// A failed decode leaves an empty image, which SameImage then rejects on size.
wxImage Decode(const unsigned char* data, std::size_t size) {
    wxMemoryInputStream in(data, size);
    wxImage img;
    img.LoadFile(in, wxBITMAP_TYPE_PNG);
    return img;
}

// A solid bitmap of one colour, for controls whose pictures are supplied by the caller.
wxBitmap Plain(int width, int height, const wxColour& colour) {
    wxImage img(width, height);
    img.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(img);
}

// Equal sizes, and every pixel of a within Near's tolerance of 2 of the same pixel in b.
bool SameImage(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (!Near(a, x, y, wxColour(b.GetRed(x, y), b.GetGreen(x, y), b.GetBlue(x, y)), 2)) return false;
    return true;
}

template <class Control>
wxImage Rendered(Control* c) {
    const wxSize s = c->GetSize();
    return DrawToImage(s.x, s.y, [c](wxDC& dc) { c->render(dc); });
}

}  // namespace

// The levers are centred on the given point. (18, 74) minus half of 15×28 rounded down, which is
// (7, 14), gives the corner (11, 60). The DIL switch, jumper and key use the point as their
// corner.
TEST_F(Controls, PlacementAndSize) {
    struct Case {
        wxWindow* control;
        wxPoint corner;
        wxSize size;
    } const cases[] = {
        {new wxOnOnButton(owner, wxPoint(18, 74)), wxPoint(11, 60), wxSize(15, 28)},
        {new wxToggleOnButton(owner, wxPoint(147, 193)), wxPoint(140, 179), wxSize(15, 28)},
        {new wxToggleOnOffOnButton(owner, wxPoint(45, 30)), wxPoint(38, 16), wxSize(15, 28)},
        {new wxDipswitchButton(owner, wxPoint(38, 137)), wxPoint(38, 137), wxSize(6, 22)},
        {new wxJumperButton(owner, wxPoint(210, 34)), wxPoint(210, 34), wxSize(10, 20)},
        {new wxKpadPushButton(owner, wxBitmap(), wxBitmap(), wxPoint(60, 116)), wxPoint(60, 116), wxSize(20, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->GetClassInfo()->GetClassName());
        EXPECT_EQ(c.control->GetPosition(), c.corner);
        EXPECT_EQ(c.control->GetSize(), c.size);
        EXPECT_EQ(c.control->GetParent(), owner);
    }
}

TEST_F(Controls, OnOnLatchesAndShowsItsPosition) {
    wxOnOnButton* lever = new wxOnOnButton(owner, wxPoint(20, 20));
    const wxImage up = Decode(switch_up_png, switch_up_png_size);
    const wxImage down = Decode(switch_down_png, switch_down_png_size);
    EXPECT_FALSE(lever->on);
    // Off at first, it shows the down picture.
    EXPECT_TRUE(SameImage(Rendered(lever), down));

    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(lever, wxEVT_LEFT_DOWN); }));
    EXPECT_TRUE(lever->on);
    EXPECT_TRUE(lever->pressed);
    EXPECT_TRUE(SameImage(Rendered(lever), up));

    // Moving off before the release keeps the new position.
    Send(lever, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(lever->pressed);
    Send(lever, wxEVT_LEFT_UP);
    EXPECT_TRUE(lever->on);

    // A second full press and release switches it back off.
    Send(lever, wxEVT_LEFT_DOWN);
    Send(lever, wxEVT_LEFT_UP);
    EXPECT_FALSE(lever->on);
    EXPECT_FALSE(lever->pressed);
}

TEST_F(Controls, ToggleOnSpringsBackAndKeepsItsLatch) {
    wxToggleOnButton* lever = new wxToggleOnButton(owner, wxPoint(20, 20));
    const wxImage up = Decode(switch_up_png, switch_up_png_size);
    const wxImage down = Decode(switch_down_png, switch_down_png_size);
    EXPECT_TRUE(SameImage(Rendered(lever), up));

    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(lever, wxEVT_LEFT_DOWN); }));
    EXPECT_TRUE(lever->pressed);
    EXPECT_TRUE(lever->clicked);
    EXPECT_TRUE(SameImage(Rendered(lever), down));

    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(lever, wxEVT_LEAVE_WINDOW); }));
    EXPECT_FALSE(lever->pressed);
    EXPECT_TRUE(SameImage(Rendered(lever), up));
    Send(lever, wxEVT_LEFT_UP);
    // The release does not clear the latch. Only code outside the control resets clicked.
    EXPECT_TRUE(lever->clicked) << "only the owner clears the latch";

    lever->clicked = false;
    // Two presses with no release between them still end latched and not pressed.
    Send(lever, wxEVT_LEFT_DOWN);
    Send(lever, wxEVT_LEFT_DOWN);
    Send(lever, wxEVT_LEFT_UP);
    EXPECT_TRUE(lever->clicked);
    EXPECT_FALSE(lever->pressed);
}

TEST_F(Controls, OnOffOnDirectionFromTheRowPressed) {
    struct Case {
        int y;
        bool up, down;
    } const cases[] = {{0, true, false}, {14, true, false}, {15, false, true}, {27, false, true}};
    const wxImage upPic = Decode(switch_up_png, switch_up_png_size);
    const wxImage downPic = Decode(switch_down_png, switch_down_png_size);
    const wxImage neutralPic = Decode(switch_out_png, switch_out_png_size);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        wxToggleOnOffOnButton* lever = new wxToggleOnOffOnButton(owner, wxPoint(60, 40));
        EXPECT_TRUE(SameImage(Rendered(lever), neutralPic));
        Send(lever, wxEVT_LEFT_DOWN, 7, c.y);
        EXPECT_EQ(lever->up, c.up);
        EXPECT_EQ(lever->down, c.down);
        EXPECT_TRUE(lever->changed);
        EXPECT_TRUE(SameImage(Rendered(lever), c.up ? upPic : downPic));
        // Released before the owner looked: back to neutral, the latch and
        // the direction pressed stay.
        Send(lever, wxEVT_LEFT_UP, 7, c.y);
        EXPECT_FALSE(lever->up);
        EXPECT_FALSE(lever->down);
        EXPECT_TRUE(lever->changed);
        EXPECT_EQ(lever->pressedUp, c.up);
        EXPECT_TRUE(SameImage(Rendered(lever), neutralPic));
        // Each case builds a new lever at the same spot, so the old one is removed first.
        lever->Destroy();
    }
}

TEST_F(Controls, OnOffOnLeavingReturnsToNeutral) {
    wxToggleOnOffOnButton* lever = new wxToggleOnOffOnButton(owner, wxPoint(60, 40));
    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(lever, wxEVT_LEFT_DOWN, 7, 20); }));
    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(lever, wxEVT_LEAVE_WINDOW); }));
    EXPECT_FALSE(lever->down);
    EXPECT_TRUE(lever->changed);
}

TEST_F(Controls, DipswitchTogglesOnlyOnTheLeftButton) {
    wxDipswitchButton* sw = new wxDipswitchButton(owner, wxPoint(40, 40));
    // None of these events toggles the switch, and neither does the space key below.
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_MOUSEWHEEL, wxEVT_MOTION, wxEVT_LEFT_UP, wxEVT_LEAVE_WINDOW}) {
        Send(sw, type);
    }
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_SPACE;
    sw->GetEventHandler()->ProcessEvent(key);
    EXPECT_FALSE(sw->on);

    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(sw, wxEVT_LEFT_DOWN); }));
    EXPECT_TRUE(sw->on);
    // Only presses toggle; a release leaves the state as it was.
    Send(sw, wxEVT_LEFT_UP);
    EXPECT_TRUE(sw->on);
    Send(sw, wxEVT_LEFT_DOWN);
    EXPECT_FALSE(sw->on);
}

// The white half is the slider: at the top when on.
TEST_F(Controls, DipswitchSliderPosition) {
    wxDipswitchButton* sw = new wxDipswitchButton(owner, wxPoint(40, 40));
    const wxColour white(255, 255, 255), grey(128, 128, 128);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        sw->on = on;
        const wxImage img = Rendered(sw);
        // Row 5 is in the top half and row 16 in the bottom half of the 6×22 switch. The white
        // slider is at the top when on and at the bottom when off.
        EXPECT_TRUE(Near(img, 3, 5, on ? white : grey, 5)) << PixelText(img, 3, 5);
        EXPECT_TRUE(Near(img, 3, 16, on ? grey : white, 5)) << PixelText(img, 3, 16);
        // Column 0 is the dark outline, whatever the state.
        EXPECT_TRUE(Near(img, 0, 5, wxColour(0, 0, 0), 60)) << "outline";
    }
}

TEST_F(Controls, JumperAndKeyToggleOnEachPress) {
    wxJumperButton* jumper = new wxJumperButton(owner, wxPoint(100, 40));
    const wxImage fitted = Decode(jumper_on_png, jumper_on_png_size);
    const wxImage bare = Decode(jumper_off_png, jumper_off_png_size);
    EXPECT_TRUE(SameImage(Rendered(jumper), bare));
    Send(jumper, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(jumper->on);
    EXPECT_TRUE(SameImage(Rendered(jumper), fitted));
    Send(jumper, wxEVT_LEFT_UP);
    EXPECT_TRUE(jumper->on);

    // The keypad's pictures are the device window's; any two pictures of
    // their sizes do.
    const wxBitmap held = Plain(17, 15, wxColour(90, 90, 90));
    const wxBitmap face = Plain(20, 17, wxColour(250, 250, 250));
    wxKpadPushButton* key = new wxKpadPushButton(owner, held, face, wxPoint(140, 40));
    EXPECT_TRUE(key->onPicture.IsSameAs(held));
    EXPECT_TRUE(key->offPicture.IsSameAs(face));
    EXPECT_TRUE(OwnerRepaintsAfter([&] { Send(key, wxEVT_LEFT_DOWN); }));
    Send(key, wxEVT_LEFT_UP);
    Send(key, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(key->on) << "a key stays down until the next press";
    // While the key is down, its render shows the held picture, checked at pixel (8, 7).
    EXPECT_TRUE(Near(Rendered(key), 8, 7,
                     wxColour(held.ConvertToImage().GetRed(8, 7), held.ConvertToImage().GetGreen(8, 7),
                              held.ConvertToImage().GetBlue(8, 7)),
                     2));
    Send(key, wxEVT_LEFT_DOWN);
    EXPECT_FALSE(key->on);
}

// Real clicks through the display server, including a fast second click,
// which the toolkit reports as a double click.
TEST_F(Controls, RealClicks) {
    wxOnOnButton* lever = new wxOnOnButton(owner, wxPoint(30, 40));
    wxJumperButton* jumper = new wxJumperButton(owner, wxPoint(100, 40));
    wxDipswitchButton* sw = new wxDipswitchButton(owner, wxPoint(150, 40));
    // Real clicks need the controls on screen, since their screen positions decide where the
    // pointer goes.
    ASSERT_TRUE(RunUntil([&] { return lever->IsShownOnScreen() && sw->IsShownOnScreen(); }));
    ASSERT_TRUE(WaitShown(owner));
    wxUIActionSimulator sim;
    // The pointer target is a control's centre in screen coordinates.
    auto centre = [](wxWindow* w) { return w->GetScreenPosition() + wxPoint(w->GetSize().x / 2, w->GetSize().y / 2); };

    sim.MouseMove(centre(lever));
    RunPending();
    sim.MouseClick();
    EXPECT_TRUE(RunUntil([&] { return lever->on; }));
    // After the real release, the lever is still latched on but no longer pressed.
    EXPECT_TRUE(RunUntil([&] { return !lever->pressed; }));

    sim.MouseMove(centre(sw));
    RunPending();
    sim.MouseClick();
    EXPECT_TRUE(RunUntil([&] { return sw->on; }));

    // Far from the earlier press, so the toolkit cannot join it to them.
    sim.MouseMove(centre(jumper));
    RunPending();
    sim.MouseDblClick();
    RunPending();  // both presses have come
    // Each press of the double click toggles the jumper, so it ends back off.
    EXPECT_FALSE(jumper->on) << "two quick presses toggle twice";
    EXPECT_FALSE(jumper->pressed);
}
