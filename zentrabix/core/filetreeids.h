// Command identifiers of the navigator's directory tree and file tree
// context menus.  They live in the shell's core, whose file-tree rules name
// them, and belong to the shell's list all the same: zentrabix/commandids.h
// includes this header.
#pragma once

enum : int {
    ID_SET_WORKING_DIRECTORY = 23395,
    ID_REFRESH_LIST = 23396,
    ID_OPEN_SELECTED_FILE = 23397,
    ID_ASSEMBLE_SELECTED_FILE = 23398,
    ID_LOAD_SELECTED_FILE = 23399,
    ID_LOAD_SELECTED_MEMORY_FILE = 23400,
    ID_LOAD_SELECTED_CONTROL_STORE_FILE = 23401,
    ID_DEBUG_SELECTED_FILE = 23402,
    ID_DEBUG_SELECTED_MEMORY_FILE = 23403,
    ID_DEBUG_SELECTED_CONTROL_STORE_FILE = 23404,
};
