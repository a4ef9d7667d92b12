// toolbox_shots DIR: writes PNGs of a toolbox page holding a small circuit,
// in design mode and in simulation mode after a clock pulse, into DIR.  Not
// a test; run it on a virtual display:
//   tests/with-xvfb.sh build/tests/toolbox/toolbox_shots DIR
#include <cstdio>

#include <wx/textctrl.h>
#include <wx/wx.h>

#include "tests/support/screenshot.h"
#include "tests/toolhost/faketoolhost.h"
#include "toolbox/flatbutton.h"
#include "toolbox/tavrotoolbox.h"
#include "toolbox/tavrotoolboxcanvas.h"
#include "toolbox/core/toolboxids.h"

namespace {

// Builds a mouse event at canvas coordinates and processes it at once through the canvas's own
// handler, with no event queue in between.
void mouse(TavroToolboxCanvas* canvas, wxEventType type, int x, int y) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, y));
    e.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(e);
}

// Adds a component as the catalogue would and drops it at (x, y).
int place(TavroToolbox* page, int id, int x, int y) {
    // Menu adds the component and selects it, so its index is read from the selection before the
    // pointer moves.
    page->Menu(id);
    const int n = page->m_canvas->Net().selected;
    // Two motions, 30 pixels apart on each axis, first set the component following and then carry
    // it to (x, y). The left press then drops it there.
    mouse(page->m_canvas, wxEVT_MOTION, x - 30, y - 30);
    mouse(page->m_canvas, wxEVT_MOTION, x, y);
    mouse(page->m_canvas, wxEVT_LEFT_DOWN, x, y);
    return n;
}

void click(wxFlatButton* button) {
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(up);
    // Only the left-up is sent, which the button turns into a queued click. RunPending makes the
    // command run before click returns.
    RunPending();  // the click is queued
}

}  // namespace

class ShotsApp : public wxApp {
public:
    bool OnInit() override {
        // Without a directory argument the app ends at once. Returning false from OnInit never
        // enters the main loop.
        if (argc < 2) return false;
        const wxString dir = argv[1];
        wxInitAllImageHandlers();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Switchbox", wxPoint(0, 0), wxSize(1000, 700));
        FakeToolHost host(frame);
        auto* page = new TavroToolbox(frame, &host);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        // The frame must actually be on screen before the layout and the shots.
        WaitShown(frame);
        frame->Layout();
        TavroToolboxCanvas* canvas = page->m_canvas;
        // Writes a box's text straight into its text control, as typing would.
        auto type = [&](int i, int b, const char* text) { canvas->Box(i, b)->SetValue(text); };

        const int a = place(page, ID_TB_ADD_SWITCH, 80, 50);
        const int b = place(page, ID_TB_ADD_SWITCH, 80, 130);
        const int and2 = place(page, ID_TB_ADD_AND2, 240, 60);
        const int xr = place(page, ID_TB_ADD_XOR, 240, 160);
        const int d = place(page, ID_TB_ADD_DFF, 420, 60);
        const int t = place(page, ID_TB_ADD_TFF, 420, 160);
        const int seg = place(page, ID_TB_ADD_SEVENSEG, 640, 110);
        const int dec = place(page, ID_TB_ADD_DEC2, 240, 320);
        const int bus = place(page, ID_TB_ADD_BUS, 480, 400);
        const int n = place(page, ID_TB_ADD_NOT, 700, 330);
        type(a, 0, "A");
        type(b, 0, "B");
        type(and2, 0, "A");
        type(and2, 1, "B");
        type(xr, 0, "A");
        type(xr, 1, "B");
        type(d, 0, "u3");
        type(t, 0, "");
        type(seg, 0, "q4");
        type(seg, 1, "q5");
        type(seg, 2, "u2");
        type(seg, 3, "0");
        type(dec, 0, "A");
        type(dec, 1, "q5");
        type(bus, 0, "u7:1");
        type(bus, 1, "u7:2");
        // The remaining bus inputs are left empty.
        for (int k = 2; k < 8; ++k) type(bus, k, "");
        type(n, 0, "u8");
        ShootWindow(frame, dir + "/toolbox-design.png");

        // Switch A is turned on directly in the net before the analysis, so the simulation shot
        // shows it on.
        canvas->Net().comps[a].switchState = 1;
        click(page->m_btnAnalyze);
        click(page->m_btnClock);
        ShootWindow(frame, dir + "/toolbox-simulation.png");

        // A component following the mouse, drawn grey without lamps.
        click(page->m_btnDesign);
        // With no left press after the motions, the DEC3 keeps following the pointer for the third
        // shot.
        page->Menu(ID_TB_ADD_DEC3);
        mouse(canvas, wxEVT_MOTION, 820, 240);
        mouse(canvas, wxEVT_MOTION, 840, 250);
        ShootWindow(frame, dir + "/toolbox-placing.png");

        DestroyAndWait(frame);
        // Returning false after the frame is destroyed ends the program without entering the main
        // loop.
        return false;
    }
};

wxIMPLEMENT_APP(ShotsApp);
