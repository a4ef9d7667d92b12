// Not a test: writes a PNG of every exercise page, each alone in a frame
// of its own size, into the folder given (default: the current one).
//   tests/with-xvfb.sh build/tests/exercises/exercises_shots DIR
#include <cstdio>
#include <functional>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "exercises/combinatoric.h"
#include "exercises/datapathexercises.h"
#include "exercises/transistor.h"
#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"

#include "tests/support/screenshot.h"

namespace {

// A wxWidgets app whose OnInit does all the work and then returns false, so wxEntry never enters
// the event loop and the program ends once every page has been shot.
class ShotsApp : public wxApp {
public:
    bool OnInit() override {
        // With no argument the PNGs go into the current folder; otherwise argv[1] is the folder,
        // and each file name is joined to it with "/".
        const wxString dir = argc > 1 ? argv[1] : wxString(".");
        // Size and position for the combinatoric and datapath pages; the transistor pages take
        // only the frame.
        const wxSize s(530, 310);
        const wxPoint p = wxDefaultPosition;
        // One entry per page: the PNG's base name, a factory that builds the page inside the given
        // frame, and a step that sets levers or fields before the grab.
        struct Shot {
            const char* name;
            std::function<wxWindow*(wxFrame*)> make;
            std::function<void(wxWindow*)> setUp;
        };
        // Setup for pages shot in their starting state.
        auto none = [](wxWindow*) {};
        const Shot shots[] = {
            {"nmos", [](wxFrame* f) { return new TransistorNmos(f); }, none},
            {"cmos-gates", [](wxFrame* f) { return new TransistorCmosGates(f); },
             [](wxWindow* w) { static_cast<TransistorCmosGates*>(w)->canvas->levers[3]->on = true; }},
            {"cmos-transmission", [](wxFrame* f) { return new TransistorCmosTransmission(f); },
             [](wxWindow* w) {
                 auto* c = static_cast<TransistorCmosTransmission*>(w)->canvas;
                 for (int i : {0, 1, 3, 5}) c->levers[i]->on = true;
             }},
            {"elementary", [&](wxFrame* f) { return new CombinatoricElementary(f, p, s); },
             [](wxWindow* w) { static_cast<CombinatoricElementary*>(w)->canvas->levers[0]->on = true; }},
            {"xor", [&](wxFrame* f) { return new CombinatoricXorGates(f, p, s); },
             [](wxWindow* w) { static_cast<CombinatoricXorGates*>(w)->canvas->levers[1]->on = true; }},
            {"excess3", [&](wxFrame* f) { return new CombinatoricExcessconverter(f, p, s); },
             [](wxWindow* w) {
                 auto* c = static_cast<CombinatoricExcessconverter*>(w)->canvas;
                 c->levers[0]->on = c->levers[2]->on = true;  // 1010: 9
             }},
            {"fulladder", [&](wxFrame* f) { return new CombinatoricFulladder(f, p, s); },
             [](wxWindow* w) {
                 auto* c = static_cast<CombinatoricFulladder*>(w)->canvas;
                 for (int i : {2, 3, 7, 8, 12, 16, 17}) c->levers[i]->on = true;
             }},
            {"8bitalu", [&](wxFrame* f) { return new Combinatoric8bitalu(f, p, s); },
             [](wxWindow* w) {
                 auto* c = static_cast<Combinatoric8bitalu*>(w)->canvas;
                 for (int i : {1, 2, 4, 6, 12, 20}) c->levers[i]->on = true;  // F = 11, D = 41, E = 01
             }},
            {"register-transfer", [&](wxFrame* f) { return new DatapathWithRegisters(f, p, s); },
             [](wxWindow* w) {
                 auto* c = static_cast<DatapathWithRegisters*>(w)->canvas;
                 c->sourceField->SetValue("3C");
                 c->levers[0]->on = c->levers[5]->on = true;
             }},
            {"datapath-alu", [&](wxFrame* f) { return new DatapathWithALU(f, p, s); },
             [](wxWindow* w) {
                 auto* c = static_cast<DatapathWithALU*>(w)->canvas;
                 c->sourceFields[0]->SetValue("80");
                 // Here levers is indexed twice: row 0, entries 0 and 4.
                 c->levers[0][0]->on = c->levers[0][4]->on = true;
             }},
            {"datapath-memory", [&](wxFrame* f) { return new DatapathWithALUandMemory(f, p, s); }, none},
            {"datapath-flags", [&](wxFrame* f) { return new DatapathWithFlagsALUandMemory(f, p, s); }, none},
        };
        // Each page gets its own top-level frame, which is shown, set up, repainted, shot and
        // destroyed before the next frame exists, so no two pages share the screen.
        for (const Shot& shot : shots) {
            auto* frame = new wxFrame(nullptr, wxID_ANY, shot.name, wxPoint(0, 0));
            wxWindow* page = shot.make(frame);
            // The client area takes the page's size as it stands right after construction, so the
            // PNG holds the page with no margin.
            frame->SetClientSize(page->GetSize());
            frame->Show();
            WaitShown(frame);
            // Levers and fields are set only once the frame is on screen; the refresh below then
            // shows them.
            shot.setUp(page);
            // As a lever's click does: the canvas repaints and evaluates.
            for (wxWindow* canvas : page->GetChildren()) canvas->Refresh(false);
            // Waits for the repaint requested above, so the grab shows the set-up state rather
            // than the initial one.
            WaitPaintingDone(frame);
            // The first grab of a large window can come back black on Xvfb.
            ShootWindow(frame, dir + "/" + shot.name + ".png");
            // Both grabs write the same path, so the second overwrites the first.
            ShootWindow(frame, dir + "/" + shot.name + ".png");
            // The frame is fully gone before the next shot's frame is made.
            DestroyAndWait(frame);
        }
        return false;
    }
};

}  // namespace

// The macro defines wxGetApp(), which this program never calls.
#pragma GCC diagnostic ignored "-Wunused-function"
wxIMPLEMENT_APP_NO_MAIN(ShotsApp);

// Image handlers are registered before wxEntry so that the shots can be saved as PNG;
// wxIMPLEMENT_APP_NO_MAIN leaves main to this file.
int main(int argc, char** argv) {
    wxInitAllImageHandlers();
    return wxEntry(argc, argv);
}
