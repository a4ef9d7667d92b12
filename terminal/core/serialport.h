// SerialPort: the board connection over a POSIX terminal device.
//
// Open configures raw 8N1-style framing at a fixed rate with no flow control.
// The device is opened non-blocking and close-on-exec (the assembler we start
// must not inherit it) and held exclusively: a second open of the same device,
// by this program or another, fails.  Only terminal devices are accepted.
//
// Read never blocks: it returns the bytes already received, 0 when none wait,
// and a negative value on an error or a hang-up (the device went away).
// Write sends every byte or fails: it waits for room up to the write timeout
// and returns a negative value when the deadline passes.
//
// Every failing call keeps the system's error number; ErrorText() gives its
// message.  No toolkit here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // 0 when `device` is open and configured, else negative.  `protocol` is
    // data bits, parity (N, E, O) and stop bits, e.g. "8N1"; `flow` 0 is none
    // (the only kind offered).
    int Open(const char* device, int baud, const char* protocol, int flow);
    // Bytes read into buf (at most n), 0 when nothing waits, negative on error.
    int Read(char* buf, size_t n);
    // n when all bytes went out, negative on an error or a timeout.
    int Write(const char* buf, size_t n);
    // Closes the device; harmless when closed.
    int CloseDevice();
    bool IsOpen() const { return m_fd >= 0; }

    // Milliseconds Write waits for room before it gives up.
    void SetWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    // The error number of the last failed call, and its message.
    int LastError() const { return m_errno; }
    std::string ErrorText() const;
    // True when the last failure means the device is gone (hang-up, unplug).
    bool LostDevice() const;

private:
    int fail(int err);
    int m_fd = -1;
    int m_errno = 0;
    int m_writeTimeoutMs = 2000;
};

// The system's serial devices that exist: /dev/ttyS*, /dev/ttyUSB*,
// /dev/ttyACM*, /dev/ttyAMA*, /dev/rfcomm*, in natural order.
std::vector<std::string> SerialPortCandidates();
// The candidates that open now (each is opened and closed at once): a
// device held open elsewhere, or without hardware behind it, is left out.
std::vector<std::string> ListSerialPorts(const std::vector<std::string>& candidates);
