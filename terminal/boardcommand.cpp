/*
 * Sends a monitor command over the shell's connected board link with that link's reply timeout;
 * returns 0 without one.
 */
#include "terminal/boardcommand.h"

#include "terminal/core/boardchannel.h"
#include "terminal/core/boardlink.h"
#include "toolhost/toolhost.h"

int doTavroCommand(ToolHost* host, const char* command, char* reply, size_t length) {
    BoardLink* link = host ? host->BoardConnection() : nullptr;
    if (!link || !link->IsConnected()) return 0;
    return doBoardCommand(*link, command, reply, length, link->ReplyTimeoutMs());
}
