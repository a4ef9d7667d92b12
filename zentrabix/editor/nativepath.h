// The conversion lives with what every window shares.
#pragma once

#include "appface/nativepath.h"
