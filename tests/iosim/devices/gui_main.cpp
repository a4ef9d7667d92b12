#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "gui_env.h"
#include "iosimpictures.h"

bool RunUntil(const std::function<bool()>& pred, int ms)
{
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    wxEventLoopBase* loop = running ? running : &own;
    wxEventLoopActivator activate(loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred() && std::chrono::steady_clock::now() < end) {
        while (loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return pred();
}

void Pump(int ms) { RunUntil([] { return false; }, ms); }

bool WaitShown(wxWindow* w)
{
    const bool shown = RunUntil([w] { return w->IsShownOnScreen(); });
    Pump(150);
    return shown;
}

void CloseAllTopLevels()
{
    for (wxWindow* w : wxTopLevelWindows)
        w->Destroy();
    RunUntil([] { return wxTopLevelWindows.empty(); }, 2000);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Discovery runs at build time, possibly without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxEntryStart failed (no DISPLAY?)\n");
        return 1;
    }
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assert in " << func << ": " << cond << " " << msg;
    });
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    InitIosimButtons();
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
