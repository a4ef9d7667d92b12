// iolinks: the I/O connection registry and bus between the TAVRO's two ports
// (memory addresses 0xFB and 0xFC) and the simulated device windows.
//
// The registry is a fixed table of 100 entries.  A handle h (1..100) names
// entry h - 1; 0 means "none", and 0 or anything above 100 names no entry in
// every function here.  Failures are handle 0 or result 0, never a message.
//
// The registry does not know the toolkit.  What an entry holds is an
// IosimDevice: the device window (or, for the terminal, the notebook page)
// implements it.  OpenSim creates devices through the factory installed with
// SetIosimFactory; the GUI installs the real one, tests install fakes.  The
// per-type rules (who answers 0xFF, who is repainted after a write, who may
// request an interrupt) live in the bus, not in the devices.
//
// Access kinds (a connection's mask, a lookup's want):
//   1 input port, 2 output port, 8 input/output pair over two addresses.
//
// Everything runs on the GUI thread; there is no locking.
#pragma once

#include <cstdint>

using SimHandle = uint16_t;

enum : int32_t {
    IOSIM_KIND_IN = 1,
    IOSIM_KIND_OUT = 2,
    IOSIM_KIND_PAIR = 8,
};

// Device type numbers (IosimDeviceType).  Other numbers in 1..20 are
// unsupported; numbers outside 1..20 are refused.
enum IosimDeviceType : int32_t {
    IOSIM_BAR8 = 1,
    IOSIM_SWITCH8 = 2,
    IOSIM_HEXDISPLAY = 3,
    IOSIM_7SEG = 4,
    IOSIM_FLIPFLOP = 5,
    IOSIM_CONSOLE = 6,
    IOSIM_KEYPAD = 12,
    IOSIM_STEPPER = 14,
};

constexpr int IOSIM_ENTRIES = 100;
constexpr int IOSIM_MAX_TYPE = 20;

// What the bus calls on a device.  The bus decides per type which of these it
// calls (see InputSim/OutputSim); a device only implements what its type uses.
class IosimDevice {
public:
    virtual ~IosimDevice() = default;
    // A port write.  `offset` is OutputSim's own offset (0 from the core).
    virtual void PortWrite(unsigned char value, int offset) = 0;
    // A port read; called only for types whose read reaches the device.
    virtual unsigned char PortRead(int offset) = 0;
    // Terminal only: true while a key is waiting to be read.
    virtual bool PortQuery() { return true; }
    // Non-zero while the device requests an interrupt (types 5 and 12 only
    // are asked).  Must not change the device.
    virtual int PortIrq() { return 0; }
    // SetDeviceOption for types 1, 2, 4 and 12.
    virtual void SetOption(int option) { (void)option; }
    // Full repaint with background erase, after writes to types 6, 12, 14.
    virtual void Repaint() {}
    // Close without force (the toolkit's Close(false)).  A device window's
    // close handler calls destroySHWindowHandle(this) before it goes away;
    // the terminal page ignores the request and stays.
    virtual void RequestClose() = 0;
};

// One registry entry; field order and types as the bus has always kept them.
struct IoLink {
    uint8_t inUse;
    uint8_t dirty;        // made while the I/O setup dialog is open
    int32_t mask;         // access kind of the port slot (1, 2 or 8)
    IosimDevice* window;  // not owned; null while taken but not created
    int32_t type;         // IosimDeviceType
    uint64_t address;     // first address covered (0xFB or 0xFC)
    int32_t range;        // addresses covered (1, or 2 for a pair at 0xFB)
    char name[36];        // at most 31 characters plus terminator
};

// Read freely; take and free entries only through the functions below (the
// scans stop after the highest entry they have taken).  The dialog may set
// `dirty` directly or through setDirty.
extern IoLink iolinks[IOSIM_ENTRIES];

// One row of the device type table OpenSim works from.
struct IosimTypeInfo {
    int32_t type;
    const char* className;  // the device class the GUI creates
    int width, height;      // size passed to the device; 0 x 0 for the terminal
};
// The row for a supported type, or null.
const IosimTypeInfo* IosimFindType(int type);

// Creates and shows the device of `type` with `title` (already a page of the
// messages notebook for the terminal).  Returns null when it cannot.
using IosimFactory = IosimDevice* (*)(int type, const char* title, int width, int height);
// Installs the factory (null removes it: OpenSim then creates nothing).
void SetIosimFactory(IosimFactory factory);

// Called by destroySHWindowHandle after it freed an entry, so that an open
// I/O setup dialog drops its device selection (ioDialogUpdate).
void SetIoDialogUpdateHook(void (*hook)());

// Clears all 100 entries and fills the run-time catalogue iosimtype.
void InitIosimulator();
// CloseSim on every entry in use, 1 to 100 in order.
void DestroyIosimulator();

// Takes the lowest free entry, creates the device; its handle, or 0 (type
// outside 1..20, unsupported type, registry full, factory failed).
SimHandle OpenSim(int type, const char* title);
// OpenSim plus the connection record (mask, type, address, range from the
// catalogue, name at most 31 characters) and SetDeviceOption.  With no name
// (null or empty) the title is the address in upper-case hex; with no name
// and address 0 returns 0 and opens nothing.
SimHandle IosimConnect(int type, int option, const char* name, uint64_t address, int mask);
// Hands the option to a device of type 1, 2, 4 or 12; returns 0.
int SetDeviceOption(SimHandle h, int option);
// Asks the device to close, then clears the entry: 1; 0 for an entry not in
// use or without a device (left as it is).
int CloseSim(SimHandle h);
// With a device: the lowest entry in use holding it, or 0.  With null: takes
// the lowest free entry (in use, all else zero) and returns it, or 0.
SimHandle GetSimHandle(IosimDevice* window);
// Frees the lowest entry in use holding the device, then calls the dialog
// hook.  Nothing happens for a device that holds no entry.
void destroySHWindowHandle(IosimDevice* window);
// The entry's type, or 0 when not in use.
int getTypeFromSimHandle(SimHandle h);
// The connection covering `address` for access kind `want`, or 0.
SimHandle HasConnection(uint64_t address, uint32_t want);
// A port read: 1 and *value written when a value was produced, else 0 with
// *value untouched.
int InputSim(SimHandle h, int offset, int size, unsigned char* value);
// A port write; returns 0.
int OutputSim(SimHandle h, unsigned char value, int offset, int size);
// 1 while the device (interrupt flip-flops or keypad) requests an interrupt.
int IsIosimDeviceIrq(unsigned short h);
// 1 when any entry in use requests an interrupt.  Changes no device.
int IsIosimPendingIrq();

// Sets the dirty mark of an entry in use (the dialog's Connect).
void setDirty(SimHandle h);
// Clears every dirty mark (the dialog's OK).
void cleanDirty();
// CloseSim on every dirty entry, 1 to 100 in order (the dialog's Cancel).
void removeDirty();
