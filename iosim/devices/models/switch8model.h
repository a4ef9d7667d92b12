// DIL switches: eight slide switches the user sets, read as one byte at an
// input port.  Writes to its port never reach it.
#pragma once

#include "iosim/devices/models/looks.h"

struct Switch8Look {
    IosimSize client;  // also the size of the look's picture
    int x0, y;         // top-left of the leftmost switch; switches are 9 px apart
    int titleCentre;
};
// The look of a variant; outside 0..2 the KLV look.
const Switch8Look& Switch8LookFor(int variant);
// Top-left corner of switch k counted from the left (bit 7 - k).
inline int Switch8X(const Switch8Look& look, int k) { return look.x0 + 9 * k; }

class Switch8Model {
public:
    bool on[8] = {};  // indexed by bit: on[7] is the leftmost switch
    int variant = IOSIM_KLV;

    // The byte a program reads: bit i set while switch i is on.
    unsigned char Input() const;
    void SetOption(int option) { variant = IosimValidVariant(option); }
};
