/*
 * Simulates a training board on a pseudo-terminal. The constructor opens the pair, makes the line
 * raw and starts a thread that polls the master end. run() feeds each byte it reads to take(),
 * which echoes the byte and gathers monitor commands in m_parse. take() hands each complete
 * command to command(), which changes memory or registers or queues a dump through reply(). Shared
 * state sits under m_mutex: the public setters change it and write a byte to the wake pipe so the
 * poll returns early, and the waits block on m_changed, which run() signals after each read, write
 * or hang-up.
 */
#include "tests/terminal/simboard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Register letters in the order of m_regs; a "wr" command's third character picks the index by its
// position here. strchr also matches the terminating '\0', which is why callers test that the
// character is nonzero.
const char kRegs[] = "axypsc";

// Returns -1 for a byte that is not a hex digit; take() uses this to end a "wm" or "wr" command
// early.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// On failure both descriptors are -1, so Ok() is false; neither the wake pipe nor the thread is
// created, and the destructor has nothing to join.
SimBoard::SimBoard() {
    if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Raw at once: the default line discipline would echo the host's bytes.
    termios tio{};
    tcgetattr(m_slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_slave, TCSANOW, &tio);
    // Path() is left empty if the slave has no name.
    m_path = ttyname(m_slave) ? ttyname(m_slave) : "";
    // With the master non-blocking, a read or write in run() returns at once instead of stalling
    // when the host has stopped reading.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Close-on-exec keeps both ends of the line out of programs started with exec.
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    // Without the pipe, no wake bytes are written, and run() sees changes only when its 20 ms poll
    // times out.
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { run(); });
}

// The stop flag is set under the lock, and then a wake byte makes the thread leave its poll at
// once. The descriptors are closed only after the join, so the thread never uses a closed one.
SimBoard::~SimBoard() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    if (m_wake[1] >= 0) (void)!write(m_wake[1], "x", 1);
    if (m_thread.joinable()) m_thread.join();
    for (int fd : {m_master, m_slave, m_wake[0], m_wake[1]})
        if (fd >= 0) close(fd);
}

