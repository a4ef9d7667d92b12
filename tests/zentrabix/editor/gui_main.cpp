// Test main for the editor's GUI tests: a real wxApp on the private Xvfb
// that tests/with-xvfb.sh starts for each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "printglobals.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs this at build time, possibly without a display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxEntryStart failed (no DISPLAY?)\n");
        return 1;
    }
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "wx assert in " << func << ": " << cond << " " << msg;
    });
    // Log messages go to stderr: a log dialog would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    g_printData = new wxPrintData;
    g_pageSetupData = new wxPageSetupDialogData;
    const int rc = RUN_ALL_TESTS();
    delete g_printData;
    delete g_pageSetupData;
    wxEntryCleanup();
    return rc;
}
