// clock: clocking, reset and instruction stepping.
//
// An evaluation is asynchControlBuilder then asynchDatapath.  One clock
// evaluates, applies the edge, advances Q (to 3 after a state with NF, else
// Q + 1, wrapping from 15 to 3) and evaluates again, so every state is
// evaluated twice; the terminal acknowledge relies on that pairing.
//
// doStepInstruction runs one instruction of tavro, or takes a latched
// interrupt through 0xFD instead when the I flag is clear; the trap opcodes
// 0x03, 0x04, 0xDF and 0xEF enter through 0xFE after their 13 idle clocks.
// An entry pushes PC, Y, X, A and CC and sets I.
//
// These are the C faces over the machine records of sim/machine.h: the
// DATAPATH functions act on the machine the record belongs to, the others on
// the simulated computer.
#pragma once

#include "sim/datapath.h"

extern int& inException;  // 1 from an entry of tavro until RTI or reset

void doTavroClk(DATAPATH* dp);
// Clocks at least once, until the record is back in the fetch state.
void doTavroNF(DATAPATH* dp);
// Q := 0 and one evaluation; the next three clocks run the reset states.
void doTavroReset(DATAPATH* dp);
// Resets tavro through its vector at 0xFF and returns the new PC.
int doTavroResetSequense();
void doStepInstruction();
int isTavroExecption();
// 1 when regI of tavro holds a trap opcode.
int isExternalOpcode();
