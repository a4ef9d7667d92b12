// iocatalogue: what can be connected where.  `ports` are the five port slots
// of the I/O setup dialog, `iodevices` the device catalogue, `iosimtype` the
// run-time copy of the catalogue that the device list and IosimConnect read.
//
// A device fits a slot when (device mask AND slot mask) is not 0.
#pragma once

#include <cstdint>

struct IoPortSlot {
    int32_t mask;  // 1 input, 2 output, 8 pair
    uint64_t address;
    int32_t type;    // unused, 0
    int32_t option;  // unused, 0
    char label[64];  // list text
    char name[64];   // connection name and window title
};

struct IoDeviceRow {
    int32_t type;   // IosimDeviceType
    int32_t mask;   // access kinds the device fits
    int32_t range;  // addresses it occupies
    char name[64];
};

constexpr int IOSIM_PORT_SLOTS = 5;
constexpr int IOSIM_CATALOGUE = 8;
constexpr int IOSIM_TYPE_ROWS = 20;

extern const IoPortSlot ports[IOSIM_PORT_SLOTS];
extern const IoDeviceRow iodevices[IOSIM_CATALOGUE];
extern IoDeviceRow iosimtype[IOSIM_TYPE_ROWS];

// Clears all 20 rows of iosimtype and copies iodevices into the first 8.
// InitIosimulator and the dialog's Init both call it.
void IosimRebuildCatalogue();
// The range of `type` in iosimtype, or 0 when it has no row.
int32_t IosimCatalogueRange(int type);
