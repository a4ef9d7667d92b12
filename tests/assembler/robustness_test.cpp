// Sound behaviour where the plain reading would lose data, mislead or crash.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/assembler/asm_fixture.h"
#include "tests/support/patience.h"

namespace {

class Robustness : public AsmTest {
protected:
    // Runs mornasm in a child process, after `prepare` ran in the child.  A
    // child that has not ended within the tests' patience is killed and the
    // run fails: a regression that waits for ever fails instead of hanging.
    AsmResult runInChild(const std::vector<std::string>& args, const std::function<void()>& prepare = {}) {
        AsmResult r;
        pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return r;
        }
        if (pid == 0) {
            // Whatever escapes the run ends the child here, not in the rest
            // of the suite that the child is a copy of.
            try {
                if (prepare) prepare();
                AsmResult c = run(args);
                write("out.txt", c.out);
                _exit(c.status);
            } catch (...) {
                _exit(125);
            }
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "mornasm did not return";
            r.status = -1;
            return r;
        }
        if (done != pid || !WIFEXITED(status)) {
            ADD_FAILURE() << "the child did not exit";
            r.status = -1;
            return r;
        }
        r.status = WEXITSTATUS(status);
        r.out = read("out.txt");
        return r;
    }
    // As on a full disk: the child's files cannot grow beyond limit bytes;
    // SIGXFSZ is ignored, so the writes fail.
    AsmResult runWithFileLimit(const std::vector<std::string>& args, rlim_t limit) {
        return runInChild(args, [limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit lim = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &lim);
        });
    }
};

TEST_F(Robustness, ExitStatusNeverWrapsToSuccess) {
    std::string src;
    for (int i = 0; i < 300; ++i) src += "        ZAP\n";
    AsmResult r = assemble(src);
    EXPECT_EQ(r.status, 254);
    EXPECT_NE(r.out.find("-- 300 error(s).\n"), std::string::npos);
}

TEST_F(Robustness, SymbolTableOverflow) {
    std::string src;
    for (int i = 0; i < 39801; ++i) src += "S" + std::to_string(i) + " NOP\n";
    AsmResult r = assemble(src);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "(F1010) Symbol table overflow\nTerminated due to fatal error(s)\n");
    EXPECT_FALSE(exists("t.s19"));
    src.resize(src.find("S39800 "));  // exactly the capacity
    r = assemble(src);
    EXPECT_EQ(r.status, 0);
}

TEST_F(Robustness, OutputNeverOverwritesTheSource) {
    const std::string text = "        NOP\n";
    const struct {
        const char* source;
        std::vector<std::string> options;
        const char* output;
    } cases[] = {
        {"x.s19", {}, "x.s19"},
        {"x.qmem", {}, "x.qmem"},
        {"x.lst", {"-L"}, "x.lst"},
        {"x_cout.c", {"-A", "-o", "x.s19"}, "x_cout.c"},
        {"y.stavro", {"-o", "y.stavro"}, "y.stavro"},
    };
    for (const auto& c : cases) {
        write(c.source, text);
        std::vector<std::string> args = c.options;
        args.push_back(c.source);
        AsmResult r = run(args);
        EXPECT_EQ(r.status, 1) << c.source;
        EXPECT_EQ(r.out, dir_ + "/" + c.source + " (0)Fatal error: Cannot create output fil '" + c.output + "'\n")
            << c.source;
        EXPECT_EQ(read(c.source), text) << c.source;
    }
}

// A link named like an output is no name of the file it points to: the
// output replaces the link, and the source it named stays.
TEST_F(Robustness, ALinkToTheSourceNamedLikeAnOutputIsReplaced) {
    for (const char* output : {"t.s19", "t.qmem", "t.lst"}) {
        SCOPED_TRACE(output);
        write("t.stavro", "        NOP\n");
        std::filesystem::remove(output);
        std::filesystem::create_symlink("t.stavro", output);
        AsmResult r = run({"-L", "t.stavro"});
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(read("t.stavro"), "        NOP\n");
        EXPECT_FALSE(std::filesystem::is_symlink(output));
    }
}