void SimBoard::run() {
    char buf[4096];
    for (;;) {
        int master;
        bool wantOut, listening;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) return;
            // The board's thread closes the line itself, so no read can
            // meet a closed (or reused) descriptor.
            if (m_hangUp && m_master >= 0) {
                close(m_master);
                m_master = -1;
                m_out.clear();
                m_changed.notify_all();
            }
            // These copies let the poll run without the lock, so setters and waits are not held up
            // for as long as 20 ms.
            master = m_master;
            wantOut = !m_out.empty();
            listening = m_listening;
        }
        // POLLIN is asked for only while listening, so after SetListening(false) the host's bytes
        // pile up in the line. POLLOUT is asked for only when output is pending; otherwise a
        // writable line would make poll return at once on every pass.
        pollfd p[2] = {{master, static_cast<short>((listening ? POLLIN : 0) | (wantOut ? POLLOUT : 0)), 0},
                       {m_wake[0], POLLIN, 0}};
        // The 20 ms bound means m_stop and m_hangUp are noticed even when no wake byte arrives.
        const int n = poll(p, 2, 20);
        if (n < 0 && errno != EINTR) return;
        // Drains every wake byte; the pipe is non-blocking, so the loop ends when the pipe is
        // empty, and the next poll does not return at once.
        if (p[1].revents & POLLIN)
            while (read(m_wake[0], buf, sizeof buf) > 0) {
            }
        // After a hang-up the descriptor is -1, which poll ignores, so only the wake pipe is
        // watched; the sleep paces the loop until m_stop is set.
        if (master < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (p[0].revents & POLLIN) {
            const ssize_t got = read(master, buf, sizeof buf);
            if (got > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // All bytes of one read pass through the parser in order under a single lock,
                // followed by one notify for the whole batch.
                for (ssize_t i = 0; i < got; ++i) take(static_cast<unsigned char>(buf[i]));
                m_changed.notify_all();
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // The write is tried whether or not POLLOUT was reported; on a full line the non-blocking
        // write fails and m_out stays as it was.
        if (!m_out.empty() && m_master >= 0) {
            const ssize_t put = write(m_master, m_out.data(), m_out.size());
            if (put > 0) {
                // Only the bytes accepted are dropped: if 514 are queued and 100 are written, 414
                // stay for the next pass.
                m_out.erase(0, static_cast<size_t>(put));
                m_changed.notify_all();
            }
        }
    }
}

// Under the lock.
void SimBoard::reply(const std::string& bytes) { m_out += bytes; }

// Under the lock: one byte of the host's stream through the command parser.
void SimBoard::take(unsigned char b) {
    m_received += static_cast<char>(b);
    // The echo is queued before command() runs, so a dump reply always follows the echoed "d".
    if (m_echo) reply(b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b)));
    const char c = static_cast<char>(b);
    m_parse += c;
    const std::string& s = m_parse;
    bool keep = false;
    // "w" and "i" are kept as prefixes of longer commands.
    if (s == "w" || s == "i") {
        keep = true;
    } else if (s.size() >= 2 && s[0] == 'w' && s[1] == 'm') {
        // After "wm", each further byte must be a hex digit. Otherwise the buffer is cleared and
        // the byte is dropped without being parsed again: "wmq" neither writes memory nor runs
        // "q".
        keep = s.size() == 2 || hexValue(s.back()) >= 0;
        // "wm1005" is complete at six characters.
        if (keep && s.size() == 6) {
            command(s);
            keep = false;
        }
    } else if (s.size() >= 2 && s[0] == 'w' && s[1] == 'r') {
        // The third character must be one of the kRegs letters (s[2] is tested to be nonzero
        // because of the strchr terminator match); then two hex digits follow, so "wrx7F" is
        // complete at five characters.
        keep = s.size() == 2 || (s.size() == 3 ? std::strchr(kRegs, s[2]) && s[2] : hexValue(s.back()) >= 0);
        if (keep && s.size() == 5) {
            command(s);
            keep = false;
        }
    } else if (s == "id") {
        command(s);
    } else if (s == "d" || s == "e" || s == "q") {
        command(s);
    } else if (s.size() > 1) {
        // A broken command: start again with this byte.
        m_parse.clear();
        m_received.pop_back();
        const bool echo = m_echo;
        m_echo = false;
        take(b);
        m_echo = echo;
        return;
    }
    if (!keep) m_parse.clear();
}

// Under the lock.
void SimBoard::command(const std::string& text) {
    // Every command is logged with its time, including "q" and "id", which do nothing else.
    m_commands.push_back({text, std::chrono::steady_clock::now()});
    if (text[0] == 'w' && text[1] == 'm') {
        // For "wm1005", the address is 1*16+0 = 16 and the value is 0*16+5 = 5; two hex digits
        // never exceed 255.
        m_memory[hexValue(text[2]) * 16 + hexValue(text[3])] =
            static_cast<unsigned char>(hexValue(text[4]) * 16 + hexValue(text[5]));
    } else if (text[0] == 'w' && text[1] == 'r') {
        // The register index is the letter's position in kRegs: "wrx7F" sets index 1 to 0x7F.
        m_regs[std::strchr(kRegs, text[2]) - kRegs] =
            static_cast<unsigned char>(hexValue(text[3]) * 16 + hexValue(text[4]));
    } else if (text == "e") {
        m_memory.fill(0);
    } else if (text == "d") {
        static const char digits[] = "0123456789ABCDEF";
        std::string dump(m_echo ? "" : "\n");  // the echo of "d" is the first character
        for (unsigned char v : m_memory) {
            dump += digits[v >> 4];
            dump += digits[v & 15];
        }
        dump += '>';
        // The full reply is 514 bytes counted with the echo: the echoed "d" or the "\n", plus 512
        // digits, plus ">". A length of 100 with echo on cuts 414 bytes, leaving 99 here plus the
        // echoed "d"; a length of 520 appends six '#'.
        if (m_dumpLength < 514) dump.resize(dump.size() - (514 - m_dumpLength));
        if (m_dumpLength > 514) dump += std::string(m_dumpLength - 514, '#');
        reply(dump);
    }
}

