// Mouse-operated controls that simulation windows place on their drawing
// panels at fixed pixel positions: three levers, a DIL slide switch, a
// jumper and a keypad key.
//
// A control has no label and sends no events.  A press changes its public
// fields, redraws the control at once and asks the owner panel to repaint;
// the owner reads the fields when it repaints and clears the latches
// (`clicked`, `changed`) it has acted on.  The labels belong to the owner's
// background picture.
//
// A fast second press arrives as a double click; the controls take it as a
// press too, so two quick clicks toggle twice.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

// What every control shares: a fixed-size child of the owner panel that
// draws itself with render() and turns left-button presses, releases and
// leaving into state changes through press(), held() and letGo().
class IosimPanelControl : public wxPanel {
public:
    wxPanel* parentPanel;

    // Draws the current state with the control's top-left corner at (0, 0).
    virtual void render(wxDC& dc) = 0;
    // Draws at once through a client context, so the control changes before
    // the owner's repaint.
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    // Press: the state change, paintNow, repaint the owner.
    void mouseDown(wxMouseEvent& event);
    // Release: let go and paintNow (and repaint the owner where releases
    // count); leaving does the same only while the control is held.
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);

protected:
    // What a release and leaving the control do.
    enum class Release {
        Ignored,       // nothing at all
        Self,          // let go and redraw the control
        SelfAndOwner,  // ... and repaint the owner: the lever springs back
    };
    IosimPanelControl(wxPanel* parent, const wxPoint& corner, const wxSize& size, long style, Release release);

    // The state change of a press `y` rows below the control's top.
    virtual void press(int y) = 0;
    // Whether the button still holds the control.
    virtual bool held() const { return false; }
    // Ends the hold.
    virtual void letGo() {}

    // A picture at (0, 0) without a mask; an invalid one draws nothing.
    static void drawPicture(wxDC& dc, const wxBitmap& picture);

private:
    void repaintOwner();
    const Release release_;

    wxDECLARE_EVENT_TABLE();
};

// A control that a press toggles and that stays in its new position until
// the next press: `on`.  `pressed` is true while the button holds it.
class IosimLatchingControl : public IosimPanelControl {
public:
    bool pressed;
    bool on;

protected:
    IosimLatchingControl(wxPanel* parent, const wxPoint& corner, const wxSize& size);

    void press(int y) override;
    bool held() const override { return pressed; }
    void letGo() override { pressed = false; }
};

// Two-position lever, 15 x 28, placed by its centre.  A press throws it the
// other way and it stays there.  `on`: lever up.
class wxOnOnButton : public IosimLatchingControl {
public:
    wxOnOnButton(wxPanel* parent, const wxPoint& pos);

    wxBitmap upPicture;
    wxBitmap downPicture;

    void render(wxDC& dc) override;
};

// Spring-loaded push lever, 15 x 28, placed by its centre.  Shows the lever
// down while held (`pressed`); every press sets the `clicked` latch.
class wxToggleOnButton : public IosimPanelControl {
public:
    wxToggleOnButton(wxPanel* parent, const wxPoint& pos);

    bool pressed;
    bool clicked;
    wxBitmap pressedPicture;
    wxBitmap restPicture;

    void render(wxDC& dc) override;

protected:
    void press(int y) override;
    bool held() const override { return pressed; }
    void letGo() override { pressed = false; }
};

// Spring-loaded three-position lever, 15 x 28, placed by its centre.  A press
// on rows 0 to 14 holds it `up`, lower down holds it `down`; every press sets
// the `changed` latch.  Release or leaving returns it to neutral.
// `pressedUp` keeps the direction of the last press past the release, for an
// owner that acts on the latch only after the lever is let go.
class wxToggleOnOffOnButton : public IosimPanelControl {
public:
    wxToggleOnOffOnButton(wxPanel* parent, const wxPoint& pos);

    bool down;
    bool up;
    bool changed;
    bool pressedUp;
    wxBitmap upPicture;
    wxBitmap downPicture;
    wxBitmap neutralPicture;

    void render(wxDC& dc) override;

protected:
    void press(int y) override;
    bool held() const override { return up || down; }
    void letGo() override { up = down = false; }
};

// DIL slide switch, 6 x 22, placed by its top-left corner.  A press toggles
// `on`; the slider (white half) sits at the top when on.  Keys, the wheel,
// motion and the right button are swallowed.
class wxDipswitchButton : public IosimLatchingControl {
public:
    wxDipswitchButton(wxPanel* parent, const wxPoint& pos);

    void render(wxDC& dc) override;
    void mouseMoved(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// Jumper over two pins, 10 x 20, placed by its top-left corner.  A press
// fits or removes it (`on`: fitted).  Takes its pictures from bm_jumper_on
// and bm_jumper_off, so create it after InitIosimButtons.
class wxJumperButton : public IosimLatchingControl {
public:
    wxJumperButton(wxPanel* parent, const wxPoint& pos);

    wxBitmap onPicture;
    wxBitmap offPicture;

    void render(wxDC& dc) override;
};

// Keypad key, 20 x 17, placed by its top-left corner, with the owner's
// pictures.  A press toggles `on` (key held down until the next press);
// releases and leaving do nothing.
class wxKpadPushButton : public IosimPanelControl {
public:
    wxKpadPushButton(wxPanel* parent, wxBitmap onPicture, wxBitmap offPicture, const wxPoint& pos);

    bool on;
    wxBitmap onPicture;
    wxBitmap offPicture;

    void render(wxDC& dc) override;
    void OnSysColourChanged(wxSysColourChangedEvent& event);

protected:
    void press(int y) override;

private:
    wxDECLARE_EVENT_TABLE();
};
