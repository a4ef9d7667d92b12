// Model-only devices for the bus: each wraps one device model the way its
// window does, so tests drive the models through OpenSim, HasConnection,
// InputSim and OutputSim without the toolkit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "iosim/iolinks.h"
#include "iosim/devices/models/bar8model.h"
#include "iosim/devices/models/consolemodel.h"
#include "iosim/devices/models/flipflopmodel.h"
#include "iosim/devices/models/hexdisplaymodel.h"
#include "iosim/devices/models/keypadmodel.h"
#include "iosim/devices/models/sevensegmodel.h"
#include "iosim/devices/models/steppermodel.h"
#include "iosim/devices/models/switch8model.h"

// The terminal's screen as a plain UTF-32 text.
struct TextScreen : ConsoleScreen {
    std::u32string text;
    void AppendChar(char32_t c) override { text += c; }
    void NewLine() override { text += U'\n'; }
    void RemoveLast() override {
        if (!text.empty()) text.pop_back();
    }
};

struct ModelDevice : IosimDevice {
    int type = 0;
    std::string title;
    int repaints = 0;
    bool closed = false;
    void Repaint() override { ++repaints; }
    void RequestClose() override {
        destroySHWindowHandle(this);
        closed = true;
    }
};

struct Bar8Device : ModelDevice {
    Bar8Model model;
    int lampRepaints = 0;  // what the window would repaint itself
    void PortWrite(unsigned char v, int) override { lampRepaints += model.Output(v) ? 1 : 0; }
    unsigned char PortRead(int) override { return 0xFF; }
    void SetOption(int o) override { model.SetOption(o); }
};
struct Switch8Device : ModelDevice {
    Switch8Model model;
    void PortWrite(unsigned char, int) override {}
    unsigned char PortRead(int) override { return model.Input(); }
    void SetOption(int o) override { model.SetOption(o); }
};
struct HexdisplayDevice : ModelDevice {
    HexdisplayModel model;
    void PortWrite(unsigned char v, int) override { model.Output(v); }
    unsigned char PortRead(int) override { return 0xFF; }
};
struct SevenSegDevice : ModelDevice {
    SevenSegModel model;
    void PortWrite(unsigned char v, int) override { model.Output(v); }
    unsigned char PortRead(int) override { return 0xFF; }
    void SetOption(int o) override { model.SetOption(o); }
};
struct FlipFlopDevice : ModelDevice {
    FlipFlopModel model;
    void PortWrite(unsigned char v, int) override { model.Output(v); }
    unsigned char PortRead(int) override { return model.Input(); }
    int PortIrq() override { return model.IsIrq(); }
};
struct KeypadDevice : ModelDevice {
    KeypadModel model;
    void PortWrite(unsigned char v, int offset) override { model.Output(v, offset); }
    unsigned char PortRead(int offset) override { return model.Input(offset); }
    int PortIrq() override { return model.IsIrq(); }
    void SetOption(int o) override { model.SetOption(o); }
};
struct ConsoleDevice : ModelDevice {
    ConsoleModel model;
    TextScreen screen;
    void PortWrite(unsigned char v, int) override { model.Output(v, screen); }
    unsigned char PortRead(int) override { return model.Input(); }
    bool PortQuery() override { return model.Query(); }
};
struct StepperDevice : ModelDevice {
    StepperModel model;
    void PortWrite(unsigned char v, int) override { model.Output(v); }
    unsigned char PortRead(int) override { return model.Input(); }
};

// Every device the factory made, kept until the next Reset so closed ones
// can still be inspected.
inline std::vector<std::unique_ptr<ModelDevice>>& ModelDevices() {
    static std::vector<std::unique_ptr<ModelDevice>> devices;
    return devices;
}

inline IosimDevice* ModelFactory(int type, const char* title, int, int) {
    std::unique_ptr<ModelDevice> d;
    switch (type) {
        case IOSIM_BAR8: d = std::make_unique<Bar8Device>(); break;
        case IOSIM_SWITCH8: d = std::make_unique<Switch8Device>(); break;
        case IOSIM_HEXDISPLAY: d = std::make_unique<HexdisplayDevice>(); break;
        case IOSIM_7SEG: d = std::make_unique<SevenSegDevice>(); break;
        case IOSIM_FLIPFLOP: d = std::make_unique<FlipFlopDevice>(); break;
        case IOSIM_CONSOLE: d = std::make_unique<ConsoleDevice>(); break;
        case IOSIM_KEYPAD: d = std::make_unique<KeypadDevice>(); break;
        case IOSIM_STEPPER: d = std::make_unique<StepperDevice>(); break;
        default: return nullptr;
    }
    d->type = type;
    d->title = title;
    ModelDevices().push_back(std::move(d));
    return ModelDevices().back().get();
}

// An empty registry whose OpenSim makes model devices.
inline void ResetModelBus() {
    SetIosimFactory(ModelFactory);
    SetIoDialogUpdateHook(nullptr);
    InitIosimulator();
    ModelDevices().clear();
}

// Connects a model device the way the I/O setup dialog does (option 0, the
// slot's name, address and kind) and returns it.
template <class Device>
Device* Connect(int type, const char* name, uint64_t address, int mask, int option = 0) {
    const SimHandle h = IosimConnect(type, option, name, address, mask);
    if (h == 0) return nullptr;
    return dynamic_cast<Device*>(iolinks[h - 1].window);
}

// The core's port access, as memory reads and writes resolve it.
inline unsigned char ReadPort(uint64_t port) {
    SimHandle h = HasConnection(port, IOSIM_KIND_IN);
    if (!h && port == 0xFC) h = HasConnection(port, IOSIM_KIND_PAIR);
    unsigned char v = 0;
    if (h) InputSim(h, 0, 1, &v);
    return v;
}
inline void WritePort(uint64_t port, unsigned char value) {
    if (SimHandle h = HasConnection(port, IOSIM_KIND_OUT)) OutputSim(h, value, 0, 1);
    if (port == 0xFB)
        if (SimHandle h = HasConnection(port, IOSIM_KIND_PAIR)) OutputSim(h, value, 0, 1);
}
