#include "assembler/driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "assembler/asm_state.h"
#include "assembler/conditional.h"
#include "assembler/debugrec.h"
#include "assembler/expr.h"
#include "hwqlib/file/fileparts.h"
#include "hwqlib/hwqlib.h"
#include "hwqlib/file/readfile.h"
#include "assembler/lines.h"
#include "assembler/mornasm.h"
#include "assembler/outfiles.h"
#include "assembler/report.h"
#include "assembler/symtab.h"

namespace mornasm {

AsmGlobals g;

void resetGlobals() { g = AsmGlobals(); }

namespace {

const char* const kName = "Mornasm";

void usage() {
    FILE* o = g.out;
    std::fprintf(o, "%s - %s Absolute crossassembler, Version %s\n", kName, "TAVRO", "1.2");
    std::fputs("\n", o);
    std::fprintf(o, "%s creates a S-record format file named 'file.s19'\n", kName);
    std::fprintf(o, "from an assembly source file e.g. \"file%s\"\n", ".stavro");
    std::fprintf(o, "Usage: %s [ options ] file\n", kName);
    static const char* const lines[] = {
        "options: -L Create list file \"file.lst\"",
        "         -w Print warnings",
        "         -S Print symbol table",
        "         -g Generate source level debug information",
        "         -o [FILENAME] Rename output file",
        "         -d [DIRECTORY] Set directory for source (debugger info)",
        "         -D SYMBOL Enter 'SYMBOL' as defined in symbol table",
        "         -I [FILENAME] Include file",
        "         -S1 Force generation of S1-records",
        "         -S2 Force generation of S2-records",
        "         -S3 Force generation of S3-records",
        "compatibility options: -C option",
        "         nocase - Turn case sensivity OFF",
        "         nopure - Turn recognition of 'pure' assembler directives OFF ",
        "         notrad - Turn recognition of 'traditional' assembler directives OFF",
    };
    for (const char* l : lines) std::fprintf(o, "%s\n", l);
}

// The program's own directory: /proc/self/exe, else the first word.
std::string ownDirectory(const char* argv0) {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) break;
        if (static_cast<size_t>(n) < buf.size()) return PathFromPathName(std::string(buf.data(), n));
        buf.resize(buf.size() * 2);
    }
    return argv0 ? PathFromPathName(argv0) : std::string();
}

// The value of an option: the rest of the word, or the next word.  nullptr
// when the option is the last word (it is then ignored).
const char* optionValue(int argc, char** argv, int& i, const char* rest) {
    if (*rest) return rest;
    if (i + 1 >= argc) return nullptr;
    return argv[++i];
}

std::string quotedValue(const char* v) {
    std::vector<char> buf(std::strlen(v) + 1);
    copyquotedopt(buf.data(), buf.size(), v);
    return std::string(buf.data());
}

