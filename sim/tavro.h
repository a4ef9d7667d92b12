// tavro: the whole simulation core in one include.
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
