// Stepper motor: four coils driven in half steps from the byte written to an
// output port.  A pattern that follows the previous one in the half-step
// sequence 1, 5, 4, 6, 2, 10, 8, 9 turns the rotor 10 degrees forward, one
// that precedes it turns it back; anything else only becomes the reference.
// A read of the port gives 0xFF.
#pragma once

#include "iosim/devices/models/looks.h"

constexpr IosimSize kStepperClient = {127, 246};
constexpr int kStepperTitleCentre = 72;
// Areas a write repaints: the rotor and the coil lamps.
constexpr IosimRect kStepperRotorArea = {38, 202, 40, 43};
constexpr IosimRect kStepperLampArea = {36, 91, 64, 10};
// The rotor's centre and length.
constexpr int kStepperRotorX = 60, kStepperRotorY = 225, kStepperRotorLength = 20;

// The coil lamps: the bit each shows, where, and its colour (1 orange, 2 red).
struct StepperLamp {
    int bit, x, y, colour;
};
extern const StepperLamp stepperLamps[4];

class StepperModel {
public:
    unsigned char pattern = 0;
    int position = 0;  // half steps of 10 degrees, kept within 0..360

    void Output(unsigned char byte);
    unsigned char Input() const { return 0xFF; }
    bool CoilOn(int bit) const { return (pattern & (1u << bit)) != 0; }
};

// End point of the rotor line relative to its centre, for a position.
void StepperRotorEnd(int position, int* dx, int* dy);
