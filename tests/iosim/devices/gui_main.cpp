#include "iosim/devices/windows/devicepictures.h"
#include "tests/support/wxtest.h"

// The device windows take their shared pictures from here, as in the program.
static const bool setupInstalled = (zxTestSetup = InitIosimButtons, true);
