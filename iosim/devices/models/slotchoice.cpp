/*
 * Works on the shared ports table and the iosimtype catalogue. Rows are filtered by the slot's
 * mask and parsed back to a type. ConnectToSlot opens a device only after SlotIsFree finds no
 * connection at the slot's address and mask.
 */
#include "iosim/devices/models/slotchoice.h"

#include <cstdio>
#include <cstring>

#include "hwqlib/hwqlib.h"
#include "iosim/iocatalogue.h"

std::vector<std::string> DeviceRowsForSlot(int slot) {
    std::vector<std::string> rows;
    // An out-of-range slot lists every row but type 0. A valid slot lists the rows whose mask
    // shares a bit with the slot's mask.
    const bool all = slot < 0 || slot >= IOSIM_PORT_SLOTS;
    for (const IoDeviceRow& row : iosimtype) {
        if (all ? row.type == 0 : (row.mask & ports[slot].mask) == 0) continue;
        char text[80];
        std::snprintf(text, sizeof text, "%2.2d  %s", static_cast<int>(row.type), row.name);
        rows.emplace_back(text);
    }
    return rows;
}

int DeviceRowType(const std::string& row) {
    int32_t value = 0;
    // A nonzero result from base_to_number counts as failure and gives -1.
    if (row.empty() || base_to_number(row.c_str(), &value, 10) != 0) return -1;
    return value;
}

int SlotForLabel(const std::string& label) {
    for (int i = 0; i < IOSIM_PORT_SLOTS; ++i)
        if (std::strncmp(ports[i].label, label.c_str(), sizeof ports[i].label) == 0) return i;
    return -1;
}

bool SlotIsFree(int slot) {
    if (slot < 0 || slot >= IOSIM_PORT_SLOTS) return false;
    return HasConnection(ports[slot].address, static_cast<uint32_t>(ports[slot].mask)) == 0;
}

SimHandle ConnectToSlot(int slot, int type) {
    if (!SlotIsFree(slot)) return 0;
    const IoPortSlot& s = ports[slot];
    const SimHandle h = IosimConnect(type, 0, s.name, s.address, s.mask);
    // Only a handle that opened is marked dirty.
    if (h != 0) setDirty(h);
    return h;
}
