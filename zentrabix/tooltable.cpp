/*
 * Keeps one constant table of tool rows and the lookups over it. toolRows and toolRowCount expose
 * the whole table, findToolRow searches it by command, and toolGroupLabel names each navigator
 * group. Each row ties a command to its group, its navigator title, an optional tab title and the
 * main window's member-function handler, so a caller holding a row can invoke that handler on a
 * frame. Row order sets the order of entries within a navigator group.
 */
#include "zentrabix/tooltable.h"

#include "computer/computerids.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

namespace {

using F = ZentrabixFrame;
using G = ToolGroup;
// Each command identifier should appear in only one row, since findToolRow stops at the first
// match and never reaches a later row with the same identifier.
const ToolRow rows[] = {
    {ID_TRANSISTOR_NMOS, G::Transistor, "nMOS gates", nullptr, &F::OnTransistorNmos},
    {ID_TRANSISTOR_CMOS_GATES, G::Transistor, "CMOS gates", nullptr, &F::OnTransistorCmosGates},
    {ID_TRANSISTOR_CMOS_TRANSMISSION, G::Transistor, "CMOS transmission gate", nullptr,
     &F::OnTransistorCmosTransmission},
    {ID_COMBINATORIC_ELEMENTARY, G::Combinatorics, "Elementary logic functions", nullptr, &F::OnCombinatoricElementary},
    {ID_COMBINATORIC_XOR_GATES, G::Combinatorics, "XOR-function", nullptr, &F::OnCombinatoricXorGates},
    {ID_COMBINATORIC_EXCESSCONVERTER, G::Combinatorics, "EXCESS-3/GRAY to NBCD converter", nullptr,
     &F::OnCombinatoricExcessconverter},
    {ID_COMBINATORIC_FULLADDER, G::Combinatorics, "Full adder", nullptr, &F::OnCombinatoricFulladder},
    {ID_COMBINATORIC_8BITALU, G::Combinatorics, "8-bits ALU", nullptr, &F::OnCombinatoric8bitalu},
    {ID_TAVRO_TOOLBOX, G::Switchbox, "New switchbox", "Switchbox", &F::OnTavroToolbox},
    {ID_DATAPATH_WITH_REGISTERS, G::Datapath, "Register transfer", nullptr, &F::OnDatapathWithRegisters},
    {ID_DATAPATH_WITH_ALU, G::Datapath, "Datapath with ALU", nullptr, &F::OnDatapathWithALU},
    {ID_DATAPATH_WITH_ALU_AND_MEMORY, G::Datapath, "Datapath with ALU and memory", nullptr,
     &F::OnDatapathWithALUandMemory},
    {ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY, G::Datapath, "Datapath with ALU, flags and memory", nullptr,
     &F::OnDatapathWithFlagsALUandMemory},
    // The board memory monitor sits in this group, not with the computer.
    {ID_KX2_MONITOR, G::Datapath, "KX2 memory monitor", nullptr, &F::OnKx2Monitor},
    {ID_TAVRO_DATAPATH, G::Control, "TAVRO datapath", nullptr, &F::OnTavroDatapath},
    {ID_INSTRUCTIONBUILDER, G::Control, "TAVRO instruction builder", nullptr, &F::OnInstructionbuilder},
    {ID_TAVRO, G::Computer, "TAVRO-computer", nullptr, &F::OnTavro},
    {ID_IOSETUP, G::Computer, "Connect peripherals", nullptr, &F::OnIosetup},
    // The monitor belongs to the computer window; without it there is none.
    {ID_COMPUTER_MONITOR, G::None, "Monitor", nullptr, &F::OnComputerMonitor},
};

}  // namespace

const ToolRow* toolRows() { return rows; }
// The count comes from the array's size, so adding a row needs no change here.
std::size_t toolRowCount() { return sizeof(rows) / sizeof(rows[0]); }

// A linear scan over the table that returns null when no row carries the identifier.
const ToolRow* findToolRow(int commandId) {
    for (const ToolRow& r : rows)
        if (r.commandId == commandId) return &r;
    return nullptr;
}

// None, and any value outside the enumeration, fall out of the switch and get an empty label.
const char* toolGroupLabel(ToolGroup group) {
    switch (group) {
        case G::Transistor: return "Transistor level";
        case G::Combinatorics: return "Combinatorics";
        case G::Switchbox: return "Switchbox";
        case G::Datapath: return "Datapath";
        case G::Control: return "Control";
        case G::Computer: return "Computer and peripherals";
        case G::None: break;
    }
    return "";
}
