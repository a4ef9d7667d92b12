// The datapath window's machine stepped instruction by instruction, under
// the built-in control unit and under a student control store that holds
// the same microprogram.  Reports instructions per second; the store should
// stay within a factor of two of the built-in unit.
//
// The control-store reader on files at its size limit: blank lines (the
// most lines a file of that size holds) and the largest store the writer
// makes.  Reports bytes per second and `peak_bytes`, the most memory the
// program held during a read beyond what it held before; `peak_per_byte` is
// that over the file's size, which should stay near 1 (the file's text and
// little else).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

#include "iosim/iolinks.h"
#include "microarch/core/qcsfile.h"
#include "microarch/core/storehook.h"
#include "sim/tavro.h"
#include "tests/microarch/builtinstore.h"
#include "tests/microarch/largeststore.h"

// Every allocation of the program is counted, by the size the allocator
// really gives.
namespace {
std::atomic<size_t> g_liveBytes{0};
std::atomic<size_t> g_peakBytes{0};

void* counted(void* p) {
    if (!p) throw std::bad_alloc();
    const size_t live = g_liveBytes += malloc_usable_size(p);
    size_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}

// Not inlined into operator delete: the compiler would then see a pointer from
// operator new reach free.
__attribute__((noinline)) void release(void* p) {
    if (!p) return;
    g_liveBytes -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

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

// A file of its own for the run, removed at the end.
class TempQcs {
public:
    explicit TempQcs(const std::string& bytes) {
        char tmpl[] = "/tmp/zxbenchXXXXXX";
        m_dir = mkdtemp(tmpl);
        m_path = m_dir + "/store.qcs";
        if (FILE* f = std::fopen(m_path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    ~TempQcs() {
        std::remove(m_path.c_str());
        rmdir(m_dir.c_str());
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_dir, m_path;
};

void readQcs(benchmark::State& state, const std::string& bytes) {
    const TempQcs file(bytes);
    size_t peak = 0;
    for (auto _ : state) {
        clearControl();
        const size_t before = g_liveBytes.load();
        g_peakBytes = before;
        if (mergeQcsFile(file.path()) != QcsStatus::Ok) state.SkipWithError("the file was not read");
        peak = std::max(peak, g_peakBytes.load() - before);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["peak_bytes"] = double(peak);
    state.counters["peak_per_byte"] = double(peak) / double(bytes.size());
}

void BM_QcsReadBlankLinesAtTheLimit(benchmark::State& state) { readQcs(state, std::string(kQcsFileLimit, '\n')); }

void BM_QcsReadLargestStore(benchmark::State& state) {
    fillLargestStore();
    const std::string text = qcsText();
    readQcs(state, text);
}

BENCHMARK(BM_QcsReadBlankLinesAtTheLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcsReadLargestStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
