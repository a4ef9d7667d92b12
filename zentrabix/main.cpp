// Entry point of zentrabix: the toolkit's graphical entry, with assertion
// dialogs switched off and debug messages dropped.
#include <wx/log.h>

#include "zentrabix/zentrabixapp.h"

wxIMPLEMENT_APP_NO_MAIN(ZentrabixApp);

int main(int argc, char** argv) {
    PrepareToolkitEnvironment();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
