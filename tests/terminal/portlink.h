// A BoardLink over a SerialPort for the headless tests: what would reach
// the console is kept in a string, and the pauses of its polling counted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "terminal/core/boardlink.h"
#include "terminal/core/receiver.h"
#include "terminal/core/serialport.h"

// The console text as the sink sees it (UTF-8, one character removed per
// backspace).
struct TextSink : ConsoleSink {
    std::string text;
    void Append(const std::string& utf8) override { text += utf8; }
    void RemoveLast() override {
        // Whole characters: drop continuation bytes and then the lead byte.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
    }
};

struct PortLink : BoardLink {
    SerialPort port;
    TextSink shown;
    ReceiveDecoder decoder;
    int paused = 0, resumed = 0;
    std::vector<int> waits;            // every pause, in milliseconds
    std::function<void()> beforeWait;  // runs as each pause begins

    SerialPort* OpenPort() override { return port.IsOpen() ? &port : nullptr; }
    void Wait(int ms) override {
        waits.push_back(ms);
        if (beforeWait) beforeWait();
        BoardLink::Wait(ms);
    }
    void ShowReceived(const char* data, size_t n) override { decoder.Feed(data, n, shown); }
    void PauseReceive() override { ++paused; }
    void ResumeReceive() override { ++resumed; }
};
