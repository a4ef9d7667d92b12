// tavro: the simulation core that the datapath windows and the instruction
// builder drive, in one include: the machine records, clocking, memory and
// ports, the built-in control unit, the disassembler, breakpoints and
// memory-source lines.  The front panel's rules (sim/frontpanel.h) and the
// program loader (sim/programloader.h) are not in it: the windows with a
// panel and the code that loads programs include them where they use them.
#pragma once

#include "sim/breakpoints.h"
#include "sim/clock.h"
#include "sim/datapath.h"
#include "sim/disasm.h"
#include "sim/machine.h"
#include "sim/memory.h"
#include "sim/memsource.h"
#include "sim/microcode.h"
#include "sim/opcodes.h"
#include "sim/selector.h"
