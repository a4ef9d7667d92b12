// A board monitor command through the Console page's connection (see
// terminal/core/boardchannel.h for the commands and what a reply must be).
#pragma once

#include <cstddef>

class ToolHost;

// 0 when the shell has no board connection or it is not connected;
// otherwise the result of the command over it, with its reply patience.
int doTavroCommand(ToolHost* host, const char* command, char* reply, size_t length);
