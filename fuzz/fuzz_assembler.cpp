// Fuzz target: any text as a TAVRO source, assembled with several option
// sets in a private temporary directory.  Must never crash, leak or hang.
// Whatever the source, the load file's records are well formed up to its
// end record, and the load file and the memory-source file give the same
// memory when the computer loads them.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/mornasm.h"
#include "sim/programloader.h"

namespace {

std::string workDir;
FILE* sink = nullptr;
// Outputs past this size may have met the file-size cap below: not compared.
constexpr long kCompared = 1 << 20;

void setUp() {
    // In memory where there is such a folder: the assembler opens and writes
    // several files for every input.
    struct stat st;
    const char* base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/mornasm-fuzz-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) std::abort();
    workDir = name.data();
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

bool readFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return text.size() < size_t(kCompared);
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every record up to the end record (debug records may follow it): "S",
// a type, the count, then count bytes whose sum with the count is 0xFF.
void checkRecords(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 4 || line[0] != 'S' || !std::strchr("123789", line[1])) std::abort();
        if ((line.size() - 2) % 2) std::abort();
        unsigned sum = 0;
        std::vector<unsigned> bytes;
        for (size_t i = 2; i < line.size(); i += 2) {
            const int hi = hex(line[i]), lo = hex(line[i + 1]);
            if (hi < 0 || lo < 0) std::abort();
            bytes.push_back(unsigned(hi * 16 + lo));
            sum += bytes.back();
        }
        if (bytes[0] + 1 != bytes.size() || (sum & 0xFF) != 0xFF) std::abort();
        if (line[1] >= '7') return;
    }
    std::abort();  // no end record
}

// The two outputs of one assembly, loaded into two equal records.
void compareOutputs(const char* object) {
    std::string s19, qmem;
    if (!readFile(object, s19) || !readFile("src.qmem", qmem)) return;
    checkRecords(s19);
    auto a = std::make_unique<DATAPATH>(), b = std::make_unique<DATAPATH>();
    std::istringstream records(s19), lines(qmem);
    // A program placed beyond 0xFFFF has S2 or S3 records, which the
    // computer does not load.
    if (loadSRecords(records, a.get()) != LoadStatus::Ok) return;
    if (loadMemorySource(lines, b.get()) != LoadStatus::Ok) std::abort();
    if (std::memcmp(a.get(), b.get(), sizeof(DATAPATH)) != 0) std::abort();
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
    compareOutputs("src.s19");
    std::remove("src.s19");
    std::remove("src.qmem");
    assemble({"-C", "nocase", "-C", "nopure", "-S", "-w"});
    compareOutputs("src.s19");
    std::remove("src.qmem");
    assemble({"-o", "out.s19", "-DDEBUG", "-L", "-A"});
    compareOutputs("out.s19");
    removeOutputs();
    if (fchdir(home) != 0) std::abort();
    close(home);
    return 0;
}
