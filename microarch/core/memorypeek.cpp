/*
 * Returns the byte the data display shows: port FB's input device, port FC's input or paired
 * device, else main memory, without reading the port the way getMemory does.
 */
#include "microarch/core/memorypeek.h"

#include "iosim/iolinks.h"
#include "sim/memory.h"

uint8_t peekMemory(const DATAPATH* dp, uint8_t address) {
    unsigned char value = 0;
    if (address == TAVRO_PORT_FB) {
        if (SimHandle h = HasConnection(TAVRO_PORT_FB, IOSIM_KIND_IN)) InputSim(h, 0, 1, &value);
        return value;
    }
    if (address == TAVRO_PORT_FC) {
        SimHandle h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_IN);
        // Port FC falls back to a paired connection when no input-only one is linked; with
        // neither, 0 is returned.
        if (!h) h = HasConnection(TAVRO_PORT_FC, IOSIM_KIND_PAIR);
        if (h) InputSim(h, 0, 1, &value);
        return value;
    }
    return dp->mainmem.cont[address];
}
