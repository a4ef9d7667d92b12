#include "iosim/iocatalogue.h"

#include <cstring>

#include "iosim/iolinks.h"

namespace {
constexpr int32_t kOut = IOSIM_KIND_OUT, kIn = IOSIM_KIND_IN, kPair = IOSIM_KIND_PAIR;
// The terminal's row carries 4 beside the pair bit; no slot asks for it.
constexpr int32_t kTerminalFits = IOSIM_KIND_PAIR | 4;
}  // namespace

// clang-format off

// Type and option are unused and 0 in every slot.
const IoPortSlot ports[IOSIM_PORT_SLOTS] = {
    // mask  address  type  option  label                                 name
    {kOut,   0xFB,    0,    0,      "Paralell outport at FB",             "outFB"},
    {kOut,   0xFC,    0,    0,      "Paralell outport at FC",             "outFC"},
    {kIn,    0xFB,    0,    0,      "Paralell inport at FB",              "inFB"},
    {kIn,    0xFC,    0,    0,      "Paralell inport at FC",              "inFC"},
    {kPair,  0xFB,    0,    0,      "8 bit in from FC, 8 bit out to FB",  "outFB/inFC"},
};

// The order is the device list's order.
const IoDeviceRow iodevices[IOSIM_CATALOGUE] = {
    // type             fits (mask)    range  name
    {IOSIM_BAR8,        kOut,          1,     "Bargraph"},
    {IOSIM_SWITCH8,     kIn,           1,     "DIL-switch"},
    {IOSIM_HEXDISPLAY,  kOut,          1,     "Hexadecimal display"},
    {IOSIM_7SEG,        kOut,          1,     "7-segment display"},
    {IOSIM_KEYPAD,      kPair,         2,     "Keypad"},
    {IOSIM_CONSOLE,     kTerminalFits, 2,     "Terminal"},
    {IOSIM_FLIPFLOP,    kPair,         2,     "IRQ flip flop"},
    {IOSIM_STEPPER,     kOut,          1,     "Stepper motor"},
};

// clang-format on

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
