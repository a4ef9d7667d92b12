// A recording stand-in for the device windows, made by the registry's
// factory.  Tests read what the bus called and set what the device answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "iosim/iolinks.h"

struct FakeDevice : IosimDevice {
    int type = 0;
    std::string title;
    int width = 0, height = 0;

    // What the device answers.
    unsigned char readValue = 0x5A;
    bool keyWaiting = true;  // terminal: PortQuery
    int irq = 0;
    bool ignoresClose = false;  // the terminal page stays when asked to close

    // What the bus did.
    std::vector<std::pair<unsigned char, int>> writes;  // value, offset
    std::vector<int> readOffsets;
    int queries = 0, irqAsks = 0, repaints = 0, closeRequests = 0;
    std::vector<int> options;
    bool closed = false;

    void PortWrite(unsigned char value, int offset) override { writes.emplace_back(value, offset); }
    unsigned char PortRead(int offset) override {
        readOffsets.push_back(offset);
        return readValue;
    }
    bool PortQuery() override {
        ++queries;
        return keyWaiting;
    }
    int PortIrq() override {
        ++irqAsks;
        return irq;
    }
    void SetOption(int option) override { options.push_back(option); }
    void Repaint() override { ++repaints; }
    void RequestClose() override {
        ++closeRequests;
        if (ignoresClose) return;
        // As a device window's close handler does.
        destroySHWindowHandle(this);
        closed = true;
    }
};

// The factory and the devices it made, oldest first.  Devices live until
// reset() so tests can inspect closed ones.
struct FakeFactory {
    static std::vector<std::unique_ptr<FakeDevice>>& made() {
        static std::vector<std::unique_ptr<FakeDevice>> devices;
        return devices;
    }
    static bool& failing() {
        static bool fail = false;
        return fail;
    }
    static IosimDevice* create(int type, const char* title, int width, int height) {
        if (failing()) return nullptr;
        auto dev = std::make_unique<FakeDevice>();
        dev->type = type;
        dev->title = title;
        dev->width = width;
        dev->height = height;
        dev->ignoresClose = type == IOSIM_CONSOLE;
        made().push_back(std::move(dev));
        return made().back().get();
    }
    // A clean registry with this factory installed.
    static void reset() {
        InitIosimulator();
        made().clear();
        failing() = false;
        SetIosimFactory(&create);
        SetIoDialogUpdateHook(nullptr);
    }
    static FakeDevice* device(SimHandle h) {
        if (h == 0 || h > IOSIM_ENTRIES) return nullptr;
        return static_cast<FakeDevice*>(iolinks[h - 1].window);
    }
};
