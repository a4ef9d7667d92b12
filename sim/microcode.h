// microcode: the built-in microprogrammed control unit.
//
// The microprogram is a table opcode x state -> signal set, generated once
// from the instruction set's groups (see microcode.cpp).  States 0..3 are the
// same for every opcode (reset 1..3, fetch); states 4.. execute the opcode,
// the last execute state carries NF.  The only conditional signal is LDPC in
// state 6 of the conditional branches, gated by one element of Cond.
#pragma once

#include <cstdint>

#include "sim/datapath.h"
#include "sim/signalimage.h"

constexpr uint64_t sigBit(int s) { return uint64_t{1} << s; }

struct MicroState {
    uint64_t signals;  // asserted unconditionally
    uint64_t gated;    // asserted when Cond[cond] is 1
    uint8_t cond;
    uint16_t image;  // prepared signals, without and with the gated ones
    uint16_t gatedImage;
};

// The entry of (opcode, state); state taken modulo 16.
const MicroState& microState(uint8_t opcode, uint8_t state);
// Number of execute states (1..5), 0 for the opcodes without microcode.
int microLength(uint8_t opcode);

// The condition vector of a condition-code byte.
void computeCond(uint8_t cc, char cond[16]);

// asynchControl for a record known to be one-hot at (opcode, state): writes
// Cond and the 45 signals exactly as asynchControl would.
void applyBuiltinControl(DATAPATH* dp, uint8_t opcode, uint8_t state);

// The tables behind the unit, built before main.
struct BuiltinTables {
    const MicroState (*states)[16];  // [opcode][state]
    const DecodedSignals* decoded;   // by image number
    const SignalImage* images;       // by image number
    const char (*cond)[16];          // condition vectors by N Z V C
};
extern const BuiltinTables tavroBuiltin;

// The decoded signals applyBuiltinControl would write on a record whose CC
// is `cc`, without reading or writing the record.
inline const DecodedSignals& builtinSignalsAt(uint8_t opcode, uint8_t state, uint8_t cc) {
    const MicroState& ms = tavroBuiltin.states[opcode][state & 15];
    const bool gate = ms.gated && tavroBuiltin.cond[cc & 0x0F][ms.cond];
    return tavroBuiltin.decoded[gate ? ms.gatedImage : ms.image];
}
