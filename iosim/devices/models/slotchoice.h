// What the I/O setup dialog decides, without the dialog: the device rows it
// lists for a port slot, reading a row's type back, whether a slot is free,
// and connecting a device to a slot.
#pragma once

#include <string>
#include <vector>

#include "iosim/iolinks.h"

// The rows of the run-time catalogue that fit port slot `slot` (0..4), or
// every catalogue row for -1, as "%2.2d  %s" (type, two blanks, name).
std::vector<std::string> DeviceRowsForSlot(int slot);
// The type at the start of a device row; -1 for an empty row or no number.
int DeviceRowType(const std::string& row);
// The slot whose label is `label`; -1 when none.
int SlotForLabel(const std::string& label);
// True when nothing is connected at the slot for its kind of access.
bool SlotIsFree(int slot);
// Connects a device of `type` with option 0 to a free slot and marks it
// dirty; its handle, or 0 when the slot is taken or the device did not open.
SimHandle ConnectToSlot(int slot, int type);
