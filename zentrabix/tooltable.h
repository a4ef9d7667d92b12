// Every tool the shell opens, as one table: the command, the navigator group
// and entry, and the main window's handler of the command.  The task tree,
// the menu commands and ProcessMenuCommand are all built from it, so a menu
// item, a navigator entry and the dispatcher run the same handler; adding a
// tool is one row here plus its handler.
#pragma once

#include <cstddef>

class wxCommandEvent;
class ZentrabixFrame;

// The navigator's groups, in the tree's order.
enum class ToolGroup { Transistor, Combinatorics, Switchbox, Datapath, Control, Computer, None };

struct ToolRow {
    int commandId;
    ToolGroup group;       // None: a command without a navigator entry
    const char* title;     // the navigator's entry; also the tab title of a page
    const char* tabTitle;  // a page whose tab reads otherwise than its entry; else null
    // The main window's handler, which opens the tool.
    void (ZentrabixFrame::*handler)(wxCommandEvent&);

    const char* TabTitle() const { return tabTitle ? tabTitle : title; }
};

const ToolRow* toolRows();
std::size_t toolRowCount();
// The row of a command, or null.
const ToolRow* findToolRow(int commandId);

// Label of a navigator group.
const char* toolGroupLabel(ToolGroup group);
