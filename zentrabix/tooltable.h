// Every tool the shell opens, as one table: the command, the navigator group
// and entry, and how it opens.  The task tree, the menu commands and
// ProcessMenuCommand are all built from it, so adding a tool is one row
// here plus its class.
#pragma once

#include <cstddef>

class wxWindow;
class ZentrabixFrame;

// The navigator's groups, in the tree's order.
enum class ToolGroup { Transistor, Combinatorics, Switchbox, Datapath, Control, Computer, None };

struct ToolRow {
    int commandId;
    ToolGroup group;       // None: a command without a navigator entry
    const char* title;     // the navigator's entry; also the tab title of a page
    const char* tabTitle;  // a page whose tab reads otherwise than its entry; else null
    // Opens the tool.  Returns a new page for the editor area, which the
    // shell adds under the row's tab title, or null when it opened a window.
    wxWindow* (*open)(ZentrabixFrame& frame);

    const char* TabTitle() const { return tabTitle ? tabTitle : title; }
};

const ToolRow* toolRows();
std::size_t toolRowCount();
// The row of a command, or null.
const ToolRow* findToolRow(int commandId);

// Label of a navigator group.
const char* toolGroupLabel(ToolGroup group);
