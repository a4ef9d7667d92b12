// Bar graph: eight red lamps showing the last byte written to an output
// port.  Reads of its port never reach it (the bus answers 0xFF).
#pragma once

#include "iosim/devices/models/looks.h"

// One look's lamp row: lamp i (bit 7 - i) has its top-left corner at
// (x + xoff[i], y) and is w x h; `refresh` covers all eight.
struct BARGRAPH {
    int xoff[8];
    int x, y;
    int w, h;
    IosimRect refresh;
};

extern const BARGRAPH klvbar;
extern const BARGRAPH pq4bar;
extern const BARGRAPH hwqbar;

struct Bar8Look {
    const BARGRAPH* lamps;
    IosimSize client;  // also the size of the look's picture
    int titleCentre;
};
// The look of a variant; outside 0..2 the KLV look.
const Bar8Look& Bar8LookFor(int variant);

class Bar8Model {
public:
    unsigned char value = 0;
    int variant = IOSIM_KLV;

    // Latches a written byte; true when it differs from the latched one, so
    // the lamp row must be repainted.
    bool Output(unsigned char byte);
    void SetOption(int option) { variant = IosimValidVariant(option); }
    // Lamp i counted from the left shows bit 7 - i.
    bool LampLit(int i) const { return (value & (0x80 >> i)) != 0; }
};
