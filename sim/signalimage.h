// signalimage: a signal set prepared for writing into a record, as the
// built-in control unit does at every evaluation.  Writing an image is
// setSignals as sixteen plain stores of the runs of adjacent signal members,
// with no read of the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/datapath.h"

struct SignalImage {
    unsigned char bytes[SIG_COUNT];  // the runs one after the other
};

SignalImage makeSignalImage(uint64_t mask);

// The 45 signal members as runs of adjacent bytes: every byte of a run is a
// signal, and every signal is in one run.
#define TAVRO_SIGNAL_RUNS(RUN)                                                \
    RUN(regA.ldenab, 2) RUN(regB.ldenab, 2) RUN(regY.ldenab, 2)              \
    RUN(regR.ldenab, 2) RUN(regX.ldenab, 2) RUN(regCC.ldenab, 2)             \
    RUN(regPC.ldenab, 3) RUN(regSP.ldenab, 4) RUN(regT.ldenab, 1)            \
    RUN(regT.clrenab, 1) RUN(regTA.ldenab, 1) RUN(regI.ldenab, 1)            \
    RUN(alu.f3, 4) RUN(mux.g14, 16) RUN(mainmem.mr, 1) RUN(nf, 1)

#define TAVRO_RUN_BYTES(member, n) +(n)
static_assert(0 TAVRO_SIGNAL_RUNS(TAVRO_RUN_BYTES) == SIG_COUNT,
              "the runs hold every signal once");
#undef TAVRO_RUN_BYTES
static_assert(offsetof(DATAPATH, mainmem.mw) == offsetof(DATAPATH, mux.g0) + 1,
              "G14..G0 and MW are adjacent");

// Copies every run between a record and an image; with constant offsets and
// lengths each copy is one store.
template <bool toImage>
inline void copySignalRuns(char* record, unsigned char* image)
{
    size_t at = 0;
#define TAVRO_RUN_COPY(member, n)                                           \
    if (toImage)                                                            \
        std::memcpy(image + at, record + offsetof(DATAPATH, member), n);    \
    else                                                                    \
        std::memcpy(record + offsetof(DATAPATH, member), image + at, n);    \
    at += n;
    TAVRO_SIGNAL_RUNS(TAVRO_RUN_COPY)
#undef TAVRO_RUN_COPY
}

#undef TAVRO_SIGNAL_RUNS

// Same effect as setSignals with the image's mask.
inline void applySignalImage(DATAPATH* dp, const SignalImage& image)
{
    copySignalRuns<false>(reinterpret_cast<char*>(dp),
                          const_cast<unsigned char*>(image.bytes));
}