// Parses the options; returns the index of the source path, or argc.
int parseOptions(int argc, char** argv) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* w = argv[i];
        if (w[0] != '-') break;
        const char* o = w + 1;
        if (!std::strcmp(o, "L"))
            g.O_list = 1;
        else if (!std::strcmp(o, "S"))
            g.O_symtab = 1;
        else if (!std::strcmp(o, "w"))
            g.O_warn = 1;
        else if (!std::strcmp(o, "g"))
            g.O_symdebug = 1;
        else if (!std::strcmp(o, "A"))
            g.O_cout = 1;
        else if (!std::strcmp(o, "S1"))
            g.record_type = 1;
        else if (!std::strcmp(o, "S2"))
            g.record_type = 2;
        else if (!std::strcmp(o, "S3"))
            g.record_type = 3;
        else if ((o[0] == 'o' || o[0] == 'd') && (o[1] == '\0' || o[1] == '"')) {
            const char* v = optionValue(argc, argv, i, o + 1);
            if (!v) continue;
            if (o[0] == 'o') {
                g.O_oflag = 1;
                g.OutputTitle = quotedValue(v);
            } else {
                g.DebugDirectory = quotedValue(v);
            }
        } else if (o[0] == 'D') {
            const char* v = optionValue(argc, argv, i, o + 1);
            if (v) g.cmdDefines.emplace_back(v);
        } else if (o[0] == 'I') {
            const char* v = optionValue(argc, argv, i, o + 1);
            if (!v) continue;
            std::string dir = quotedValue(v);
            if (!dir.empty() && static_cast<int>(g.includeDirs.size()) < kMaxIncludeDirs) g.includeDirs.push_back(dir);
        } else if (o[0] == 'C') {
            const char* v = optionValue(argc, argv, i, o + 1);
            if (!v) continue;
            if (!std::strcmp(v, "nocase"))
                g.O_symbol_case_sensitive = 0;
            else if (!std::strcmp(v, "nopure"))
                g.O_directive_style_pure = 0;
            else if (std::strcmp(v, "nonative") != 0)
                std::fprintf(g.out, "%s: Unknown compatibility option -C '%s' is ignored.\n", kName, v);
        } else {
            std::fprintf(g.out, "%s: Unknown option '%s' is ignored.\n", kName, o);
        }
    }
    return i;
}

// -D symbols, entered before pass 0.
void defineCommandLineSymbols() {
    for (const std::string& d : g.cmdDefines) {
        const char* p = d.c_str();
        char name[kMaxSymLen + 1];
        if (!valid_sym(p, name)) continue;
        if (Symbol* s = getsym(name))
            s->flags |= S_MULTIPLE;
        else
            putsym(name, 0, 1, S_DEFINED, -1);
    }
}

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What every pass starts from.  Each pass also has a clean conditional
// state and the #define symbols undefined, so every pass sees the same lines.
void startPass() {
    g.LC = 0;
    g.listLC = 0;
    g.Line_no = 0;
    g.listline = 0;
    g.Errors = 0;
    g.Warnings = 0;
    g.endFlag = 0;
    g.entrySet = 0;
    g.orgSeen = 0;
    g.last_seen_label.clear();
    condReset();
    prep_undefine();
}

// Passes 0 and 1 also read the source afresh.
void initpass1() {
    startPass();
    g.startSymbol = "start";
    g.realline = 0;
    g.Pass2 = 0;
    g.phase_error = 0;
    g.Phase_Error_Written = 0;
    g.stabContinue = 0;
    g.stabCopy = 0;
    if (g.src.fp) std::fclose(g.src.fp);
    g.src = SourceFile();
    g.haveSource = false;
}

// Reads and handles every line of the current pass.
void runPass(int pass) {
    while (g.abortStatus < 0 && as_read_line()) {
        assaline(pass);
        if (pass == 2 && g.abortStatus < 0) as_write_listline();
    }
    if (g.abortStatus < 0) stabCheckEnd();
}

int finish(int status) {
    closeAll();
    if (g.src.fp) std::fclose(g.src.fp);
    g.src.fp = nullptr;
    std::fflush(g.out);
    return status;
}

int cantOpen(const char* path) {
    std::fprintf(g.out, "%s: Can't open '%s'\n", kName, path);
    return finish(1);
}