std::array<unsigned char, 256> SimBoard::Memory() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_memory;
}

void SimBoard::SetMemory(int address, unsigned char value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The address is masked into 0..255, so 272 writes address 16.
    m_memory[address & 0xFF] = value;
}

unsigned char SimBoard::Register(char r) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const char* at = std::strchr(kRegs, r);
    // An unknown letter, or '\0', reads as 0.
    return at && r ? m_regs[at - kRegs] : 0;
}

std::string SimBoard::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<SimBoard::Command> SimBoard::Commands() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::vector<std::string> SimBoard::CommandTexts() {
    std::vector<std::string> texts;
    // Takes one copy through Commands(), which holds the lock, so the loop runs without it.
    for (const Command& c : Commands()) texts.push_back(c.text);
    return texts;
}

// m_parse is left alone, so a command half received before the clear still completes afterwards.
void SimBoard::ClearLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_commands.clear();
}

void SimBoard::Send(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        reply(bytes);
    }
    // The wake byte lets the thread write the queued bytes without waiting for its poll to time
    // out.
    if (m_wake[1] >= 0) (void)!write(m_wake[1], "x", 1);
}

void SimBoard::SetEcho(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echo = on;
}

void SimBoard::SetDumpLength(size_t length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dumpLength = length;
}

void SimBoard::SetListening(bool on) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listening = on;
    }
    // Waking the thread makes the next poll ask for POLLIN (or stop asking) at once.
    if (m_wake[1] >= 0) (void)!write(m_wake[1], "x", 1);
}

bool SimBoard::HangUp() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hangUp = true;
    }
    if (m_wake[1] >= 0) (void)!write(m_wake[1], "x", 1);
    // run() does the close and discards any pending output. The wait reads m_master under the lock
    // and ends when the thread has closed it and notified.
    return WaitFor([this] { return m_master < 0; });
}

void SimBoard::HoldExclusive(bool on) {
    // While the slave is in exclusive mode, further opens of the device fail for ordinary users.
    if (m_slave >= 0) ioctl(m_slave, on ? TIOCEXCL : TIOCNXCL);
}

bool SimBoard::LineIsExclusive() {
    int on = 0;
    // Also false when there is no slave or the ioctl fails.
    return m_slave >= 0 && ioctl(m_slave, TIOCGEXCL, &on) == 0 && on;
}

bool SimBoard::WaitReadable(size_t bytes, int ms) {
    // The host's end and the board's own slave descriptor share one input
    // queue; the line discipline fills it some time after the board wrote.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Checks FIONREAD every 2 ms; with ms = 0 it checks once.
    for (;;) {
        int waiting = 0;
        if (m_slave >= 0 && ioctl(m_slave, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= bytes)
            return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

size_t SimBoard::Unread() {
    int waiting = 0;
    // A failed ioctl reads as 0, the same as nothing waiting.
    if (m_slave < 0 || ioctl(m_slave, FIONREAD, &waiting) != 0) return 0;
    return static_cast<size_t>(waiting);
}

bool SimBoard::WaitFor(const std::function<bool()>& pred, int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested before the first wait, so a condition that already holds returns
    // true at once; the result is the predicate's value at the end.
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), pred);
}

bool SimBoard::WaitForReceived(size_t bytes, int ms) {
    return WaitFor([&] { return m_received.size() >= bytes; }, ms);
}

bool SimBoard::WaitForCommand(const std::string& text, int ms) {
    // Only the latest command counts; a match followed by any other command no longer satisfies
    // the wait.
    return WaitFor([&] { return !m_commands.empty() && m_commands.back().text == text; }, ms);
}

bool SimBoard::WaitForCommands(size_t n, int ms) {
    return WaitFor([&] { return m_commands.size() >= n; }, ms);
}

bool SimBoard::WaitSent(int ms) {
    // m_out is empty once the bytes are written to the master, not once the host has read them; a
    // hang-up also empties it.
    return WaitFor([&] { return m_out.empty(); }, ms);
}
