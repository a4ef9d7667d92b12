// signalimage: a signal set prepared for writing into a record, as the
// built-in control unit does at every evaluation.  Writing an image is
// setSignals as sixteen plain stores of the runs of adjacent signal members,
// with no read of the record.
//
// DecodedSignals is the same set as the datapath reads it: the drivers, the
// address source, the ALU function and the edge's loads taken from the mask
// once, so that the computer's instruction run (sim/computerrun.h) acts as
// tavroEvalDatapath and tavroEdge on a record with that set without reading
// the signals from the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/datapath.h"

struct SignalImage {
    unsigned char bytes[SIG_COUNT];  // the runs one after the other
};

SignalImage makeSignalImage(uint64_t mask);

struct DecodedSignals {
    uint16_t driver[8];  // value members on the bus, as offsets in DATAPATH
    uint16_t load[8];    // value members loaded from the bus
    uint16_t addrBase;   // value member of the address source
    uint8_t drivers;     // entries used in driver
    uint8_t loads;       // entries used in load
    uint8_t floating;    // 1: no driver and no read, the bus reads FF
    uint8_t floatBits;   // FF when floating, else 0
    uint8_t mr, mw, nf;
    uint8_t addrT;             // FF when T is added to it, else 0
    uint8_t func;              // ALU function 0..15
    uint8_t cinFromC, cinXor;  // cin = (C & cinFromC) ^ cinXor
    uint8_t incSP, decSP, incPC, ldT, clrT, ldR, ldCC;
    uint8_t aluUsed;  // the edge takes U or the flags
    // The edge as masks and steps: SP += spStep, PC += pcStep,
    // T := T&tKeep | bus&tLoad, R := R&rKeep | U&rLoad.
    uint8_t spStep, pcStep, tKeep, tLoad, rKeep, rLoad;
    uint8_t ccKeep, ccBus, ccFlags, ccSet;  // CC := old&keep | bus&bus' | flags&flags' | set
};

DecodedSignals decodeSignals(uint64_t mask);

// The 45 signal members as runs of adjacent bytes: every byte of a run is a
// signal, and every signal is in one run.
// One run a line, kept out of the formatter: it never settles on a macro
// of this length and reflows it at every pass.
// clang-format off
#define TAVRO_SIGNAL_RUNS(RUN) \
    RUN(regA.ldenab, 2) \
    RUN(regB.ldenab, 2) \
    RUN(regY.ldenab, 2) \
    RUN(regR.ldenab, 2) \
    RUN(regX.ldenab, 2) \
    RUN(regCC.ldenab, 2) \
    RUN(regPC.ldenab, 3) \
    RUN(regSP.ldenab, 4) \
    RUN(regT.ldenab, 1) \
    RUN(regT.clrenab, 1) \
    RUN(regTA.ldenab, 1) \
    RUN(regI.ldenab, 1) \
    RUN(alu.f3, 4) \
    RUN(mux.g14, 16) \
    RUN(mainmem.mr, 1) \
    RUN(nf, 1)
// clang-format on

#define TAVRO_RUN_BYTES(member, n) +(n)
static_assert(0 TAVRO_SIGNAL_RUNS(TAVRO_RUN_BYTES) == SIG_COUNT, "the runs hold every signal once");
#undef TAVRO_RUN_BYTES
static_assert(offsetof(DATAPATH, mainmem.mw) == offsetof(DATAPATH, mux.g0) + 1, "G14..G0 and MW are adjacent");

// Copies every run between a record and an image; with constant offsets and
// lengths each copy is one store.
template <bool toImage>
inline void copySignalRuns(char* record, unsigned char* image) {
    size_t at = 0;
#define TAVRO_RUN_COPY(member, n)                                        \
    if (toImage)                                                         \
        std::memcpy(image + at, record + offsetof(DATAPATH, member), n); \
    else                                                                 \
        std::memcpy(record + offsetof(DATAPATH, member), image + at, n); \
    at += n;
    TAVRO_SIGNAL_RUNS(TAVRO_RUN_COPY)
#undef TAVRO_RUN_COPY
}

#undef TAVRO_SIGNAL_RUNS

// Same effect as setSignals with the image's mask.
inline void applySignalImage(DATAPATH* dp, const SignalImage& image) {
    copySignalRuns<false>(reinterpret_cast<char*>(dp), const_cast<unsigned char*>(image.bytes));
}
