// SimBoard: a simulated training board on a pseudo-terminal, for tests and
// for trying the Console page by hand (zx_simboard).
//
// The host connects to Path().  The board echoes every byte it receives (a
// carriage return as CR LF) and carries out the monitor commands:
//   "wm" AA VV, "wr" R VV (R in a x y p s c), "d" (its echo, 512 hex digits,
//   ">"), "e" (zero memory), "q" and "id" (logged only).
// Anything else is a typed key, echoed only.  The board runs on its own
// thread, never blocks on a host that does not read, and every wait it
// offers is bounded.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"

class SimBoard {
public:
    struct Command {
        std::string text;  // "wm1005", "d", "q", ...
        std::chrono::steady_clock::time_point when;
    };

    SimBoard();
    ~SimBoard();
    SimBoard(const SimBoard&) = delete;
    SimBoard& operator=(const SimBoard&) = delete;

    bool Ok() const { return m_master >= 0; }
    const std::string& Path() const { return m_path; }

    std::array<unsigned char, 256> Memory();
    void SetMemory(int address, unsigned char value);
    unsigned char Register(char r);
    // Every byte received so far, and the commands recognised in it.
    std::string Received();
    std::vector<Command> Commands();
    std::vector<std::string> CommandTexts();
    void ClearLog();

    // Sends bytes to the host as if the board's program printed them.
    void Send(const std::string& bytes);
    // Knobs: echo on or off; the dump reply cut to `length` bytes (or
    // followed by extra bytes when longer than 514); stop reading from the
    // line (the host's writes then fill the line and time out).
    void SetEcho(bool on);
    void SetDumpLength(size_t length);
    void SetListening(bool on);
    // Closes the board's end of the line, as pulling the cable does.
    // False if the board's thread did not get to it in time.
    bool HangUp();
    // Puts the line in exclusive mode (TIOCEXCL) as another program holding
    // it would, or takes it out; and whether the line is in that mode.
    void HoldExclusive(bool on);
    bool LineIsExclusive();

    // Every wait is bounded; the default is the tests' one patience.
    static constexpr int kPatienceMs = ::kPatienceMs;
    // Waits until pred() holds or ms pass.  pred runs under the board's lock:
    // it may read the members but not call the accessors above.
    bool WaitFor(const std::function<bool()>& pred, int ms = kPatienceMs);
    bool WaitForReceived(size_t bytes, int ms = kPatienceMs);
    // Waits until everything the board had to send is on the line.
    bool WaitSent(int ms = kPatienceMs);
    // Waits until at least `bytes` bytes wait to be read at the host's end
    // (so a test knows they are there before the host reads).
    bool WaitReadable(size_t bytes, int ms = kPatienceMs);
    // The bytes that wait at the host's end, not yet read by the host.
    size_t Unread();
    // Waits until the last command seen is `text`.
    bool WaitForCommand(const std::string& text, int ms = kPatienceMs);
    // Waits until `n` commands were seen.
    bool WaitForCommands(size_t n, int ms = kPatienceMs);

private:
    void run();
    void take(unsigned char b);
    void command(const std::string& text);
    void reply(const std::string& bytes);

    int m_master = -1;
    int m_slave = -1;  // kept open so the line stays up while no host is connected
    int m_wake[2] = {-1, -1};
    std::string m_path;
    std::thread m_thread;
    bool m_stop = false;
    bool m_hangUp = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::array<unsigned char, 256> m_memory{};
    unsigned char m_regs[6] = {0, 0, 0, 0, 0, 0x10};  // a x y p s c
    std::string m_received;
    std::vector<Command> m_commands;
    std::string m_out;  // waiting to go to the host
    std::string m_parse;
    bool m_echo = true;
    bool m_listening = true;
    size_t m_dumpLength = 514;
};
