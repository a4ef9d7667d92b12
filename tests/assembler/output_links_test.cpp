// mornasm's outputs in a course folder that other people may write.  Anyone
// there can plant a link under an output name ("count.s19" pointing at a
// student's private file); the assembler never writes through it.  Where the
// folder lets the student replace the name, the output replaces the link;
// where it does not (a sticky folder, another user's link), the output is
// refused with a message and a status that is no success.
//
// The folders are made as root and the assembly runs as the student, so these
// tests need two users.  A folder that is sticky but not world-writable
// shows the fault whatever fs.protected_symlinks says (the kernel protects
// only world-writable sticky folders); the world-writable one is checked as
// well, for systems where that protection is off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assembler/mornasm.h"
#include "tests/support/asstudent.h"
#include "tests/support/scratchfolder.h"

namespace {

namespace fs = std::filesystem;
using asstudent::Identity;

const std::string kPrivate = "the student's own answers\n";

void folder(const fs::path& p, mode_t mode, const Identity& owner) {
    fs::create_directory(p);
    ::chown(p.c_str(), owner.uid, asstudent::kCourseGid);
    ::chmod(p.c_str(), mode);
}

void put(const fs::path& p, const std::string& text, mode_t mode, const Identity& owner) {
    std::ofstream(p, std::ios::binary) << text;
    ::chown(p.c_str(), owner.uid, owner.gid);
    ::chmod(p.c_str(), mode);
}

void plantLink(const fs::path& target, const fs::path& link, const Identity& owner) {
    fs::create_symlink(target, link);
    ::lchown(link.c_str(), owner.uid, asstudent::kCourseGid);
}

struct stat lstatOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

struct Assembly {
    int status = -1;
    std::string out;
};

// Assembles `source` in `where` as the student, with `options`.
Assembly assembleAs(const fs::path& where, std::vector<std::string> options, const std::string& source) {
    const asstudent::Outcome o = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
        ::umask(022);
        if (::chdir(where.c_str()) != 0) return 126;
        std::vector<std::string> words{"mornasm"};
        words.insert(words.end(), options.begin(), options.end());
        words.push_back(source);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        FILE* out = std::tmpfile();
        if (!out) return 126;
        const int status = mornasm_run(static_cast<int>(words.size()), argv.data(), out);
        std::rewind(out);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) say->append(buf, n);
        std::fclose(out);
        return status;
    });
    EXPECT_TRUE(o.exited) << "signal " << o.signal;
    return {o.exited ? o.status : -1, o.said};
}

// Every output name that a run with -L and -A writes.
const char* const kOutputs[] = {"count.s19", "count.qmem", "count.lst", "count_cout.c"};

class OutputLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ZX_NEED_USER_SWITCH();
        dir_ = fs::canonical(scratch_.dir);
        folder(dir_ / "home", 0700, asstudent::Student());
    }

    // A course folder with count.stavro of the student's in it; the
    // student's private file as it was.
    fs::path course(const std::string& name, mode_t mode, const std::string& text = "        NOP\n") {
        put(privateFile(), kPrivate, 0600, asstudent::Student());
        const fs::path f = dir_ / name;
        folder(f, mode, asstudent::Teacher());
        put(f / "count.stavro", text, 0644, asstudent::Student());
        return f;
    }
    fs::path privateFile() const { return dir_ / "home" / "private.txt"; }

    ScratchFolder scratch_{"zxasmlinks"};
    fs::path dir_;
};

// A group folder that is not sticky: the student may remove any name in it,
// so each link is replaced by the student's own output.
TEST_F(OutputLinks, AnotherUsersLinkInAGroupFolderIsReplaced) {
    for (const char* output : kOutputs) {
        SCOPED_TRACE(output);
        const fs::path f = course(output, 02770);
        plantLink(privateFile(), f / output, asstudent::OtherStudent());
        const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "-- No errors.\n");
        EXPECT_EQ(Slurp(privateFile()), kPrivate);
        const struct stat st = lstatOf(f / output);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is still there";
        EXPECT_EQ(st.st_uid, asstudent::Student().uid);
    }
}

