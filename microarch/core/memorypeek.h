// memorypeek: what the datapath window's data display shows.  Unlike
// getMemory it has no side effect: it neither acknowledges the terminal's
// key nor latches an interrupt request, so a repaint loses nothing typed.
#pragma once

#include <cstdint>

#include "sim/datapath.h"

// The byte at `address`: memory, or what the input device at a port offers
// (0 when none offers anything).
uint8_t peekMemory(const DATAPATH* dp, uint8_t address);
