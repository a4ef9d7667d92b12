// zx_editor_preview FILE [LINE [MS]]: shows FILE in an editor page, marks
// LINE as an error line and quits after MS milliseconds (default 3000).
// For looking at the colours under a virtual display; not a test.
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "zentrabix/editor/edit.h"
#include "tests/zentrabix/editor/gui_host.h"

class PreviewApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) return false;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Zentrabix editor preview", wxPoint(0, 0), wxSize(760, 420));
        auto* edit = new Edit(host, frame);
        edit->SetFilename(argv[1]);
        edit->LoadFile();
        if (argc > 2) edit->ShowErrorLine(std::strtoul(argv[2].utf8_str(), nullptr, 10));
        frame->Show();
        timer.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); });
        timer.StartOnce(argc > 3 ? std::atoi(argv[3].utf8_str()) : 3000);
        return true;
    }

private:
    TestHost host;
    wxTimer timer;
};

wxIMPLEMENT_APP(PreviewApp);
