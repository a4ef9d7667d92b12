// Assembles a generated source of about 50,000 instruction lines through all
// three passes; reports source lines per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assembler/mornasm.h"

namespace {

// This count includes the EQU and ORG header but not END.
constexpr int kLines = 50000;

// A mix of labels, every operand form, branches, data and comments.
std::string generateSource(int lines, int labelEvery) {
    static const char* const body[] = {
        "        LDA     #$12",     "        STA     COUNT",
        "        LDA     5,X",      "        ADDA    2,SP",
        "        LDA     ,X+",      "        STA     A,Y",
        "        CMPA    #'A'",     "        TFR     X,Y",
        "        FCB     1,2,3",    "        INCA            ; count up",
        "        LDX     #COUNT+1", "        ASL     3,Y",
    };
    // These two header lines are why n starts at 2.
    std::string s = "COUNT   EQU     $80\n        ORG     $00\n";
    int n = 2;
    for (int i = 0; n < lines; ++i) {
        // Every labelEvery-th step emits a label with a NOP and a branch back to it, as two lines
        // instead of one body line. With 10, steps 0, 10, 20 and so on give L0, L10, L20. The last
        // label pair can bring the total one past lines.
        if (i % labelEvery == 0) {
            s += "L" + std::to_string(i) + "      NOP\n";
            s += "        BNE     L" + std::to_string(i) + "\n";
            n += 2;
            continue;
        }
        // The body line is picked by the step index i, so the lines replaced by labels shift which
        // body lines appear.
        s += body[i % (sizeof body / sizeof body[0])];
        s += '\n';
        ++n;
    }
    s += "        END\n";
    return s;
}

void BM_Assemble(benchmark::State& state) {
    char dir[] = "/tmp/mornasm-bench-XXXXXX";
    // Each run works in a fresh directory, so the assembler's output files land there and not in
    // the caller's directory.
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string src = generateSource(kLines, static_cast<int>(state.range(0)));
    FILE* f = std::fopen("bench.stavro", "w");
    std::fwrite(src.data(), 1, src.size(), f);
    std::fclose(f);
    // The assembler's messages are discarded, so printing stays out of the timing.
    FILE* sink = std::fopen("/dev/null", "w");
    std::vector<std::string> words{"mornasm"};
    if (state.range(1)) words.push_back("-L");
    words.push_back("bench.stavro");
    std::vector<char*> argv;
    // argv points into the strings in words, which must outlive every run, and ends with a null
    // pointer.
    for (auto& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    for (auto _ : state) {
        int rc = mornasm_run(static_cast<int>(words.size()), argv.data(), sink);
        if (rc != 0) state.SkipWithError("assembly failed");
    }
    // kIsIterationInvariantRate multiplies kLines by the iteration count and divides by the
    // elapsed time.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate);
    std::fclose(sink);
    for (const char* out : {"bench.stavro", "bench.s19", "bench.qmem", "bench.lst"}) std::remove(out);
    // The process leaves the directory before removing it.
    if (chdir("/") == 0) rmdir(dir);
}

}  // namespace

// Arguments: a label every N lines, listing on (1) or off (0).
BENCHMARK(BM_Assemble)->Args({10, 0})->Args({10, 1})->Args({2, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
