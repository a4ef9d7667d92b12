// Shutdown: whichever way the main window goes, the tool windows close
// first, then the editor area's pages from the last to the first, then the
// connected devices.
#include <wx/stc/stc.h>

#include "computer/tavroprocessor.h"
#include "tests/zentrabix/harness/harness.h"
#include "iosim/iolinks.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

namespace {

// Shared by every hook below; each test path clears it after opening, so it holds only what
// shutdown did, in the order it happened.
std::vector<std::string> events;

// A device whose close request writes "device", drops its window handle and deletes itself, so a
// second close of it would not be recorded.
struct RecordingDevice : IosimDevice {
    void PortWrite(unsigned char, int) override {}
    unsigned char PortRead(int) override { return 0; }
    void RequestClose() override {
        events.push_back("device");
        destroySHWindowHandle(this);
        delete this;
    }
};

// Factory that ignores its arguments and always makes a RecordingDevice.
IosimDevice* makeDevice(int, const char*, int, int) { return new RecordingDevice; }

void recordClose(wxWindow* w, const std::string& name) {
    w->Bind(wxEVT_CLOSE_WINDOW, [name](wxCloseEvent& e) {
        // The suffix tells a refusable close (CanVeto) from a forced one; Skip lets the default
        // handling go on, so the window still closes.
        events.push_back(name + (e.CanVeto() ? " (could refuse)" : ""));
        e.Skip();
    });
}

void recordDestroy(wxWindow* w, const std::string& name) {
    w->Bind(wxEVT_DESTROY, [w, name](wxWindowDestroyEvent& e) {
        // Only the control's own destruction counts, so each editor name appears once.
        if (e.GetEventObject() == w) events.push_back(name);
        e.Skip();
    });
}

// Opens every kind of window and page, each recording how it goes.
void openEverything(ZentrabixFrame* frame) {
    frame->ProcessMenuCommand(ID_TAVRO);
    frame->ProcessMenuCommand(ID_TAVRO_DATAPATH);
    frame->ProcessMenuCommand(ID_INSTRUCTIONBUILDER);
    // The console counts as connected just around the command that opens the monitor, then is set
    // back.
    frame->m_terminal->m_console->m_connected = 1;
    frame->ProcessMenuCommand(ID_KX2_MONITOR);
    frame->m_terminal->m_console->m_connected = 0;
    recordClose(frame->ComputerWindow(), "computer");
    recordClose(frame->DatapathWindow(), "datapath");
    recordClose(frame->InstructionBuilder(), "builder");
    recordClose(frame->m_kx2Monitor, "monitor");

    frame->ProcessMenuCommand(ID_TRANSISTOR_NMOS);
    // The exercise page is recorded at its close event, the editors at destruction, which is why
    // only the exercise can show "(could refuse)".
    recordClose(frame->m_editorNotebook->GetCurrentPage(), "exercise");
    for (const char* name : {"edit1", "edit2"}) {
        auto* edit = new wxStyledTextCtrl(frame->m_editorNotebook, wxID_ANY);
        frame->m_editorNotebook->AddPage(edit, name, true);
        recordDestroy(edit, name);
    }
    // The factory is set only for this connection so the bar device records its close; resetting
    // it leaves later connections unaffected.
    SetIosimFactory(makeDevice);
    ASSERT_NE(IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, IOSIM_KIND_OUT), 0);
    SetIosimFactory(nullptr);
    // Flushes events queued while opening, before the record is cleared.
    zxtest::RunPending();
}

// Tool windows first, then pages from the last added back to the first, then the device.
const std::vector<std::string> expectedOrder = {
    "datapath", "builder", "computer", "monitor", "edit2", "edit1", "exercise", "device",
};
// A quit that can be refused asks the pages first, before anything closes,
// and does not tell them again.
const std::vector<std::string> askedFirstOrder = {
    "exercise (could refuse)", "datapath", "builder", "computer", "monitor", "edit2", "edit1", "device",
};

}  // namespace

TEST(Shutdown, EveryClosePathRunsTheWholeOrderOnce) {
    struct Path {
        const char* name;
        std::function<void(ZentrabixFrame*)> close;
        const std::vector<std::string>& order;
    } const paths[] = {
        {"File > Exit", [](ZentrabixFrame* f) { f->ProcessCommand(wxID_EXIT); }, askedFirstOrder},
        {"close box", [](ZentrabixFrame* f) { f->Close(false); }, askedFirstOrder},
        {"forced close", [](ZentrabixFrame* f) { f->Close(true); }, expectedOrder},
        {"destroyed without a close event", [](ZentrabixFrame* f) { f->Destroy(); }, expectedOrder},
    };
    for (const Path& p : paths) {
        ZentrabixFrame* frame = zxtest::StartMainWindow();
        openEverything(frame);
        events.clear();
        p.close(frame);
        // Waits until the frame is gone, then flushes what its destruction queued.
        zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); });
        zxtest::RunPending();
        EXPECT_FALSE(zxtest::IsTopLevelAlive(frame)) << p.name;
        EXPECT_EQ(events, p.order) << p.name;
        // The device's output connection at 0xFB must be gone too.
        EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_OUT), 0) << p.name;
        for (wxWindow* w : wxTopLevelWindows)
            EXPECT_TRUE(wxPendingDelete.Member(w)) << p.name << ": " << w->GetLabel() << " still open";
        zxtest::RunPending();
    }
}

// After the window is gone nothing may reach it: a device connected later
// (the terminal's page would go to the messages notebook) opens nothing.
TEST(Shutdown, NothingReachesTheWindowOnceItIsGone) {
    ZentrabixFrame* frame = zxtest::StartMainWindow();
    ASSERT_EQ(GetFrame(), frame);
    zxtest::CloseMainWindow(frame);
    EXPECT_TRUE(zxtest::RunUntil([] { return GetFrame() == nullptr; }));
    // The simulator is restarted with no frame; both connection attempts must return 0 and leave
    // no output connection at 0xFB.
    InitIosimulator();
    EXPECT_EQ(IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR), 0);
    EXPECT_EQ(IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, IOSIM_KIND_OUT), 0);
    EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_OUT), 0);
}
