/*
 * Carries board monitor commands over a BoardLink's port. doBoardCommand writes the command, waits
 * the fixed pause and, when a reply is wanted, reads it with the console's polling paused. Bytes
 * already waiting are handed to the console first, so they are not taken as part of the reply. The
 * helpers below convert dump replies, edited cells and memory writes.
 */
#include "terminal/core/boardchannel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "hwqlib/hwqlib.h"
#include "terminal/core/boardlink.h"
#include "terminal/core/serialport.h"

void BoardLink::Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace {

// Hands everything already waiting to the console; false on a read error.
// Bounded, so that a board that never stops talking cannot hold us here.
bool drainWaiting(BoardLink& link, SerialPort& port) {
    char buf[4096];
    // At most 256 reads of 4096 bytes per drain; anything still waiting after that is read as
    // reply.
    for (int round = 0; round < 256; ++round) {
        const int got = port.Read(buf, sizeof buf);
        if (got < 0) return false;
        if (got == 0) return true;
        link.ShowReceived(buf, static_cast<size_t>(got));
    }
    return true;
}

// Restarts the console's polling however the command ends.
struct PausedReceive {
    BoardLink& link;
    explicit PausedReceive(BoardLink& l) : link(l) { link.PauseReceive(); }
    ~PausedReceive() { link.ResumeReceive(); }
};

}  // namespace

int doBoardCommand(BoardLink& link, const char* command, char* reply, size_t length, int replyTimeoutMs) {
    SerialPort* port = link.OpenPort();
    if (!port || !command) return 0;
    const size_t size = std::strlen(command);
    if (!reply) {
        if (port->Write(command, size) < 0) return 0;
        link.Wait(kBoardPauseMs);
        // Without a reply buffer, a nonzero length makes the result 0 even though the command went
        // out.
        return length == 0 ? 1 : 0;
    }

    // Constructed before the first return that follows, so its destructor restarts polling on
    // every exit path.
    PausedReceive paused(link);
    if (!drainWaiting(link, *port)) return 0;
    if (port->Write(command, size) < 0) return 0;
    link.Wait(kBoardPauseMs);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(replyTimeoutMs);
    size_t have = 0;
    // Empty reads sleep 2 ms until the deadline passes; a read that returns data skips the
    // deadline check, so a board that keeps sending keeps the loop going until length is reached.
    while (have < length) {
        const int got = port->Read(reply + have, length - have);
        if (got < 0) return 0;
        have += static_cast<size_t>(got);
        if (got == 0) {
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return have == length ? 1 : 0;
}

bool decodeMemoryDump(const char* reply, size_t n, unsigned char memory[256]) {
    if (!reply || n != kMemoryDumpLength) return false;
    // Characters 0 and 513 frame the dump and are not checked; all of 1..512 must be hex digits.
    for (size_t i = 1; i <= 512; ++i)
        if (hexDigit(reply[i]) < 0) return false;
    for (int i = 0; i < 256; ++i)
        memory[i] = static_cast<unsigned char>(hexToBin(reinterpret_cast<const unsigned char*>(reply + 1 + 2 * i)));
    return true;
}

unsigned char cellTextToByte(const std::string& text) {
    return static_cast<unsigned char>(std::strtoul(text.c_str(), nullptr, 16) & 0xFF);
}

std::string memoryWriteCommand(int address, int value) {
    char out[8];
    // Both fields are masked to 8 bits, so address 0x1FF with value 0x100 gives "wmFF00"; six
    // characters plus the NUL fill out.
    std::snprintf(out, sizeof out, "wm%2.2X%2.2X", address & 0xFF, value & 0xFF);
    return out;
}
