// The editor prints through the application's print data; test programs
// stand in for the application.
#include "zentrabix/editor/printglobals.h"
#include "tests/support/wxtest.h"

static const bool setupInstalled = (zxTestSetup = CreatePrintSettings, true);