// The passes over the source at `path`, the files and the totals.
int assemble(const std::string& path) {
    defineCommandLineSymbols();
    if (g.abortStatus >= 0) return finish(g.abortStatus);

    // Pass 0: EQU lines and conditionals.
    g.Pass = 0;
    initpass1();
    if (!push_source(path)) return cantOpen(path.c_str());
    runPass(0);
    if (g.abortStatus >= 0) return finish(g.abortStatus);

    // Pass 1: labels; the output files are created.
    g.Pass = 1;
    initpass1();
    int opened = openfiles(path);
    if (opened == 0) return cantOpen(path.c_str());
    if (opened < 0) return finish(1);
    runPass(1);
    if (g.abortStatus >= 0) {
        closeAll();
        removeLoadFile();
        return finish(g.abortStatus);
    }

    // Pass 2: code, listing and messages.
    g.Pass = 2;
    g.Pass2 = 1;
    startPass();
    outrecinit(0);
    if (g.O_list) writeListingHeader();
    writeQmemHeader();
    rewindSource();
    reportCreateErrors();
    runPass(2);
    if (g.abortStatus >= 0) {
        closeAll();
        removeLoadFile();
        return finish(g.abortStatus);
    }
    condCheckBalanced();

    symwrite();
    CloseDown();
    std::fflush(g.out);

    if (g.Errors == 0 && g.O_warn && g.Warnings == 0) {
        std::fputs("No errors.\n", g.out);
        return finish(0);
    }
    std::fputs("-- ", g.out);
    if (g.Errors)
        std::fprintf(g.out, "%d error(s).\n", g.Errors);
    else
        std::fputs("No errors.\n", g.out);
    if (g.O_warn && g.Warnings) std::fprintf(g.out, "%d warning(s).\n", static_cast<int>(g.Warnings));
    return finish(g.Errors > 254 ? 254 : g.Errors);
}

// A source too large for memory (one endless line) cannot be read, as a
// source whose read fails cannot: nothing it gave may pass for the program.
int outOfMemory(const std::string& path) {
    // What the line took is given back first, so that the message can be made.
    std::string().swap(g.Line);
    vpFatal("Cannot read source fil '%s'", (g.src.opened.empty() ? path : g.src.opened).c_str());
    closeAll();
    removeLoadFile();
    return finish(1);
}

int run(int argc, char** argv) {
    g.AsmStartDirectory = ownDirectory(argc > 0 ? argv[0] : nullptr);
    g.AsmCurrentDirectory = getMyDirectory();
    if (argc < 2) {
        usage();
        return finish(0);
    }
    int si = parseOptions(argc, argv);
    if (si >= argc) return finish(0);
    const std::string path = argv[si];
    try {
        return assemble(path);
    } catch (const std::bad_alloc&) {
        return outOfMemory(path);
    }
}

}  // namespace

int push_source(const std::string& path) {
    std::string p = winfilename(path);
    std::string opened;
    if (PathHasRoot(p.c_str())) {
        if (isFile(p)) opened = p;
    } else {
        std::vector<std::string> tries{p};
        if (!g.lastSourceDir.empty()) tries.push_back(g.lastSourceDir + "/" + p);
        for (const std::string& dir : g.includeDirs) {
            std::string d = (dir[0] == '.' && !g.AsmStartDirectory.empty()) ? g.AsmStartDirectory + "/" + dir : dir;
            tries.push_back(d + "/" + p);
        }
        for (const std::string& t : tries)
            if (isFile(t)) {
                opened = t;
                break;
            }
    }
    if (opened.empty()) return 0;
    // Opened as the IDE's readers open: a FIFO swapped in after the search
    // is refused instead of holding the assembly, and the IDE, for ever.
    FILE* fp = OpenRegularFile(opened);
    if (!fp) return 0;
    g.src.fp = fp;
    startReading();
    g.src.opened = opened;
    // Messages name the file actually opened: rooted as given, else absolute.
    g.src.pathname =
        PathHasRoot(opened.c_str()) ? PathCanonicalizeA(opened) : makePathAbsoluteUX(opened, g.AsmCurrentDirectory);
    g.src.name = FilenameFromPath(g.src.pathname.c_str());
    g.haveSource = true;
    g.lastSourceDir = PathFromPathName(opened);
    g.Line_no = 0;
    return 1;
}

}  // namespace mornasm

int mornasm_run(int argc, char** argv, FILE* out) {
    using namespace mornasm;
    // An output that crosses the file-size limit (ulimit -f) fails its write,
    // which is reported, instead of ending the program without a word.
    fileparts::FileSizeSignalHeld held;
    resetGlobals();
    g.out = out ? out : stdout;
    return run(argc, argv);
}

int mornasm_main(int argc, char** argv) { return mornasm_run(argc, argv, stdout); }