// A FIFO that nobody reads, named like an output, must not hold the
// assembly (and the window that runs it) for ever.  Neither it nor a folder
// is replaced.  The load files are needed; without a listing or C array the
// run goes on, and says which file it left out and why, -w or not.
TEST_F(Robustness, AFifoOrFolderNamedLikeAnOutputIsNeverWaitedForNorPassedOver) {
    enum Kind { Fifo, Folder };
    const struct {
        const char* name;
        Kind kind;
        std::vector<std::string> options;
        int status;
        const char* said;  // what the run said of it, before the totals
    } cases[] = {
        {"t.s19", Fifo, {}, 1, nullptr},
        {"t.qmem", Fifo, {}, 1, nullptr},
        {"t.s19", Folder, {}, 1, nullptr},
        {"t.lst", Fifo, {"-L"}, 0, "Cannot create output fil 't.lst': a FIFO has that name"},
        {"t_cout.c", Fifo, {"-A"}, 0, "Cannot create output fil 't_cout.c': a FIFO has that name"},
        {"t.lst", Folder, {"-L"}, 0, "Cannot create output fil 't.lst': a folder has that name"},
        {"t_cout.c", Folder, {"-A", "-L"}, 0, "Cannot create output fil 't_cout.c': a folder has that name"},
        {"t.lst", Folder, {"-L", "-w"}, 0, "Cannot create output fil 't.lst': a folder has that name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.kind == Fifo ? " (FIFO) " : " (folder) ") +
                     ::testing::PrintToString(c.options));
        if (c.kind == Fifo)
            ASSERT_EQ(mkfifo(c.name, 0644), 0);
        else
            ASSERT_TRUE(std::filesystem::create_directory(c.name));
        write("t.stavro", "        NOP\n");
        std::vector<std::string> args = c.options;
        args.push_back("t.stavro");
        alarm(60);  // a regression ends the program instead of hanging it
        AsmResult r = run(args);
        alarm(0);
        EXPECT_EQ(r.status, c.status) << r.out;
        if (c.said) {
            const bool warned = std::find(args.begin(), args.end(), "-w") != args.end();
            EXPECT_EQ(r.out, dir_ + "/t.stavro (0) Warning: " + c.said + "\n-- No errors.\n" +
                                 (warned ? "1 warning(s).\n" : ""));
            EXPECT_EQ(read("t.s19"), "S104000000FB\nS9030001FB\n");
        } else {
            EXPECT_NE(r.out.find(std::string("Cannot create output fil '") + c.name + "'"), std::string::npos) << r.out;
        }
        struct stat st;
        ASSERT_EQ(lstat(c.name, &st), 0);
        EXPECT_TRUE(c.kind == Fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        for (const char* output : {"t.s19", "t.qmem", "t.lst", "t_cout.c"}) std::filesystem::remove(output);
    }
}

// The two places where the source t.stavro is looked for: as named, and in
// a folder given with -I (the tests create inc/).
struct SourcePlace {
    const char* name;
    const char* path;
    std::vector<std::string> args;
};
const SourcePlace kSourcePlaces[] = {
    {"the source", "t.stavro", {"t.stavro"}},
    {"found through -I", "inc/t.stavro", {"-I", "inc", "t.stavro"}},
};

// A source, or one found through -I, whose read fails part-way is no
// shorter source: /proc/self/mem passes for an empty regular file, and its
// read at offset 0 fails.
TEST_F(Robustness, ASourceThatCannotBeReadIsFatal) {
    std::filesystem::create_directory("inc");
    for (const SourcePlace& c : kSourcePlaces) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_symlink("/proc/self/mem", c.path);
        AsmResult r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, dir_ + "/" + c.path + " (0)Fatal error: Cannot read source fil '" + c.path + "'\n");
        EXPECT_FALSE(exists("t.s19"));
        EXPECT_FALSE(exists("t.qmem"));
        std::filesystem::remove(c.path);
    }
}

// A FIFO where the source is looked for must not hold the assembly.
TEST_F(Robustness, AFifoInPlaceOfTheSourceIsNeverWaitedFor) {
    std::filesystem::create_directory("inc");
    for (const SourcePlace& c : kSourcePlaces) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(mkfifo(c.path, 0644), 0);
        AsmResult r = runInChild(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Mornasm: Can't open 't.stavro'\n");
        EXPECT_FALSE(exists("t.s19"));
        unlink(c.path);
    }
}