// With errors the load file is deleted again: the link is gone with it and
// what it named was never written.
TEST_F(OutputLinks, ALoadFileDeletedAfterErrorsNeverWroteThroughALink) {
    const fs::path f = course("errors", 02770, "        ZAP\n");
    plantLink(privateFile(), f / "count.s19", asstudent::OtherStudent());
    const Assembly r = assembleAs(f, {}, "count.stavro");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(Slurp(privateFile()), kPrivate);
    EXPECT_FALSE(fs::exists(fs::symlink_status(f / "count.s19")));
}

// A sticky folder keeps another user's name from the student: the output is
// refused, nothing is written through the link and no success is claimed.
TEST_F(OutputLinks, AnotherUsersLinkInAStickyFolderIsRefused) {
    const struct {
        const char* name;
        mode_t mode;
    } folders[] = {
        {"a course folder, sticky", 03770},
        {"a folder anyone may write, sticky", 01777},
    };
    for (const auto& kind : folders)
        for (const char* output : kOutputs) {
            SCOPED_TRACE(std::string(kind.name) + ": " + output);
            const fs::path f = course(std::to_string(kind.mode) + "-" + output, kind.mode);
            plantLink(privateFile(), f / output, asstudent::OtherStudent());
            const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out,
                      (f / "count.stavro").string() + " (0)Fatal error: Cannot create output fil '" + output + "'\n");
            EXPECT_EQ(Slurp(privateFile()), kPrivate);
            EXPECT_TRUE(fs::is_symlink(f / output));
            EXPECT_EQ(fs::read_symlink(f / output), privateFile());
            if (std::string(output) != "count.s19") {
                EXPECT_FALSE(fs::exists(f / "count.s19"));
            }
        }
}

// A sticky folder also keeps another user's plain output from being
// replaced; where that user let the course group write it, the student's
// assembly writes it in place, as before, and succeeds.
TEST_F(OutputLinks, AnotherUsersWritableOutputInAStickyFolderIsWrittenInPlace) {
    const fs::path f = course("shared", 03770);
    put(f / "count.s19", "S9030000FC\n", 0664, asstudent::OtherStudent());
    ::chown((f / "count.s19").c_str(), asstudent::OtherStudent().uid, asstudent::kCourseGid);
    const Assembly r = assembleAs(f, {}, "count.stavro");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "-- No errors.\n");
    EXPECT_NE(Slurp(f / "count.s19"), "S9030000FC\n");
    EXPECT_EQ(lstatOf(f / "count.s19").st_uid, asstudent::OtherStudent().uid);
}

// A folder the student may no longer write (closed after the deadline) that
// holds the student's own load and memory-source files: those are written
// in place, and a listing or C array that no file may be made for is left
// out, as always; nothing stands at those names that could pass for them.
TEST_F(OutputLinks, AReadOnlyFolderKeepsTheOwnOutputsAndLeavesOutTheRest) {
    const fs::path f = course("closed", 0755);
    ::chown(f.c_str(), asstudent::Student().uid, asstudent::Student().gid);
    put(f / "count.s19", "S9030000FC\n", 0644, asstudent::Student());
    put(f / "count.qmem", "old\n", 0644, asstudent::Student());
    ::chmod(f.c_str(), 0555);
    const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "-- No errors.\n");
    EXPECT_EQ(Slurp(f / "count.s19"), "S104000000FB\nS9030001FB\n");
    EXPECT_NE(Slurp(f / "count.qmem"), "old\n");
    EXPECT_EQ(NamesIn(f), (std::set<std::string>{"count.qmem", "count.s19", "count.stavro"}));
}

// After errors the load file goes; where the closed folder keeps its name, it
// is left empty: no program of a source with errors may pass for assembled.
TEST_F(OutputLinks, ALoadFileAReadOnlyFolderKeepsAfterErrorsIsEmptied) {
    const fs::path f = course("closed", 0755, "        NOP\n        ZAP\n");
    ::chown(f.c_str(), asstudent::Student().uid, asstudent::Student().gid);
    put(f / "count.s19", "S9030000FC\n", 0644, asstudent::Student());
    put(f / "count.qmem", "old\n", 0644, asstudent::Student());
    ::chmod(f.c_str(), 0555);
    const Assembly r = assembleAs(f, {}, "count.stavro");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(Slurp(f / "count.s19"), "");
}

}  // namespace
