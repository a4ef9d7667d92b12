// computerrun: the instruction run of the computer's record, as the clock
// loop of sim/clock.cpp runs it, with the work that leaves no trace left out.
//
//   tavroComputerToFetch(dp, bus)   for a record of type 2 in a state 0..15:
//       evaluates, then clocks until back in state 3.
//
// Every register, memory byte and port access comes out as the plain loop's
// (each state evaluated at its start and again before its edge): the same
// reads and writes of the same ports in the same order, the same interrupt
// polls, the same terminal acknowledges.  What the record shows of a single
// evaluation (signals, Cond, the one-hot vectors, bus, address and the ALU's
// members) is only written for the last one, the fetch state's, which
// overwrites every such member; the states between keep their bus, address
// and ALU result in locals.  Nothing outside the core looks at the record
// while an instruction runs.
#pragma once

#include "sim/datapath.h"
#include "sim/machine.h"

void tavroComputerToFetch(DATAPATH* dp, TavroBus bus);
