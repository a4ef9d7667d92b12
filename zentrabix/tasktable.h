// Content of the navigator's task tree: six groups of entries, each entry
// carrying the command identifier of the tool or exercise it opens.
#pragma once

#include <cstddef>

struct TaskEntry {
    const char* label;
    int commandId;
};

struct TaskGroup {
    const char* label;
    const TaskEntry* entries;
    std::size_t count;
};

const TaskGroup* taskGroups();
std::size_t taskGroupCount();
