// BoardLink: what the board commands need of the terminal that owns the
// serial connection.  The Console page implements it, and the shell hands it
// to the tools that talk to the board; tests give their own.
#pragma once

#include <cstddef>

class SerialPort;

class BoardLink {
public:
    virtual ~BoardLink() = default;
    // True while connected to the board: commands go out only then.  By
    // default, while a port is open.
    virtual bool IsConnected() { return OpenPort() != nullptr; }
    // How long a command waits for the rest of its reply after the pause.
    virtual int ReplyTimeoutMs() const { return 500; }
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
