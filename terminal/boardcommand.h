// A board monitor command through the Console page's connection (see
// terminal/boardchannel.h for the commands and what a reply must be).
#pragma once

#include <cstddef>

class ToolHost;

// 0 when the shell has no Console page or it is not connected; otherwise
// the result of the command over its port.
int doTavroCommand(ToolHost* host, const char* command, char* reply, size_t length);
