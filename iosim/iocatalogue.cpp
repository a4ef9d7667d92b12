#include "iosim/iocatalogue.h"

#include <cstring>

const IoPortSlot ports[IOSIM_PORT_SLOTS] = {
    {2, 0xFB, 0, 0, "Paralell outport at FB", "outFB"},
    {2, 0xFC, 0, 0, "Paralell outport at FC", "outFC"},
    {1, 0xFB, 0, 0, "Paralell inport at FB", "inFB"},
    {1, 0xFC, 0, 0, "Paralell inport at FC", "inFC"},
    {8, 0xFB, 0, 0, "8 bit in from FC, 8 bit out to FB", "outFB/inFC"},
};

const IoDeviceRow iodevices[IOSIM_CATALOGUE] = {
    {1, 2, 1, "Bargraph"}, {2, 1, 1, "DIL-switch"}, {3, 2, 1, "Hexadecimal display"}, {4, 2, 1, "7-segment display"},
    {12, 8, 2, "Keypad"},  {6, 12, 2, "Terminal"},  {5, 8, 2, "IRQ flip flop"},       {14, 2, 1, "Stepper motor"},
};

IoDeviceRow iosimtype[IOSIM_TYPE_ROWS];

void IosimRebuildCatalogue() {
    std::memset(iosimtype, 0, sizeof iosimtype);
    for (int i = 0; i < IOSIM_CATALOGUE; ++i) iosimtype[i] = iodevices[i];
}

int32_t IosimCatalogueRange(int type) {
    // Rows 9..20 are empty (type 0); type 0 itself is never a device.
    if (type == 0) return 0;
    for (const IoDeviceRow& row : iosimtype)
        if (row.type == type) return row.range;
    return 0;
}
