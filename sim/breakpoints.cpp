/*
 * Keeps breakpoints as a doubly linked list in the order they were set, with g_last as the tail
 * for appends and g_byAddress pointing at every node whose address is below 256. Insert, remove
 * and InitBreak update the list and the index together.
 */
#include "sim/breakpoints.h"

UserBreak* userbreak = nullptr;

namespace {

// Index of the addresses the callers use (0..255); others are searched.
UserBreak* g_byAddress[256];
UserBreak* g_last = nullptr;

// Below 256 only the index is consulted, so a node absent from it would never be found.
UserBreak* search(uint64_t address) {
    if (address < 256) return g_byAddress[address];
    for (UserBreak* b = userbreak; b; b = b->next)
        if (b->address == address) return b;
    return nullptr;
}

}  // namespace

void InitBreak() {
    for (UserBreak* b = userbreak; b;) {
        UserBreak* next = b->next;
        delete b;
        b = next;
    }
    userbreak = nullptr;
    g_last = nullptr;
    for (UserBreak*& slot : g_byAddress) slot = nullptr;
}

void InsertUserBreak(uint64_t address) {
    if (search(address)) return;
    // New node after the tail, enabled, with both reserved fields zero.
    UserBreak* b = new UserBreak{g_last, nullptr, address, 0, 1, 0};
    if (g_last)
        g_last->next = b;
    else
        userbreak = b;
    g_last = b;
    if (address < 256) g_byAddress[address] = b;
}

void RemoveUserBreak(uint64_t address) {
    UserBreak* b = search(address);
    if (!b) return;
    if (b->previous)
        b->previous->next = b->next;
    else
        userbreak = b->next;
    if (b->next)
        b->next->previous = b->previous;
    else
        g_last = b->previous;
    // Cleared so that setting this address again is not refused.
    if (address < 256) g_byAddress[address] = nullptr;
    delete b;
}

UserBreak* GetUserBreak(uint64_t address) { return search(address); }
