#include "gui_host.h"

#include <wx/cmndata.h>

#include "printglobals.h"

// The application owns these; test programs stand in for it.
wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

TestHost::TestHost()
    : font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "COURIER") {}
