// Instruction stepping of the simulated computer on a small loop program.
// Reports instructions per second (items_per_second) and clocks per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "iosim/iolinks.h"
#include "sim/tavro.h"

namespace {

// LDA #0; loop: INCA; STA $40; LDX #$10; ADDA $40; BNE loop; the reset
// vector points at 0.
const uint8_t kProgram[] = {0xF0, 0x00, 0x07, 0xE1, 0x40, 0x90, 0x10, 0xA6, 0x40, 0x25, 0xF7};

// When asked for, all 256 bytes get the pattern (i * 73 + 11) mod 256, so i = 1 gives 0x54. The
// program is then copied over the first 11 bytes, and byte 0xFF is set to 0 as the reset vector.
void setUp(bool fillMemory) {
    InitIosimulator();
    std::memset(&tavro, 0, sizeof tavro);
    if (fillMemory)
        for (int i = 0; i < 256; ++i) tavro.mainmem.cont[i] = static_cast<uint8_t>(i * 73 + 11);
    std::memcpy(tavro.mainmem.cont, kProgram, sizeof kProgram);
    tavro.mainmem.cont[0xFF] = 0x00;
    doTavroResetSequense();
}

void run(benchmark::State& state, bool fillMemory, int breakpoints) {
    setUp(fillMemory);
    InitBreak();
    // Addresses run 0x80 to 0xEF for the first 0x70 breakpoints, then step up by 0x1000 per group;
    // i = 112 gives 0x1080. Those higher addresses lie beyond the 8-bit PC read below and only
    // grow the table.
    for (int i = 0; i < breakpoints; ++i) InsertUserBreak(static_cast<uint64_t>(0x80 + i % 0x70) + 0x1000 * (i / 0x70));
    int64_t clocks = 0;
    int64_t stops = 0;
    for (auto _ : state) {
        const uint8_t pc = static_cast<uint8_t>(tavro.regPC.cval);
        if (breakpoints && GetUserBreak(pc)) ++stops;
        // The clock count per step is the opcode's micro length plus one.
        clocks += microLength(tavro.mainmem.cont[pc]) + 1;
        doStepInstruction();
    }
    benchmark::DoNotOptimize(stops);
    state.SetItemsProcessed(state.iterations());
    state.counters["clocks"] = benchmark::Counter(static_cast<double>(clocks), benchmark::Counter::kIsRate);
    // Breakpoints are cleared so the next benchmark starts without them.
    InitBreak();
}

void BM_StepInstruction(benchmark::State& state) { run(state, false, 0); }
void BM_StepInstructionFullMemory(benchmark::State& state) { run(state, true, 0); }
void BM_StepInstructionBreakpoints(benchmark::State& state) { run(state, false, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_StepInstruction);
BENCHMARK(BM_StepInstructionFullMemory);
BENCHMARK(BM_StepInstructionBreakpoints)->Arg(1)->Arg(16)->Arg(1000);

BENCHMARK_MAIN();