// The source swapped for a FIFO between the search and the open: the
// parent swaps the name back and forth while the child assembles it again
// and again.  An open that waits for a writer never returns.  The window is
// narrow, so a single run may miss it; the mended open can never wait.
TEST_F(Robustness, ASourceSwappedForAFifoIsNeverWaitedFor) {
    write("t.stavro", "        NOP\n");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Bounded in time too, so that a slow machine stays within patience.
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int i = 0; i < 8000 && std::chrono::steady_clock::now() < stop; ++i) run({"t.stavro"});
        _exit(0);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int status = 0, swaps = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        mkfifo("f.tmp", 0644);
        rename("f.tmp", "t.stavro");
        write("r.tmp", "        NOP\n");
        rename("r.tmp", "t.stavro");
        ++swaps;
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_EQ(done, pid) << "mornasm waited on the FIFO after " << swaps << " swaps";
}

TEST_F(Robustness, MemorySourceFileThatCannotBeCreatedIsFatal) {
    std::filesystem::create_directory("t.qmem");
    write("t.qmem/keep", "x");
    AsmResult r = assemble("        NOP\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir_ + "/t.stavro (0)Fatal error: Cannot create output fil 't.qmem'\n");
    EXPECT_FALSE(exists("t.s19"));
}

// Run as root, deleting a failed load file must not delete a device node
// named with -o.
TEST_F(Robustness, FailedAssemblyDeletesOnlyFilesItMade) {
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "needs root to make a device node";
    write("t.stavro", "        BOGUS\n");
    AsmResult r = run({"-o", "null", "t.stavro"});
    EXPECT_NE(r.status, 0);
    struct stat st;
    ASSERT_EQ(lstat("null", &st), 0) << "the device node was deleted";
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(Robustness, WriteErrorsCountAsErrors) {
    // A full disk, played by a file-size limit in a child process.
    write("t.stavro", "        RMB 100000\n");
    AsmResult r = runWithFileLimit({"t.stavro"}, 4096);
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(exists("t.s19"));
    EXPECT_NE(r.out.find("Error: Cannot write output fil 't."), std::string::npos) << r.out;
}

// A file-size limit (ulimit -f) that the outputs cross: a clear message and
// no load file, never the signal that would end the program without a word.
TEST_F(Robustness, AFileSizeLimitIsAWriteError) {
    write("t.stavro", "        RMB 100000\n");
    AsmResult r = runInChild({"t.stavro"}, [] {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
    });
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("Error: Cannot write output fil 't."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("No errors."), std::string::npos) << r.out;
    EXPECT_FALSE(exists("t.s19"));
}

// A source that does not fit in memory, played by a limit on the child's
// address space and a sparse file that is one long line (no disk needed):
// a fatal error naming the file, like a read error.  Under AddressSanitizer
// the limit cannot work: its shadow memory alone is far larger.
TEST_F(Robustness, ASourceThatDoesNotFitInMemoryIsFatal) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer a failed new ends the program: it never throws";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "under AddressSanitizer a failed new ends the program: it never throws";
#endif
#endif
    write("t.stavro", "");
    ASSERT_EQ(truncate("t.stavro", off_t(1) << 30), 0);
    AsmResult r = runInChild({"-L", "t.stavro"}, [] {
        // What the child already holds, and room for a line of some 16 MiB
        // but not for the next step of its growth.
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (rlim_t(32) << 20);
        struct rlimit lim = {limit, limit};
        setrlimit(RLIMIT_AS, &lim);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir_ + "/t.stavro (0)Fatal error: Cannot read source fil 't.stavro'\n");
    EXPECT_FALSE(exists("t.s19"));
}

TEST_F(Robustness, ConditionalStateIsPerPass) {
    // A source that ends inside a false #if: one error, earlier lines kept.
    AsmResult r = assemble("        FCB 1\n#if 0\n        FCB 2\n");
    EXPECT_EQ(r.out, errorLine(3, "#if with no #endif") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), std::vector<int>{1});
    // #ifdef above its #define is false in every pass: no phase error.
    r = assemble("#ifdef LATER\n        FCB 1\n#endif\nL1      NOP\n#define LATER\n        JMP L1\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0x00, 0x33, 0x00}));
    // A label named by #ifdef above its line stays usable.
    r = assemble("#ifdef L2\n#endif\nL2      NOP\n        JMP L2\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Robustness, RemainderByZeroIsReported) {
    AsmResult r = assemble("        LDA #7%0\n");
    EXPECT_EQ(r.out, errorLine(1, "Integer divide by zero") + "-- 1 error(s).\n");
}

TEST_F(Robustness, EquForwardReferencesAndStaleValues) {
    AsmResult r = assemble("V1      EQU V2+1\nV2      EQU 2\n        LDA #V1\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(s19Bytes(), (std::vector<int>{0xF0, 0x03}));
    // A line above the EQU used its provisional value: never a silent stale byte.
    r = assemble("        LDA #SIZE\nTSTART  FCB 1,2,3\nTEND    NOP\nSIZE    EQU TEND-TSTART\n");
    EXPECT_EQ(r.out, errorLine(4, "Phase error between passes") + "-- 1 error(s).\n");
    EXPECT_FALSE(exists("t.s19"));
    r = assemble("        LDA #SIZE\nSIZE    EQU 3\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Robustness, LongLinesAreOneLine) {
    std::string longComment = "; " + std::string(5000, 'c') + "\n";
    AsmResult r = assemble(longComment + "        ZAP\n", {"-w"});
    EXPECT_EQ(r.out, warningLine(1, "Source line is to long") + errorLine(2, "Illegal mnemonic") +
                         "-- 1 error(s).\n1 warning(s).\n");
    std::string justFits = "; " + std::string(4090, 'c') + "\n";  // 4093 with the line end
    r = assemble(justFits, {"-w"});
    EXPECT_EQ(r.out, "No errors.\n");
}

TEST_F(Robustness, EveryLineEndAssemblesLikeLf) {
    const std::string lf = "START   LDA #'A'\n        FCS \"AB\n        FCB 1\n; c\n        ZAP\n        END START\n";
    // Each line end in turn from ends; a lone CR ends a line, CRLF is one end.
    auto withEnds = [&](std::vector<std::string> ends) {
        std::string text;
        size_t i = 0;
        for (char c : lf) text += c == '\n' ? ends[i++ % ends.size()] : std::string(1, c);
        return text;
    };
    assemble(lf, {"-L", "-A"});
    std::string qmem = read("t.qmem"), lst = read("t.lst"), cout = read("t_cout.c");
    EXPECT_NE(qmem.find("=0A"), std::string::npos);  // the unterminated FCS ends with LF
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CRLF", withEnds({"\r\n"})},
        {"CR", withEnds({"\r"})},
        {"mixed", withEnds({"\r", "\r\n", "\n"})},
        {"byte-order mark", bom + lf},
        {"byte-order mark, CR", bom + withEnds({"\r"})},
    };
    for (const auto& c : cases) {
        AsmResult r = assemble(c.text, {"-L", "-A"});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, errorLine(2, "Bad operand syntax") + errorLine(5, "Illegal mnemonic") + "-- 2 error(s).\n")
            << c.name;
        EXPECT_EQ(read("t.qmem"), qmem) << c.name;
        EXPECT_EQ(read("t.lst"), lst) << c.name;
        EXPECT_EQ(read("t_cout.c"), cout) << c.name;
    }
    // A mark elsewhere than at the start is no line end and no blank.
    AsmResult r = assemble("        NOP\n" + bom + "        NOP\n");
    EXPECT_EQ(r.out, errorLine(2, "Illegal label") + "-- 1 error(s).\n");
}

TEST_F(Robustness, ALastLineWithoutAnEnd) {
    // An unterminated FCS takes the line end as data only where there is one.
    AsmResult r = assemble("        FCB 1\n        FCS \"AB");
    EXPECT_EQ(r.out, errorLine(2, "Bad operand syntax") + "-- 1 error(s).\n");
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0x01, 0x41, 0x42}));
    assemble("        FCB 1\n        FCS \"AB\r");
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0x01, 0x41, 0x42, 0x0A}));
    // A byte-order mark and nothing else is an empty source: no line at all.
    assemble("", {"-L"});
    const std::string empty = read("t.lst");
    r = assemble("\xEF\xBB\xBF", {"-L"});
    EXPECT_EQ(r.out, "-- No errors.\n");
    EXPECT_EQ(read("t.lst"), empty);
    assemble("\xEF\xBB\xBF\n", {"-L"});
    EXPECT_NE(read("t.lst"), empty);
}

