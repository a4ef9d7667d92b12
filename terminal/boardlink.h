// BoardLink: what the board commands need of the terminal that owns the
// serial connection.  The Console page implements it; tests give their own.
#pragma once

#include <cstddef>

class SerialPort;

class BoardLink {
public:
    virtual ~BoardLink() = default;
    // The port while one is really open, else null.
    virtual SerialPort* OpenPort() = 0;
    // Bytes that were waiting before a command: the console shows them as if
    // its own poll had read them.
    virtual void ShowReceived(const char* data, size_t n) = 0;
    // Stops and restarts the console's receive polling around a reply.
    virtual void PauseReceive() {}
    virtual void ResumeReceive() {}
    // The pause after a command (blocks the caller).
    virtual void Wait(int ms);
};
