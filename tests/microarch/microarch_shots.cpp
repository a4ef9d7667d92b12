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
#include "microarch/core/controlstore.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "microarch/core/storehook.h"
#include "iosim/gui/numbertextedit.h"
#include "sim/tavro.h"
#include "tests/support/screenshot.h"
#include "tests/microarch/builtinstore.h"

namespace {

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
        WaitShown(datapath);
        WaitShown(builder);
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
        RunPending();
        ShootWindow(builder, dir + "/builder-edit.png");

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
        RunPending();
        ShootWindow(datapath, dir + "/datapath-running.png");
        ShootWindow(builder, dir + "/builder-test.png");

        DestroyAndWait(builder);
        DestroyAndWait(datapath);
        return false;
    }
};

wxIMPLEMENT_APP_NO_MAIN(MicroarchShotsApp);

int main(int argc, char** argv) {
    wxInitAllImageHandlers();
    return wxEntry(argc, argv);
}
