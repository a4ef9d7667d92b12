// Mouse-operated controls that simulation windows place on their drawing
// panels at fixed pixel positions: three levers, a DIL slide switch, a
// jumper and a keypad key.
//
// A control has no label and sends no events.  A press changes its public
// fields, redraws the control at once and (mostly) asks the owner panel to
// repaint; the owner reads the fields when it repaints and clears the
// latches (`clicked`, `changed`) it has acted on.  The labels belong to the
// owner's background picture.
//
// A fast second press arrives as a double click; the controls take it as a
// press too, so two quick clicks toggle twice.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

// Two-position lever, 15 x 28, placed by its centre.  A press throws it the
// other way and it stays there.  `on`: lever up.
class wxOnOnButton : public wxPanel {
public:
    wxOnOnButton(wxPanel* parent, const wxPoint& pos);
    ~wxOnOnButton() override;

    bool pressed;
    wxPanel* parentPanel;
    bool on;
    wxBitmap upPicture;
    wxBitmap downPicture;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// Spring-loaded push lever, 15 x 28, placed by its centre.  Shows the lever
// down while held (`pressed`); every press sets the `clicked` latch.
class wxToggleOnButton : public wxPanel {
public:
    wxToggleOnButton(wxPanel* parent, const wxPoint& pos);
    ~wxToggleOnButton() override;

    bool pressed;
    bool clicked;
    wxPanel* parentPanel;
    wxBitmap pressedPicture;
    wxBitmap restPicture;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// Spring-loaded three-position lever, 15 x 28, placed by its centre.  A press
// on rows 0 to 14 holds it `up`, lower down holds it `down`; every press sets
// the `changed` latch.  Release or leaving returns it to neutral.
class wxToggleOnOffOnButton : public wxPanel {
public:
    wxToggleOnOffOnButton(wxPanel* parent, const wxPoint& pos);
    ~wxToggleOnOffOnButton() override;

    wxPanel* parentPanel;
    bool down;
    bool up;
    bool changed;
    wxBitmap upPicture;
    wxBitmap downPicture;
    wxBitmap neutralPicture;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// DIL slide switch, 6 x 22, placed by its top-left corner.  A press toggles
// `on`; the slider (white half) sits at the top when on.  Keys, the wheel,
// motion and the right button are swallowed.
class wxDipswitchButton : public wxPanel {
public:
    wxDipswitchButton(wxPanel* parent, const wxPoint& pos);
    ~wxDipswitchButton() override;

    bool pressed;
    bool on;
    wxPanel* parentPanel;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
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
class wxJumperButton : public wxPanel {
public:
    wxJumperButton(wxPanel* parent, const wxPoint& pos);
    ~wxJumperButton() override;

    bool pressed;
    wxPanel* parentPanel;
    bool on;
    wxBitmap onPicture;
    wxBitmap offPicture;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// Keypad key, 20 x 17, placed by its top-left corner, with the owner's
// pictures.  A press toggles `on` (key held down until the next press).
class wxKpadPushButton : public wxPanel {
public:
    wxKpadPushButton(wxPanel* parent, wxBitmap onPicture, wxBitmap offPicture, const wxPoint& pos);
    ~wxKpadPushButton() override;

    wxPanel* parentPanel;
    bool on;
    wxBitmap onPicture;
    wxBitmap offPicture;

    void render(wxDC& dc);
    void paintNow();
    void paintEvent(wxPaintEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
