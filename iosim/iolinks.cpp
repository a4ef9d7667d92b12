#include "iosim/iolinks.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "iosim/iocatalogue.h"

IoLink iolinks[IOSIM_ENTRIES];

namespace {

IosimFactory g_factory = nullptr;
// One past the highest entry taken since the last clear: the core scans the
// table on every port access and instruction, so scans stop there.
unsigned g_top = 0;
void (*g_dialogUpdate)() = nullptr;

// clang-format off
const IosimTypeInfo kTypes[] = {
    // type             class name          width  height
    {IOSIM_BAR8,        "IosimBar8",        190,   220},
    {IOSIM_SWITCH8,     "IosimSwitch8",     141,   202},
    {IOSIM_HEXDISPLAY,  "IosimHexdisplay",  232,   282},
    {IOSIM_7SEG,        "Iosim7seg",        144,   231},
    {IOSIM_FLIPFLOP,    "IosimFlipFlop",    346,   230},
    {IOSIM_CONSOLE,     "IosimConsole",     0,     0},
    {IOSIM_KEYPAD,      "IosimKeypad",      242,   277},
    {IOSIM_STEPPER,     "IosimStepper",     127,   246},
};
// clang-format on

// How the bus treats each type on a port access.
enum class Read { None, FF, Device, QueryDevice };
struct BusRule {
    int32_t type;
    Read read;
    bool write;    // a port write reaches the device
    bool repaint;  // the bus repaints the device after a write
    bool irq;      // the device may request an interrupt
    bool option;   // SetDeviceOption reaches the device
};
// clang-format off
const BusRule kRules[] = {
    // type             read                write  repaint  irq    option
    {IOSIM_BAR8,        Read::FF,           true,  false,   false, true},
    {IOSIM_SWITCH8,     Read::Device,       false, false,   false, true},
    {IOSIM_HEXDISPLAY,  Read::FF,           true,  false,   false, false},
    {IOSIM_7SEG,        Read::FF,           true,  false,   false, true},
    {IOSIM_FLIPFLOP,    Read::Device,       true,  false,   true,  false},
    {IOSIM_CONSOLE,     Read::QueryDevice,  true,  true,    false, false},
    {IOSIM_KEYPAD,      Read::Device,       true,  true,    true,  true},
    {IOSIM_STEPPER,     Read::Device,       true,  true,    false, false},
};
// clang-format on

const BusRule* ruleFor(int32_t type) {
    for (const BusRule& r : kRules)
        if (r.type == type) return &r;
    return nullptr;
}

// The entry of a handle, or null for 0, anything above 100.
IoLink* entry(unsigned h) {
    if (h == 0 || h > IOSIM_ENTRIES) return nullptr;
    return &iolinks[h - 1];
}

// An entry in use with a device, or null.
IoLink* liveEntry(unsigned h) {
    IoLink* e = entry(h);
    return e && e->inUse && e->window ? e : nullptr;
}

void clearEntry(IoLink& e) {
    std::memset(&e, 0, sizeof e);
    while (g_top > 0 && !iolinks[g_top - 1].inUse) --g_top;
}

}  // namespace

const IosimTypeInfo* IosimFindType(int type) {
    for (const IosimTypeInfo& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}

void SetIosimFactory(IosimFactory factory) { g_factory = factory; }

void SetIoDialogUpdateHook(void (*hook)()) { g_dialogUpdate = hook; }

void InitIosimulator() {
    std::memset(iolinks, 0, sizeof iolinks);
    g_top = 0;
    // IosimConnect takes the range from the run-time catalogue; fill it here
    // so a connection made before the dialog ever opened is found.
    IosimRebuildCatalogue();
}

void DestroyIosimulator() {
    for (unsigned h = 1; h <= IOSIM_ENTRIES; ++h)
        if (iolinks[h - 1].inUse) CloseSim(static_cast<SimHandle>(h));
}

SimHandle GetSimHandle(IosimDevice* window) {
    for (unsigned h = 1; h <= IOSIM_ENTRIES; ++h) {
        IoLink& e = iolinks[h - 1];
        if (window) {
            if (e.inUse && e.window == window) return static_cast<SimHandle>(h);
        } else if (!e.inUse) {
            std::memset(&e, 0, sizeof e);
            e.inUse = 1;
            if (h > g_top) g_top = h;
            return static_cast<SimHandle>(h);
        }
    }
    return 0;
}

SimHandle OpenSim(int type, const char* title) {
    if (type < 1 || type > IOSIM_MAX_TYPE) return 0;
    SimHandle h = GetSimHandle(nullptr);
    if (h == 0) return 0;
    const IosimTypeInfo* info = IosimFindType(type);
    IosimDevice* dev = nullptr;
    if (info && g_factory) dev = g_factory(type, title ? title : "", info->width, info->height);
    if (!dev) {
        // Unsupported type or no device made: give the entry back.
        clearEntry(iolinks[h - 1]);
        return 0;
    }
    iolinks[h - 1].window = dev;
    return h;
}

SimHandle IosimConnect(int type, int option, const char* name, uint64_t address, int mask) {
    char hex[24];
    const char* text = name;
    if (!text || !*text) {
        if (address == 0) return 0;
        std::snprintf(hex, sizeof hex, "%" PRIX64, address);
        text = hex;
    }
    SimHandle h = OpenSim(type, text);
    if (h == 0) return 0;
    IoLink& e = iolinks[h - 1];
    e.mask = mask;
    e.type = type;
    e.address = address;
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, text, 31);
    e.range = IosimCatalogueRange(type);
    SetDeviceOption(h, option);
    return h;
}

