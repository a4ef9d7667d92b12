// Not a test: writes PNGs of the datapath window and the instruction builder
// at work into the folder given (default: the current one).
//   tests/with-xvfb.sh build/tests/microarch/microarch_shots DIR
// builder-edit.png: an execute entry with gated signals in Edit mode;
// datapath-running.png and builder-test.png: a program clocked under the
// student store (the built-in microprogram), the builder following it.
#include <cstdio>
#include <cstring>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "microarch/buildercanvas.h"
#include "microarch/controlstore.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "microarch/storehook.h"
#include "iosim/gui/numbertextedit.h"
#include "sim/tavro.h"
#include "tests/microarch/builtinstore.h"

namespace {

void pump(int ms) {
    const wxLongLong end = wxGetLocalTimeMillis() + ms;
    while (wxGetLocalTimeMillis() < end) {
        while (wxTheApp->Pending()) wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

bool shoot(wxWindow* w, const wxString& path) {
    const wxRect r = w->GetScreenRect();
    const wxString geometry = wxString::Format("%dx%d+%d+%d", r.width, r.height, r.x, r.y);
    const char* args[] = {"/usr/bin/import", "-window", "root", "-crop", nullptr, "+repage", nullptr, nullptr};
    const wxScopedCharBuffer g = geometry.utf8_str(), p = path.utf8_str();
    args[4] = g.data();
    args[6] = p.data();
    // The first grab of a large window can come back black on Xvfb.
    wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE);
    pump(100);
    const bool ok = wxExecute(const_cast<char**>(args), wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", p.data());
    return ok;
}

// A control event as the toolkit sends it.
void send(wxWindow* control, wxEventType type) {
    wxCommandEvent e(type, control->GetId());
    e.SetEventObject(control);
    e.SetInt(1);
    control->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

// Outside the unnamed namespace: wxGetApp, which the macro below defines,
// would otherwise be an unused function of this file alone.
class MicroarchShotsApp : public wxApp {
public:
    bool OnInit() override {
        const wxString dir = argc > 1 ? argv[1] : wxString(".");
        InstallControlStoreHook();
        std::memset(&tavrodp, 0, sizeof tavrodp);

        auto* datapath = new IosimTavroDatapath(nullptr, wxPoint(0, 0), wxSize(870, 600));
        datapath->Show();
        auto* builder = new TavroDatapathInstruction(nullptr, wxPoint(0, 0), wxSize(970, 300));
        builder->Show();
        pump(300);
        builder->Move(0, datapath->GetScreenRect().GetBottom() + 10);

        // The built-in microprogram as the student's store; the first
        // execute entry with a condition, with a comment.
        storeFromBuiltinUnit();
        unsigned opcode = 0, state = 4;
        for (unsigned op = 0; op < 256 && !opcode; ++op)
            for (unsigned q = 4; q < 16; ++q)
                if (cop[op][q].cond >= 2 && (cop[op][q].sig[0] & ~cop[op][q].cc[0])) {
                    opcode = op;
                    state = q;
                    break;
                }
        setComment(cop[opcode][state], "Branch taken: the target\ngoes into PC.");
        TavroDatapathInstructionCanvas* c = builder->m_canvas;
        c->m_viewExecute->SetValue(true);
        send(c->m_viewExecute, wxEVT_CHECKBOX);
        c->m_opcode->ChangeValue(wxString::Format("%02X", opcode));
        send(c->m_opcode, wxEVT_TEXT_ENTER);
        c->m_states[state]->SetValue(true);
        send(c->m_states[state], wxEVT_RADIOBUTTON);
        pump(300);
        shoot(builder, dir + "/builder-edit.png");

        // Test mode, then a program: load A from 0x30 and so on, as the
        // memory happens to be; the reset vector points at 0x20.
        c->m_test->SetValue(true);
        send(c->m_test, wxEVT_RADIOBUTTON);
        for (int a = 0; a < 256; ++a) tavrodp.mainmem.cont[a] = static_cast<unsigned char>(a * 37 + 11);
        tavrodp.mainmem.cont[0xFF] = 0x20;
        doTavroReset(&tavrodp);
        doTavroNF(&tavrodp);
        for (int k = 0; k < 2; ++k) doTavroClk(&tavrodp);
        datapath->RefreshPicture();
        pump(300);
        shoot(datapath, dir + "/datapath-running.png");
        shoot(builder, dir + "/builder-test.png");

        builder->Destroy();
        datapath->Destroy();
        pump(100);
        return false;
    }
};

wxIMPLEMENT_APP_NO_MAIN(MicroarchShotsApp);

int main(int argc, char** argv) {
    wxInitAllImageHandlers();
    return wxEntry(argc, argv);
}
