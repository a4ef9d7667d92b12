// mornasm's outputs in a course folder that other people may write.  Anyone
// there can plant a link under an output name ("count.s19" pointing at a
// student's private file), or a file of their own that the student's
// listing would then fill with the source; the assembler never writes
// through the one nor into the other.  Where the folder lets the student
// replace the name, the output replaces what stands there; where it does not
// (a sticky folder, another user's name), the output is refused with a
// message and a status that is no success.  A link there to a device (a
// classmate's terminal) is followed only where it is the student's own.
// Outputs, and the editor's copies beside the source, are no more readable
// than the source they come from.
//
// The folders are made as root and the assembly runs as the student, so these
// tests need two users.  A folder that is sticky but not world-writable
// shows the fault whatever fs.protected_symlinks says (the kernel protects
// only world-writable sticky folders); the world-writable one is checked as
// well, for systems where that protection is off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assembler/mornasm.h"
#include "hwqlib/file/backupfile.h"
#include "tests/support/asstudent.h"
#include "tests/support/rawacl.h"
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

std::string octal(mode_t mode) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode));
    return buf;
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

// Assembles `source` in `where` as the student, with `options`, under `mask`.
Assembly assembleAs(const fs::path& where, std::vector<std::string> options, const std::string& source,
                    mode_t mask = 022) {
    const asstudent::Outcome o = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
        ::umask(mask);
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

// A pseudo-terminal pair: whatever is written to its terminal (`name`)
// comes out at the other end.  The test holds both ends, so that the
// terminal never hangs up, and reads back up to a marker it writes last:
// what came before the marker is what the run wrote there.
class Terminal {
public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        name_ = ::ptsname(master_);
        end_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        if (end_ >= 0 && ::tcgetattr(end_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(end_, TCSANOW, &raw);
        }
    }
    ~Terminal() {
        if (end_ >= 0) ::close(end_);
        if (master_ >= 0) ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool ready() const { return end_ >= 0; }
    const std::string& name() const { return name_; }

    // As a terminal of `who`'s that anyone may write to (mesg y).
    void giveTo(const Identity& who) const {
        ::chown(name_.c_str(), who.uid, who.gid);
        ::chmod(name_.c_str(), 0666);
    }

    // What arrived since the last look.
    std::string arrived() const {
        static const std::string marker = "\n-- end of the test's look --\n";
        if (::write(end_, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size())) return "(no marker)";
        std::string got;
        char buf[4096];
        pollfd in{master_, POLLIN, 0};
        while (got.size() < marker.size() || got.compare(got.size() - marker.size(), marker.size(), marker) != 0) {
            if (::poll(&in, 1, 10000) <= 0) return got + "(the marker never came)";
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) return got + "(read failed)";
            got.append(buf, static_cast<size_t>(n));
        }
        return got.substr(0, got.size() - marker.size());
    }

private:
    int master_ = -1;
    int end_ = -1;  // the terminal side, held open by the test
    std::string name_;
};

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
    fs::path course(const std::string& name, mode_t mode, const std::string& text = "        NOP\n",
                    mode_t sourceMode = 0644) {
        put(privateFile(), kPrivate, 0600, asstudent::Student());
        const fs::path f = dir_ / name;
        folder(f, mode, asstudent::Teacher());
        put(f / "count.stavro", text, sourceMode, asstudent::Student());
        return f;
    }
    fs::path privateFile() const { return dir_ / "home" / "private.txt"; }

    // A folder of the student's own, closed after the deadline, with the
    // source and the student's old load and memory-source files in it.
    fs::path closedCourse(const std::string& text = "        NOP\n", mode_t sourceMode = 0644) {
        const fs::path f = course("closed", 0755, text, sourceMode);
        ::chown(f.c_str(), asstudent::Student().uid, asstudent::Student().gid);
        put(f / "count.s19", "S9030000FC\n", 0644, asstudent::Student());
        put(f / "count.qmem", "old\n", 0644, asstudent::Student());
        ::chmod(f.c_str(), 0555);
        return f;
    }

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

// A classmate's link under an output name that leads to their own terminal
// (any device) is not followed either, in any course folder: the output is
// refused as a kept link is, and nothing of the private source reaches the
// classmate's screen.  Only a link of the student's own leads to a device.
TEST_F(OutputLinks, AClassmatesLinkToTheirTerminalIsRefused) {
    Terminal terminal;
    if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal to be had";
    terminal.giveTo(asstudent::OtherStudent());
    const struct {
        std::vector<std::string> options;
        const char* output;
    } runs[] = {
        {{"-L", "-A"}, "count.s19"},    {{"-L", "-A"}, "count.qmem"},         {{"-L", "-A"}, "count.lst"},
        {{"-L", "-A"}, "count_cout.c"}, {{"-o", "out.s19", "-L"}, "out.s19"}, {{"-o", "out.s19", "-L"}, "out.lst"},
    };
    for (const mode_t mode : {02770, 03770, 01777})
        for (const auto& run : runs) {
            SCOPED_TRACE(octal(mode) + ": " + run.output);
            const fs::path f =
                course(octal(mode) + "-" + run.options.front() + "-" + run.output, mode, "        NOP\n", 0600);
            plantLink(terminal.name(), f / run.output, asstudent::OtherStudent());
            const Assembly r = assembleAs(f, run.options, "count.stavro");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, (f / "count.stavro").string() + " (0)Fatal error: Cannot create output fil '" +
                                 run.output + "'\n");
            EXPECT_EQ(terminal.arrived(), "");
            EXPECT_EQ(fs::read_symlink(f / run.output), terminal.name());
            EXPECT_EQ(NamesIn(f), (std::set<std::string>{"count.stavro", run.output}));
        }

    // The student's own link leads where the student meant: to the
    // student's terminal, to /dev/null.
    terminal.giveTo(asstudent::Student());
    const fs::path f = course("own", 02770);
    plantLink(terminal.name(), f / "count.lst", asstudent::Student());
    plantLink("/dev/null", f / "count.s19", asstudent::Student());
    const Assembly own = assembleAs(f, {"-L"}, "count.stavro");
    EXPECT_EQ(own.status, 0) << own.out;
    EXPECT_EQ(own.out, "-- No errors.\n");
    EXPECT_NE(terminal.arrived().find("NOP"), std::string::npos) << "the listing reached the terminal";
    EXPECT_TRUE(fs::is_symlink(f / "count.s19"));
    const Assembly null = assembleAs(f, {"-o", "/dev/null"}, "count.stavro");
    EXPECT_EQ(null.status, 0) << null.out;

    // A link of the student's own that leads on through a classmate's link
    // is the classmate's way all the same: they may point theirs anywhere.
    terminal.giveTo(asstudent::OtherStudent());
    const fs::path chain = course("chain", 02770, "        NOP\n", 0600);
    plantLink(terminal.name(), chain / "shared.lst", asstudent::OtherStudent());
    plantLink("shared.lst", chain / "count.lst", asstudent::Student());
    const Assembly through = assembleAs(chain, {"-L"}, "count.stavro");
    EXPECT_EQ(through.status, 1);
    EXPECT_EQ(through.out,
              (chain / "count.stavro").string() + " (0)Fatal error: Cannot create output fil 'count.lst'\n");
    EXPECT_EQ(terminal.arrived(), "");
    EXPECT_EQ(fs::read_symlink(chain / "count.lst"), "shared.lst");
}

