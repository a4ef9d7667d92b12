/*
 * Builds the test host's 10-point fixed-pitch Courier font.
 */
#include "tests/zentrabix/editor/gui_host.h"

TestHost::TestHost() : font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "COURIER") {}
