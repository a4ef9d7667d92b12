#include "zentrabix/tooltable.h"

#include <wx/event.h>

#include "computer/computerids.h"
#include "exercises/combinatoric.h"
#include "exercises/datapathexercises.h"
#include "exercises/transistor.h"
#include "toolbox/tavrotoolbox.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

namespace {

const wxSize kExercise(530, 310);

template <class Page>
wxWindow* exercise(ZentrabixFrame& f) {
    return new Page(&f, wxDefaultPosition, kExercise);
}
template <class Page>
wxWindow* transistor(ZentrabixFrame& f) {
    return new Page(&f);
}
// The handlers of a window or a dialog take a default command event.
template <void (ZentrabixFrame::*handler)(wxCommandEvent&)>
wxWindow* command(ZentrabixFrame& f) {
    wxCommandEvent event;
    (f.*handler)(event);
    return nullptr;
}
template <void (ZentrabixFrame::*opener)()>
wxWindow* window(ZentrabixFrame& f) {
    (f.*opener)();
    return nullptr;
}

using G = ToolGroup;
const ToolRow rows[] = {
    {ID_TRANSISTOR_NMOS, G::Transistor, "nMOS gates", nullptr, transistor<TransistorNmos>},
    {ID_TRANSISTOR_CMOS_GATES, G::Transistor, "CMOS gates", nullptr, transistor<TransistorCmosGates>},
    {ID_TRANSISTOR_CMOS_TRANSMISSION, G::Transistor, "CMOS transmission gate", nullptr,
     transistor<TransistorCmosTransmission>},
    {ID_COMBINATORIC_ELEMENTARY, G::Combinatorics, "Elementary logic functions", nullptr,
     exercise<CombinatoricElementary>},
    {ID_COMBINATORIC_XOR_GATES, G::Combinatorics, "XOR-function", nullptr, exercise<CombinatoricXorGates>},
    {ID_COMBINATORIC_EXCESSCONVERTER, G::Combinatorics, "EXCESS-3/GRAY to NBCD converter", nullptr,
     exercise<CombinatoricExcessconverter>},
    {ID_COMBINATORIC_FULLADDER, G::Combinatorics, "Full adder", nullptr, exercise<CombinatoricFulladder>},
    {ID_COMBINATORIC_8BITALU, G::Combinatorics, "8-bits ALU", nullptr, exercise<Combinatoric8bitalu>},
    {ID_TAVRO_TOOLBOX, G::Switchbox, "New switchbox", "Switchbox",
     [](ZentrabixFrame& f) -> wxWindow* { return new TavroToolbox(&f, &f); }},
    {ID_DATAPATH_WITH_REGISTERS, G::Datapath, "Register transfer", nullptr, exercise<DatapathWithRegisters>},
    {ID_DATAPATH_WITH_ALU, G::Datapath, "Datapath with ALU", nullptr, exercise<DatapathWithALU>},
    {ID_DATAPATH_WITH_ALU_AND_MEMORY, G::Datapath, "Datapath with ALU and memory", nullptr,
     exercise<DatapathWithALUandMemory>},
    {ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY, G::Datapath, "Datapath with ALU, flags and memory", nullptr,
     exercise<DatapathWithFlagsALUandMemory>},
    // The board memory monitor sits in this group, not with the computer.
    {ID_KX2_MONITOR, G::Datapath, "KX2 memory monitor", nullptr, command<&ZentrabixFrame::OnKx2Monitor>},
    {ID_TAVRO_DATAPATH, G::Control, "TAVRO datapath", nullptr, window<&ZentrabixFrame::OpenTavroDatapath>},
    {ID_INSTRUCTIONBUILDER, G::Control, "TAVRO instruction builder", nullptr,
     window<&ZentrabixFrame::OpenInstructionbuilder>},
    {ID_TAVRO, G::Computer, "TAVRO-computer", nullptr, window<&ZentrabixFrame::OpenTavro>},
    {ID_IOSETUP, G::Computer, "Connect peripherals", nullptr, command<&ZentrabixFrame::OnIosetup>},
    // The monitor belongs to the computer window; without it there is none.
    {ID_COMPUTER_MONITOR, G::None, "Monitor", nullptr, window<&ZentrabixFrame::OpenComputerMonitor>},
};

}  // namespace

const ToolRow* toolRows() { return rows; }
std::size_t toolRowCount() { return sizeof(rows) / sizeof(rows[0]); }

const ToolRow* findToolRow(int commandId) {
    for (const ToolRow& r : rows)
        if (r.commandId == commandId) return &r;
    return nullptr;
}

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
