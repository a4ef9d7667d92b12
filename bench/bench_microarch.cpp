// The datapath window's machine stepped instruction by instruction, under
// the built-in control unit and under a student control store that holds
// the same microprogram.  Reports instructions per second; the store should
// stay within a factor of two of the built-in unit.
#include <benchmark/benchmark.h>

#include <cstring>

#include "iosim/iolinks.h"
#include "microarch/storehook.h"
#include "sim/tavro.h"
#include "tests/microarch/builtinstore.h"

namespace {

// LDA #0; loop: INCA; STA $40; LDX #$10; ADDA $40; BNE loop; the reset
// vector points at 0.
const uint8_t kProgram[] = {0xF0, 0x00, 0x07, 0xE1, 0x40, 0x90, 0x10, 0xA6, 0x40, 0x25, 0xF7};

void run(benchmark::State& state, char type) {
    InitIosimulator();
    InstallControlStoreHook();
    storeFromBuiltinUnit();
    std::memset(&tavrodp, 0, sizeof tavrodp);
    std::memcpy(tavrodp.mainmem.cont, kProgram, sizeof kProgram);
    tavrodp.type = type;
    doTavroReset(&tavrodp);
    doTavroNF(&tavrodp);
    for (auto _ : state) {
        doTavroNF(&tavrodp);
        benchmark::DoNotOptimize(tavrodp.regA.cval);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DatapathBuiltinUnit(benchmark::State& state) { run(state, 1); }
void BM_DatapathStudentStore(benchmark::State& state) { run(state, 0); }

BENCHMARK(BM_DatapathBuiltinUnit);
BENCHMARK(BM_DatapathStudentStore);

}  // namespace

BENCHMARK_MAIN();
