#include "terminal/boardcommand.h"

#include "terminal/boardchannel.h"
#include "terminal/ux64terminal.h"
#include "toolhost/toolhost.h"

int doTavroCommand(ToolHost* host, const char* command, char* reply, size_t length) {
    ux64Terminal* terminal = host ? host->BoardConnection() : nullptr;
    if (!terminal || !terminal->IsConnected()) return 0;
    return doBoardCommand(*terminal->m_console, command, reply, length, terminal->m_console->m_replyTimeoutMs);
}