TEST_F(Robustness, OutputNamesThatMeetAreFatal) {
    // Outputs of an earlier run that a colliding -o name would destroy.
    const std::string text = "        NOP\n";
    write("p.stavro", text);
    ASSERT_EQ(run({"-L", "p.stavro"}).status, 0);
    const char* const kept[] = {"p.s19", "p.qmem", "p.lst"};
    std::vector<std::string> before;
    for (const char* f : kept) before.push_back(read(f));
    std::filesystem::create_directory("sub");
    write("q.stavro", text);
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"-L", "-o", "p.lst", "p.stavro"}, "p.lst"},
        {{"-o", "p.qmem", "p.stavro"}, "p.qmem"},
        {{"-o", "./p.qmem", "p.stavro"}, "./p.qmem"},
        {{"-L", "-o", "sub/../q.lst", "q.stavro"}, "sub/../q.lst"},  // neither exists yet
    };
    for (const auto& c : cases) {
        AsmResult r = run(c.args);
        const std::string source = c.args.back();
        EXPECT_EQ(r.status, 1) << c.named;
        EXPECT_EQ(r.out, dir_ + "/" + source + " (0)Fatal error: Cannot create output fil '" + c.named + "'\n");
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(read(kept[i]), before[i]) << kept[i];
    }
    for (const char* f : {"q.lst", "q.qmem", "q.s19"}) EXPECT_FALSE(exists(f)) << f;
    // Names that only look alike stay allowed.
    EXPECT_EQ(run({"-o", "sub/p.qmem", "p.stavro"}).status, 0);
    EXPECT_EQ(read("sub/p.qmem"), before[0]);
}