// A sticky folder also keeps a classmate's plain file from being replaced.
// Planted empty and open to all under an output name, it would receive the
// private source's listing (or its program) and stay the classmate's: the
// output is refused as a kept link is, nothing is written into the file,
// and none of this run's outputs stay behind.
TEST_F(OutputLinks, AnotherUsersFileInAStickyFolderIsRefused) {
    for (const mode_t mode : {03770, 01777})
        for (const char* output : kOutputs) {
            SCOPED_TRACE(octal(mode) + ": " + output);
            const fs::path f = course(octal(mode) + "-" + output, mode, "        NOP\n", 0600);
            put(f / output, "", 0666, asstudent::OtherStudent());
            ::chown((f / output).c_str(), asstudent::OtherStudent().uid, asstudent::kCourseGid);
            const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro", 077);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out,
                      (f / "count.stavro").string() + " (0)Fatal error: Cannot create output fil '" + output + "'\n");
            const struct stat st = lstatOf(f / output);
            EXPECT_EQ(st.st_size, 0);
            EXPECT_EQ(st.st_uid, asstudent::OtherStudent().uid);
            EXPECT_EQ(st.st_mode & 07777, 0666u);
            EXPECT_EQ(NamesIn(f), (std::set<std::string>{"count.stavro", output}));
        }
}