int SetDeviceOption(SimHandle h, int option) {
    IoLink* e = liveEntry(h);
    if (!e) return 0;
    const BusRule* r = ruleFor(e->type);
    if (r && r->option) e->window->SetOption(option);
    return 0;
}

int CloseSim(SimHandle h) {
    IoLink* e = liveEntry(h);
    if (!e) return 0;
    // The device's close handler usually frees the entry already; it may
    // also be gone afterwards, so it is not touched again.
    e->window->RequestClose();
    clearEntry(*e);
    return 1;
}

void destroySHWindowHandle(IosimDevice* window) {
    if (!window) return;
    for (IoLink& e : iolinks) {
        if (e.inUse && e.window == window) {
            clearEntry(e);
            if (g_dialogUpdate) g_dialogUpdate();
            return;
        }
    }
}

int getTypeFromSimHandle(SimHandle h) {
    IoLink* e = entry(h);
    return e && e->inUse ? e->type : 0;
}

SimHandle HasConnection(uint64_t address, uint32_t want) {
    for (unsigned h = 1; h <= g_top; ++h) {
        const IoLink& e = iolinks[h - 1];
        if (!e.inUse || e.range <= 0) continue;
        if (address < e.address || address - e.address >= static_cast<uint64_t>(e.range)) continue;
        uint32_t mask = static_cast<uint32_t>(e.mask);
        if (mask != 0) {
            if (((mask & want) & 0xFFFFu) == 0) continue;
            if ((want >> 16) != 0 && (want >> 16) != (mask >> 16)) continue;
        }
        return static_cast<SimHandle>(h);
    }
    return 0;
}

int InputSim(SimHandle h, int offset, int size, unsigned char* value) {
    (void)size;
    IoLink* e = liveEntry(h);
    const BusRule* r = e ? ruleFor(e->type) : nullptr;
    if (!r || !value) return 0;
    switch (r->read) {
        case Read::FF: *value = 0xFF; return 1;
        case Read::QueryDevice:
            if (!e->window->PortQuery()) return 0;
            [[fallthrough]];
        case Read::Device: *value = e->window->PortRead(offset); return 1;
        case Read::None: break;
    }
    return 0;
}

int OutputSim(SimHandle h, unsigned char value, int offset, int size) {
    (void)size;
    IoLink* e = liveEntry(h);
    const BusRule* r = e ? ruleFor(e->type) : nullptr;
    if (!r || !r->write) return 0;
    IosimDevice* dev = e->window;
    dev->PortWrite(value, offset);
    if (r->repaint) dev->Repaint();
    return 0;
}

int IsIosimDeviceIrq(unsigned short h) {
    IoLink* e = liveEntry(h);
    const BusRule* r = e ? ruleFor(e->type) : nullptr;
    return r && r->irq && e->window->PortIrq() ? 1 : 0;
}

int IsIosimPendingIrq() {
    for (unsigned h = 1; h <= g_top; ++h)
        if (iolinks[h - 1].inUse && IsIosimDeviceIrq(static_cast<unsigned short>(h))) return 1;
    return 0;
}

void setDirty(SimHandle h) {
    IoLink* e = entry(h);
    if (e && e->inUse) e->dirty = 1;
}

void cleanDirty() {
    for (IoLink& e : iolinks) e.dirty = 0;
}

void removeDirty() {
    for (unsigned h = 1; h <= IOSIM_ENTRIES; ++h) {
        IoLink& e = iolinks[h - 1];
        if (e.inUse && e.dirty) {
            CloseSim(static_cast<SimHandle>(h));
            e.dirty = 0;
        }
    }
}
