/*
 * Runs the gtest suite inside an initialised wxWidgets app: a run that only lists tests returns
 * before any display is needed, wx asserts become non-fatal test failures, and two optional hooks
 * run, one before wx starts and one after its setup.
 */
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/toolkitlog.h"
#include "tests/support/wxtest.h"

void (*zxTestBeforeStart)() = nullptr;
void (*zxTestSetup)() = nullptr;

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Discovery runs at build time, possibly without a display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // An overwrite flag of 0 keeps any value the environment already has.
    setenv("NO_AT_BRIDGE", "1", 0);
    CaptureToolkitLog();
    if (zxTestBeforeStart) zxTestBeforeStart();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxEntryStart failed (no DISPLAY?)\n");
        return 1;
    }
    // The default handler opens a dialog, which would hang a headless run.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
            ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assert in " << func << ": " << cond << " " << msg;
        });
    // SetActiveTarget returns the previous log target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    if (zxTestSetup) zxTestSetup();
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
