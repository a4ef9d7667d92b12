// Test helpers: the programmer-visible state of tavro written as short text
// ("A=7F X=40 M30=12 PC=17"), loading it, reading it back and stepping.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "iosim/iolinks.h"
#include "sim/tavro.h"

// The registers and all 256 bytes of memory that the instruction tests put into tavro and compare.
// The defaults are the common start state, and memory is all zero.
struct Visible {
    // PC starts at 0x10, the address load is called with by runCase.
    uint8_t a = 0x00, x = 0x40, y = 0x50, sp = 0x80, cc = 0x00, pc = 0x10;
    uint8_t mem[256] = {};

    // Applies "REG=hex" and "Maa=hex" words.
    void apply(const std::string& words) {
        // Words are separated by whitespace. A later word for the same key overrides an earlier
        // one.
        std::istringstream in(words);
        std::string w;
        while (in >> w) {
            const size_t eq = w.find('=');
            // ASSERT in a void function returns from apply, so the words after a bad one are not
            // applied.
            ASSERT_NE(eq, std::string::npos) << w;
            const std::string key = w.substr(0, eq);
            // The value is hex, and only its low byte is kept. stoul throws if the value is not
            // hex.
            const uint8_t v = static_cast<uint8_t>(std::stoul(w.substr(eq + 1), nullptr, 16));
            // Keys are case-sensitive: "a=01" falls through to the failure branch.
            if (key == "A")
                a = v;
            else if (key == "X")
                x = v;
            else if (key == "Y")
                y = v;
            else if (key == "SP")
                sp = v;
            else if (key == "CC")
                cc = v;
            else if (key == "PC")
                pc = v;
            else if (key[0] == 'M')
                mem[std::stoul(key.substr(1), nullptr, 16)] = v;
            else
                FAIL() << "unknown word " << w;
        }
    }
    // Writes code from address at onward.
    void load(const std::vector<uint8_t>& code, uint8_t at) {
        // The index is cast to uint8_t, so code that runs past FF continues at 00.
        for (size_t i = 0; i < code.size(); ++i) mem[static_cast<uint8_t>(at + i)] = code[i];
    }
};

// Zero machines: tavro, tavrodp, the shared latches and an empty registry.
inline void resetCore() {
    // The I/O side is initialised first, and both machine records are then bound to the same
    // tavroIo.
    tavroIoInit(&tavroIo);
    tavroInit(&tavroMachine, &tavroIo);
    tavroInit(&tavrodpMachine, &tavroIo);
    InitIosimulator();
}

// Copies the whole snapshot into the global tavro datapath. Registers are stored as char and cast
// back by get, so values round-trip.
inline void put(const Visible& v) {
    std::memcpy(tavro.mainmem.cont, v.mem, 256);
    tavro.regA.cval = static_cast<char>(v.a);
    tavro.regX.cval = static_cast<char>(v.x);
    tavro.regY.cval = static_cast<char>(v.y);
    tavro.regSP.cval = static_cast<char>(v.sp);
    tavro.regCC.cval = static_cast<char>(v.cc);
    tavro.regPC.cval = static_cast<char>(v.pc);
    // type 2 and Q 3 put tavro at the point where clockOneInstruction starts and stops counting.
    tavro.type = 2;
    tavro.Q = 3;
}

// Reads tavro back into a fresh Visible, memory included, for comparison with same.
inline Visible get() {
    Visible v;
    std::memcpy(v.mem, tavro.mainmem.cont, 256);
    v.a = static_cast<uint8_t>(tavro.regA.cval);
    v.x = static_cast<uint8_t>(tavro.regX.cval);
    v.y = static_cast<uint8_t>(tavro.regY.cval);
    v.sp = static_cast<uint8_t>(tavro.regSP.cval);
    v.cc = static_cast<uint8_t>(tavro.regCC.cval);
    v.pc = static_cast<uint8_t>(tavro.regPC.cval);
    return v;
}

// Clocks tavro from the fetch state through one instruction; the clocks.
inline int clockOneInstruction() {
    // Reset again so the count always starts from fetch, whatever state tavro was left in.
    tavro.type = 2;
    tavro.Q = 3;
    int clocks = 0;
    // do-while because Q already equals 3: at least one clock must run before the loop can test
    // for the return to 3.
    do {
        doTavroClk(&tavro);
        ++clocks;
    } while (tavro.Q != 3 && clocks < 100);
    // For NOP this is 2: the clock that leaves fetch and the clock that comes back.
    return clocks;
}

// Prints registers in fixed order and then each nonzero memory byte as Mxx=yy. A byte that should
// be zero is shown only on the side where it is not.
inline std::string describe(const Visible& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "A=%02X X=%02X Y=%02X SP=%02X CC=%02X PC=%02X", v.a, v.x, v.y, v.sp, v.cc, v.pc);
    std::string s = buf;
    for (int i = 0; i < 256; ++i) {
        if (v.mem[i]) {
            std::snprintf(buf, sizeof buf, " M%02X=%02X", i, v.mem[i]);
            s += buf;
        }
    }
    return s;
}

// Compares the six registers and every memory byte. tavro fields outside Visible are not checked.
inline bool same(const Visible& a, const Visible& b) {
    return a.a == b.a && a.x == b.x && a.y == b.y && a.sp == b.sp && a.cc == b.cc && a.pc == b.pc &&
           std::memcmp(a.mem, b.mem, 256) == 0;
}
