// selector: the control-unit selector asynchControlBuilder (C linkage,
// declared in sim/datapath.h), run before every evaluation of tavro and
// tavrodp.
//
// A record of type 2 (the simulated computer) always runs the built-in unit.
// Any other record runs the built-in unit when bit 0 of its type is set and
// the instruction builder's control store when it is clear; the opcodes 0x03,
// 0x04, 0xDF and 0xEF always come from the store there.  The store lives with
// the microarchitecture tools, which fill ControlStoreHook; until a hook with
// sigToDp is installed the built-in unit serves every record.
#pragma once

#include "sim/datapath.h"

// The control-store entry in use, shared with the instruction builder:
// opcode 0..255 and state 0..15.
extern unsigned cIcode;
extern unsigned cQstate;

struct ControlStoreHook {
    // Applies the current entry (cIcode, cQstate) to the record: Cond, the
    // 45 signals, regI := cIcode, Q := cQstate mod 16.  Null: no store yet.
    void (*sigToDp)(DATAPATH* dp, int unused);
    // Brings the builder's Test display up to date; may be null.
    void (*updateIB)();
    // When the builder is open in Edit mode: tells the user and switches it
    // to Test mode.  Otherwise does nothing.  May be null.
    void (*leaveEditMode)();
};

// Installs the hook (copied); null removes it.
void SetControlStoreHook(const ControlStoreHook* hook);