// The student's own old outputs in a sticky folder are the student's to
// replace: the assembly goes on as ever.
TEST_F(OutputLinks, TheStudentsOwnOutputsInAStickyFolderAreWritten) {
    for (const mode_t mode : {03770, 01777}) {
        SCOPED_TRACE(octal(mode));
        const fs::path f = course("own-" + octal(mode), mode);
        for (const char* output : kOutputs) put(f / output, "old\n", 0644, asstudent::Student());
        const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "-- No errors.\n");
        EXPECT_EQ(Slurp(f / "count.s19"), "S104000000FB\nS9030001FB\n");
        for (const char* output : kOutputs) {
            EXPECT_NE(Slurp(f / output), "old\n") << output;
            EXPECT_EQ(lstatOf(f / output).st_uid, asstudent::Student().uid) << output;
        }
    }
}

// A new output shows no more than its source: it takes what the umask
// allows, less what the source withholds from the output's group and from
// others.  An output takes the source's group where the student is one of
// it (the student's own, which a file moved in from home keeps, as well as
// the course's): what the source's group bits or its ACL's mask keep from
// that group, the output keeps from it too.
TEST_F(OutputLinks, ANewOutputIsNoMoreReadableThanItsSource) {
    const uint16_t r = 4, rw = 6;
    const struct {
        const char* what;
        mode_t umask, source;
        bool courseGroup;
        std::string acl;  // the source's, when not empty
        mode_t outputs;
    } cases[] = {
        {"the umask would let everyone read", 022, 0600, true, "", 0600},
        {"the group reads what it may read of the source", 022, 0640, true, "", 0640},
        {"a source open to all: as before", 022, 0644, true, "", 0644},
        {"the umask still takes its share", 077, 0644, true, "", 0600},
        {"nor does the group's write go", 002, 0664, true, "", 0664},
        {"still the student's to write", 022, 0400, true, "", 0600},
        {"the source in the student's own group", 022, 0640, false, "", 0640},
        {"in the student's own group, open to all", 022, 0644, false, "", 0644},
        {"an ACL that lets the teacher alone read: its mask", 022, 0640, true,
         RawAcl({{1, rw, kNoId}, {2, r, asstudent::Teacher().uid}, {4, 0, kNoId}, {0x10, r, kNoId}, {0x20, 0, kNoId}}),
         0640},
        {"an ACL whose mask lets the group read", 022, 0660, true,
         RawAcl(
             {{1, rw, kNoId}, {2, rw, asstudent::Teacher().uid}, {4, rw, kNoId}, {0x10, r, kNoId}, {0x20, 0, kNoId}}),
         0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path f = course(std::string("mode-") + c.what, 02770, "        NOP\n", c.source);
        const fs::path source = f / "count.stavro";
        if (c.courseGroup) ::chown(source.c_str(), asstudent::Student().uid, asstudent::kCourseGid);
        if (!c.acl.empty() && ::setxattr(source.c_str(), "system.posix_acl_access", c.acl.data(), c.acl.size(), 0) != 0)
            GTEST_SKIP() << "no ACLs on this file system";
        const Assembly run = assembleAs(f, {"-L", "-A"}, "count.stavro", c.umask);
        EXPECT_EQ(run.status, 0) << run.out;
        for (const char* output : kOutputs) EXPECT_EQ(lstatOf(f / output).st_mode & 07777, c.outputs) << output;
        // What a classmate meets: the listing holds the whole source.
        if (!asstudent::OpensAs(asstudent::OtherStudent(), source.string())) {
            EXPECT_FALSE(asstudent::OpensAs(asstudent::OtherStudent(), (f / "count.lst").string()));
        }
    }
}

// Who may read what the student's work leaves beside a source: its outputs,
// the editor's backup copy, and the old copy that the editor keeps aside
// when it opens the source.  Whoever the source's mode or ACL keeps out
// reads none of them, whatever the folder's default ACL would let into a
// new file; whom the source lets in (a teacher named in its ACL) may read
// them, as far as the folder's new files let them in.  Checked by opening
// each file as each of the others: the classmate and the teacher are of the
// course, the outsider is not (a tutor whom a course folder lets in by
// name).
TEST_F(OutputLinks, NobodyTheSourceKeepsOutReadsItsListingOrCopies) {
    using asstudent::Outsider;
    using asstudent::Teacher;
    const Identity classmate = asstudent::OtherStudent();
    const uint16_t r = 4, rw = 6, rwx = 7;
    const auto acl = [](std::initializer_list<AclEntry> named, uint16_t group, uint16_t mask, uint16_t other) {
        std::vector<AclEntry> entries{{1, rw, kNoId}};
        for (const AclEntry& e : named)
            if (e.tag == 2) entries.push_back(e);
        entries.push_back({4, group, kNoId});
        for (const AclEntry& e : named)
            if (e.tag == 8) entries.push_back(e);
        entries.push_back({0x10, mask, kNoId});
        entries.push_back({0x20, other, kNoId});
        std::string raw = RawAcl({});
        for (const AclEntry& e : entries) raw += RawAcl({e}).substr(4);
        return raw;
    };
    enum Default { NoDefault, SetAfterTheSource, SourceMadeUnderIt };
    const struct {
        const char* what;
        mode_t folder, source;
        std::string sourceAcl, folderAcl;
        Default when;
        std::string outputs, copies;  // who may read them
        gid_t sourceGroup = asstudent::kCourseGid;
    } cases[] = {
        {"a private source", 02770, 0600, "", "", NoDefault, "", ""},
        {"a source for the course", 02770, 0640, "", "", NoDefault, "classmate teacher", "classmate teacher"},
        {"a source for all", 02770, 0644, "", "", NoDefault, "classmate teacher outsider",
         "classmate teacher outsider"},
        {"the course but one classmate", 02770, 0640, acl({{2, 0, classmate.uid}}, r, r, 0), "", NoDefault, "teacher",
         "teacher"},
        {"the same in a sticky course folder", 03770, 0640, acl({{2, 0, classmate.uid}}, r, r, 0), "", NoDefault,
         "teacher", "teacher"},
        {"a private source the teacher may read", 02770, 0600, acl({{2, r, Teacher().uid}}, 0, r, 0), "", NoDefault,
         "teacher", "teacher"},
        {"a private source the teacher's group may read", 02770, 0600, acl({{8, r, Teacher().gid}}, 0, r, 0), "",
         NoDefault, "teacher", "teacher"},
        {"a source for all but the outsider's group", 02770, 0644, acl({{8, 0, Outsider().gid}}, r, r, r), "",
         NoDefault, "classmate teacher", "classmate teacher"},
        {"a folder whose default ACL lets the outsider in", 02770, 0640, "",
         acl({{2, rwx, Outsider().uid}}, rwx, rwx, 0), SetAfterTheSource, "classmate teacher", "classmate teacher"},
        {"a folder whose default ACL keeps the classmate out", 02770, 0640, "",
         acl({{2, 0, classmate.uid}}, rwx, rwx, 0), SetAfterTheSource, "teacher", "classmate teacher"},
        // Nothing says whether the teacher is of the course: the source lets
        // them in only as one of it, the folder only by name.
        {"a folder whose default ACL lets the teacher alone in", 02770, 0640, "",
         acl({{2, rw, Teacher().uid}}, 0, rw, 0), SetAfterTheSource, "", "classmate teacher"},
        {"a source made under that default ACL", 02770, 0666, "", acl({{2, rw, Teacher().uid}}, 0, rw, 0),
         SourceMadeUnderIt, "teacher", "teacher"},
        // Not set-group-id: the student's new files are of the student's
        // own group, and take the course's from the source she gave to it.
        {"a shared folder, a source for the course", 01777, 0640, "", "", NoDefault, "classmate teacher",
         "classmate teacher"},
        {"a shared folder, a source for all", 01777, 0644, "", "", NoDefault, "classmate teacher outsider",
         "classmate teacher outsider"},
        {"a shared folder, the course but one classmate", 01777, 0640, acl({{2, 0, classmate.uid}}, r, r, 0), "",
         NoDefault, "teacher", "teacher"},
        {"a shared folder whose default ACL keeps the course out", 01777, 0640, "",
         acl({{8, 0, asstudent::kCourseGid}}, rwx, rwx, 0), SetAfterTheSource, "", "classmate teacher"},
        // Of a group the student is not in: the outputs stay of her own.
        {"a shared folder, a source of the teacher's group", 01777, 0640, "", "", NoDefault, "", "", Teacher().gid},
    };
    const auto setAcl = [](const fs::path& p, const char* name, const std::string& raw) {
        return ::setxattr(p.c_str(), name, raw.data(), raw.size(), 0) == 0;
    };
    const auto readers = [&](const fs::path& p) {
        std::string who;
        for (const auto& [name, id] : {std::pair<const char*, Identity>{"classmate", classmate},
                                       {"teacher", Teacher()},
                                       {"outsider", Outsider()}})
            if (asstudent::OpensAs(id, p.string())) who += (who.empty() ? "" : " ") + std::string(name);
        return who;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path f = dir_ / c.what;
        folder(f, c.folder, Teacher());
        const std::string tutorMayEnter = RawAcl(
            {{1, rwx, kNoId}, {2, r | 1, Outsider().uid}, {4, rwx, kNoId}, {0x10, rwx, kNoId}, {0x20, 0, kNoId}});
        if ((c.folder & 07) == 0 && !setAcl(f, "system.posix_acl_access", tutorMayEnter))
            GTEST_SKIP() << "no ACLs on this file system";
        if (c.when == SourceMadeUnderIt && !setAcl(f, "system.posix_acl_default", c.folderAcl))
            GTEST_SKIP() << "no ACLs on this file system";
        // Made by the student as an editor makes a file, given to the course,
        // and an old copy of other text beside it that anyone may read.
        const asstudent::Outcome made = asstudent::RunAs(asstudent::Student(), [&](std::string*) {
            ::umask(022);
            const int fd = ::open((f / "prog.stavro").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, c.source);
            if (fd < 0 || ::write(fd, "        NOP\n", 12) != 12) return 1;
            if (c.when != SourceMadeUnderIt && ::fchmod(fd, c.source) != 0) return 2;
            if (::fchown(fd, static_cast<uid_t>(-1), asstudent::kCourseGid) != 0) return 3;
            if (!c.sourceAcl.empty() &&
                ::fsetxattr(fd, "system.posix_acl_access", c.sourceAcl.data(), c.sourceAcl.size(), 0) != 0)
                return 4;
            ::close(fd);
            const int old = ::open((f / "prog.stavro~~~").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (old < 0 || ::write(old, "older text\n", 11) != 11) return 5;
            (void)::fremovexattr(old, "system.posix_acl_access");
            ::fchmod(old, 0644);
            ::close(old);
            return 0;
        });
        ASSERT_TRUE(made.ok()) << "step " << made.status;
        if (c.sourceGroup != asstudent::kCourseGid) {
            ASSERT_EQ(::chown((f / "prog.stavro").c_str(), asstudent::Student().uid, c.sourceGroup), 0);
        }
        if (c.when == SetAfterTheSource && !setAcl(f, "system.posix_acl_default", c.folderAcl))
            GTEST_SKIP() << "no ACLs on this file system";

        const Assembly run = assembleAs(f, {"-L"}, "prog.stavro");
        EXPECT_EQ(run.status, 0) << run.out;
        // What the editor does when it opens the source.
        const asstudent::Outcome copied = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
            const std::string source = (f / "prog.stavro").string(), copy = source + "~~~";
            const OldBackupCopy old = ExamineOldBackup(copy, "        NOP\n", 1 << 20);
            KeptAside kept;
            if (old.state != OldBackupCopy::Differs || !KeepBackupAside(copy, old, BackupSourceOf(source), &kept))
                return 1;
            *say = kept.name;
            return WriteBackupCopy(copy, "        NOP\n", BackupSourceOf(source)) ? 0 : 2;
        });
        ASSERT_TRUE(copied.ok()) << "step " << copied.status;

        const std::string sourceReaders = readers(f / "prog.stavro");
        for (const char* output : {"prog.s19", "prog.lst", "prog.qmem"})
            EXPECT_EQ(readers(f / output), c.outputs) << output << "; the source: " << sourceReaders;
        EXPECT_EQ(readers(f / "prog.stavro~~~"), c.copies) << "the source: " << sourceReaders;
        EXPECT_EQ(readers(copied.said), c.copies) << "the source: " << sourceReaders;
    }
}