TEST_F(Robustness, ListingCutShortAtItsCloseIsAnError) {
    // The listing fits the stream's buffer, so only its final flush meets the
    // file-size limit; the other files stay below it.
    write("t.stavro", "        NOP     ; " + std::string(1500, 'c') + "\n");
    AsmResult r = runWithFileLimit({"-L", "t.stavro"}, 1024);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, errorLine(1, "Cannot write output fil 't.lst'") + "-- 1 error(s).\n");
    EXPECT_FALSE(exists("t.s19"));
}

TEST_F(Robustness, DebugRecordsWithoutTemporaryFileAreAnError) {
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    std::filesystem::create_directory("tmp");
    setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
    AsmResult made = assemble("        NOP\n", {"-g"});
    const std::string s19 = read("t.s19");
    setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
    AsmResult lost = assemble("        NOP\n", {"-g"});
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    EXPECT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(s19, "S104000000FB\nS9030001FB\nSX:C:s:start\nSY:C:X::1:1::0\n");
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));  // the temporary file leaves nothing
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.out,
              errorLine(0, "Cannot create output fil '" + dir_ + "/missing/mornasm-XXXXXX'") + "-- 1 error(s).\n");
    EXPECT_FALSE(exists("t.s19"));
}

TEST_F(Robustness, LinesThatHoldNothing) {
    AsmResult r = assemble("ONLY\n   \n\t; comment\nLBL ; comment\n\n        NOP\n", {"-w"});
    EXPECT_EQ(r.out, "No errors.\n");
    EXPECT_EQ(s19Bytes(), std::vector<int>{0x00});
}

TEST_F(Robustness, Pass2OnlyErrorsKeepAddresses) {
    // Undefined symbol and value out of range: the bytes are still emitted, so
    // the label after them keeps its pass-1 address.
    AsmResult r = assemble("        LDA NOWHERE\n        LDA #999\nL       NOP\n        JMP L\n");
    EXPECT_EQ(r.out, errorLine(1, "Undefined symbol 'NOWHERE'") + errorLine(2, "Value (0x3E7) is truncated") +
                         "-- 2 error(s).\n");
    EXPECT_EQ(qmemBytes(), (std::vector<int>{0xF1, 0x00, 0xF0, 0xE7, 0x00, 0x33, 0x04}));
}

TEST_F(Robustness, NonAsciiBytesGetAClearMessage) {
    AsmResult r = assemble("\xC3\xA9 NOP\n        NOP \xC3\xA9\n");
    EXPECT_EQ(r.out, errorLine(1, "Illegal label") + "-- 1 error(s).\n");
    r = assemble("        \xC3\xA9\n");
    EXPECT_EQ(r.out, errorLine(1, "Illegal mnemonic") + "-- 1 error(s).\n");
}

}  // namespace
