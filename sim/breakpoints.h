// breakpoints: the list of instruction addresses the simulated computer stops
// before, in the order they were set.  Each address occurs at most once.
// Lookups are indexed, so checking an address before every instruction costs
// the same however many breakpoints are set.
#pragma once

#include <cstdint>

struct UserBreak {
    UserBreak* previous;
    UserBreak* next;
    uint64_t address;
    int32_t reserved1;  // 0
    int32_t enabled;    // 1
    int32_t reserved2;  // 0
};

// Head of the list, null while it is empty.
extern UserBreak* userbreak;

// Frees every node.
void InitBreak();
// Appends a breakpoint unless the address has one.
void InsertUserBreak(uint64_t address);
// Unlinks and frees the breakpoint of the address, if any.
void RemoveUserBreak(uint64_t address);
// The breakpoint of the address, or null.
UserBreak* GetUserBreak(uint64_t address);
