// Command identifiers of the main window and of the navigator.
//
// The shell's part of the program's identifiers.  Each tool keeps its own
// beside its windows (computer/computerids.h, microarch/microarchids.h,
// toolbox/core/toolboxids.h, exercises/pages/dpcanvas.h,
// terminal/kx2monitor.h), and so do the device windows and the find
// dialog; the numbers are still of one numbering: a command offered by
// several windows carries the same number in each (the computer window's
// I/O setup is ID_IOSETUP's 23338), and a navigator entry carries the
// number of the command it stands for.  The first block repeats the
// toolkit's standard identifiers so that code without the toolkit can name
// them.
#pragma once

#include "zentrabix/core/filetreeids.h"

namespace zx {

enum CommandId : int {
    // The toolkit's standard identifiers (same numbers as wxID_*).
    CMD_OPEN = 5000,
    CMD_CLOSE = 5001,
    CMD_NEW = 5002,
    CMD_SAVE = 5003,
    CMD_SAVEAS = 5004,
    CMD_EXIT = 5006,
    CMD_UNDO = 5007,
    CMD_REDO = 5008,
    CMD_PRINT = 5010,
    CMD_PRINT_SETUP = 5011,
    CMD_ABOUT = 5014,
    CMD_CLOSE_ALL = 5021,
    CMD_CUT = 5031,
    CMD_COPY = 5032,
    CMD_PASTE = 5033,
    CMD_CLEAR = 5034,
    CMD_FIND = 5035,
    CMD_SELECTALL = 5037,
};

}  // namespace zx

// The system's own identifiers.
enum : int {
    ID_INDENTINC = 23101,
    ID_INDENTRED = 23102,
    ID_GOTO = 23107,
    ID_SAVEALL = 23250,

    // Exercise pages and the switch-net toolbox: a new page on every request.
    ID_TRANSISTOR_NMOS = 23278,
    ID_TRANSISTOR_CMOS_GATES = 23279,
    ID_TRANSISTOR_CMOS_TRANSMISSION = 23280,
    ID_COMBINATORIC_ELEMENTARY = 23281,
    ID_COMBINATORIC_XOR_GATES = 23282,
    ID_COMBINATORIC_EXCESSCONVERTER = 23283,
    ID_COMBINATORIC_FULLADDER = 23284,
    ID_COMBINATORIC_8BITALU = 23285,
    ID_DATAPATH_WITH_REGISTERS = 23286,
    ID_DATAPATH_WITH_ALU = 23287,
    ID_DATAPATH_WITH_ALU_AND_MEMORY = 23288,
    ID_DATAPATH_WITH_FLAGS_ALU_AND_MEMORY = 23289,
    ID_TAVRO_TOOLBOX = 23290,

    // One-instance tool windows and the I/O setup.
    ID_TAVRO_DATAPATH = 23335,
    ID_INSTRUCTIONBUILDER = 23336,
    ID_TAVRO = 23337,
    ID_IOSETUP = 23338,
    ID_KX2_MONITOR = 23340,

    ID_ASSEMBLE = 23354,

    // 23395 to 23404: the directory tree's and the file tree's context
    // menus, in zentrabix/core/filetreeids.h.

    ID_VIEW_STARTPAGE = 23406,
    ID_VIEW_NAVIGATOR = 23407,
    ID_VIEW_MESSAGES = 23408,
};