// The student's own outputs written in place (a folder the student may no
// longer write) let in no more than the source does now, nor than they did
// before; they take a source's course group as a new output does.
TEST_F(OutputLinks, AnOutputWrittenInPlaceLetsInNoMoreThanItsSource) {
    const struct {
        const char* what;
        mode_t source;
        bool courseGroup;
        mode_t old, outputs;
        bool classmateReads;
    } cases[] = {
        {"a private source", 0600, false, 0644, 0600, false},
        {"a source for the course", 0640, true, 0644, 0640, true},
        {"a source for the course, outputs only the student's group read", 0640, true, 0640, 0600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path f = closedCourse("        NOP\n", c.source);
        if (c.courseGroup) ::chown((f / "count.stavro").c_str(), asstudent::Student().uid, asstudent::kCourseGid);
        for (const char* output : {"count.s19", "count.qmem"}) ::chmod((f / output).c_str(), c.old);
        const Assembly r = assembleAs(f, {}, "count.stavro");
        EXPECT_EQ(r.status, 0) << r.out;
        for (const char* output : {"count.s19", "count.qmem"}) {
            EXPECT_EQ(lstatOf(f / output).st_mode & 07777, c.outputs) << output;
            EXPECT_EQ(asstudent::OpensAs(asstudent::OtherStudent(), (f / output).string()), c.classmateReads) << output;
            EXPECT_FALSE(asstudent::OpensAs(asstudent::Outsider(), (f / output).string())) << output;
        }
        fs::remove_all(f);
    }
}

// A folder the student may no longer write (closed after the deadline) that
// holds the student's own load and memory-source files: those are written
// in place, and a listing or C array that no file may be made for is left
// out, as always, and said; nothing stands at those names that could pass
// for them.
TEST_F(OutputLinks, AReadOnlyFolderKeepsTheOwnOutputsAndLeavesOutTheRest) {
    const fs::path f = closedCourse();
    const Assembly r = assembleAs(f, {"-L", "-A"}, "count.stavro");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string source = (f / "count.stavro").string();
    EXPECT_EQ(r.out, source + " (0) Warning: Cannot create output fil 'count.lst': Permission denied\n" + source +
                         " (0) Warning: Cannot create output fil 'count_cout.c': Permission denied\n-- No errors.\n");
    EXPECT_EQ(Slurp(f / "count.s19"), "S104000000FB\nS9030001FB\n");
    EXPECT_NE(Slurp(f / "count.qmem"), "old\n");
    EXPECT_EQ(NamesIn(f), (std::set<std::string>{"count.qmem", "count.s19", "count.stavro"}));
}

// After errors the load file goes; where the closed folder keeps its name, it
// is left empty: no program of a source with errors may pass for assembled.
TEST_F(OutputLinks, ALoadFileAReadOnlyFolderKeepsAfterErrorsIsEmptied) {
    const fs::path f = closedCourse("        NOP\n        ZAP\n");
    const Assembly r = assembleAs(f, {}, "count.stavro");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(Slurp(f / "count.s19"), "");
}

}  // namespace
