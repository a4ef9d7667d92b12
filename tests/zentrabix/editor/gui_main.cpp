// The editor prints through the application's print data; test programs
// stand in for the application.
#include "printglobals.h"
#include "wxtest.h"

static const bool setupInstalled = (zxTestSetup = CreatePrintSettings, true);
