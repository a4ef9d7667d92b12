// The editor prints through the application's print data; test programs
// stand in for the application.
#include <wx/cmndata.h>

#include "printglobals.h"
#include "wxtest.h"

static void CreatePrintData()
{
    g_printData = new wxPrintData;
    g_pageSetupData = new wxPageSetupDialogData;
}

static const bool setupInstalled = (zxTestSetup = CreatePrintData, true);
