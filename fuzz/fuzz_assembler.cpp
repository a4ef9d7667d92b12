// Fuzz target: any text as a TAVRO source, assembled with several option
// sets in a private temporary directory.  Must never crash, leak or hang.
#include <sys/resource.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assembler/mornasm.h"

namespace {

std::string workDir;
FILE* sink = nullptr;

void setUp() {
    char tmpl[] = "/tmp/mornasm-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    workDir = tmpl;
    sink = std::fopen("/dev/null", "w");
    // A huge RMB would otherwise fill the disk: cap every file, and let the
    // failed writes come back as errors instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {4u << 20, 4u << 20};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::atexit([] { rmdir(workDir.c_str()); });
}

void removeOutputs() {
    for (const char* f :
         {"src.stavro", "src.s19", "src.qmem", "src.lst", "src_cout.c", "out.s19", "out.lst", "out_cout.c"})
        std::remove(f);
}

int assemble(std::vector<const char*> args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("mornasm"));
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(const_cast<char*>("src.stavro"));
    argv.push_back(nullptr);
    return mornasm_run(static_cast<int>(argv.size()) - 1, argv.data(), sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (workDir.empty()) setUp();
    // The assembler writes into the working directory; libFuzzer itself works
    // with relative paths, so come back afterwards.
    int home = open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || chdir(workDir.c_str()) != 0) std::abort();
    FILE* f = std::fopen("src.stavro", "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    assemble({"-L", "-S", "-g", "-A", "-w"});
    assemble({"-C", "nocase", "-C", "nopure", "-S", "-w"});
    assemble({"-o", "out.s19", "-DDEBUG", "-L", "-A"});
    removeOutputs();
    if (fchdir(home) != 0) std::abort();
    close(home);
    return 0;
}
