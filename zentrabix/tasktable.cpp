/*
 * Holds the navigator's task content as constant arrays: one array of label and command pairs per
 * group, and a group table that pairs each group label with its array and entry count. taskGroups
 * and taskGroupCount hand out that group table, and its order is the order of the groups.
 */
#include "zentrabix/tasktable.h"

#include "zentrabix/commandids.h"

namespace {

const TaskEntry transistor[] = {
    {"nMOS gates", ID_TRANSISTOR_NMOS},
    {"CMOS gates", ID_TRANSISTOR_CMOS_GATES},
    {"CMOS transmission gate", ID_TRANSISTOR_CMOS_TRANSMISSION},
};
const TaskEntry combinatorics[] = {
    {"Elementary logic functions", ID_COMBINATORIC_ELEMENTARY},
    {"XOR-function", ID_COMBINATORIC_XOR_GATES},
    {"EXCESS-3/GRAY to NBCD converter", ID_COMBINATORIC_EXCESSCONVERTER},
    {"Full adder", ID_COMBINATORIC_FULLADDER},
    {"8-bits ALU", ID_COMBINATORIC_8BITALU},
};
const TaskEntry switchbox[] = {
    {"New switchbox", ID_TAVRO_TOOLBOX},
};
// The board memory monitor sits in this group, not with the computer.
const TaskEntry datapath[] = {
    {"Register transfer", ID_DATAPATH_WITH_REGISTERS},
    {"Datapath with ALU", ID_DATAPATH_WITH_ALU},
    {"Datapath with ALU and memory", ID_DATAPATH_WITH_ALU_AND_MEMORY},
    {"Datapath with ALU, flags and memory", ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY},
    {"KX2 memory monitor", ID_KX2_MONITOR},
};
const TaskEntry control[] = {
    {"TAVRO datapath", ID_TAVRO_DATAPATH},
    {"TAVRO instruction builder", ID_INSTRUCTIONBUILDER},
};
const TaskEntry computer[] = {
    {"TAVRO-computer", ID_TAVRO},
    {"Connect peripherals", ID_IOSETUP},
};

// The count is the array's byte size divided by one element's size, so a new entry needs no other
// change. For example, transistor gives 3. The argument must be a true array, not a pointer, for
// the division to give the entry count.
#define GROUP(label, e) TaskGroup{label, e, sizeof(e) / sizeof(e[0])}
const TaskGroup groups[] = {
    GROUP("Transistor level", transistor),
    GROUP("Combinatorics", combinatorics),
    GROUP("Switchbox", switchbox),
    GROUP("Datapath", datapath),
    GROUP("Control", control),
    GROUP("Computer and peripherals", computer),
};

}  // namespace

const TaskGroup* taskGroups() { return groups; }
// Derived from the table itself, so it gives 6 for the six groups listed.
std::size_t taskGroupCount() { return sizeof(groups) / sizeof(groups[0]); }
