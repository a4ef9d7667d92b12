// Seven-segment display: one digit whose segments and decimal point are
// driven directly by the bits of the last byte written to an output port.
// Which bit drives which segment depends on the look.  Reads never reach it.
#pragma once

#include "iosim/devices/models/looks.h"
#include "iosim/devices/models/segments.h"

// The line of each bit (bit 0 first), relative to the digit's origin.
extern const IosimLine klv7seg[8];  // bits a b c d e f g dp
extern const IosimLine pq47seg[8];  // bits a b f g e c d dp: same lines, other wiring
extern const IosimLine hwq7seg[8];  // bits a b c d e f g dp: a smaller digit

struct SevenSegLook {
    const IosimLine* lines;
    const IosimSegment* wiring;  // the segment each bit drives
    IosimSize client;            // also the size of the look's picture
    int originX, originY;
    IosimRect repaint;       // the area a write repaints
    unsigned char unlit[3];  // RGB of an unlit segment
};
// The look of a variant; outside 0..2 the KLV look.
const SevenSegLook& SevenSegLookFor(int variant);
constexpr int kSevenSegTitleCentre = 72;

class SevenSegModel {
public:
    unsigned char value = 0;
    int variant = IOSIM_KLV;

    // Every write is latched and repaints the digit, equal or not.
    void Output(unsigned char byte) { value = byte; }
    void SetOption(int option) { variant = IosimValidVariant(option); }
    // The lit segments (SegBit set) under the current wiring.
    unsigned LitSegments() const;
};
