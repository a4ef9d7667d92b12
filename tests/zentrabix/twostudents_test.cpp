// Two students with the same file of a shared course folder open, each in a
// zentrabix of their own: two instances of the program at once, each run by
// its own test user on its own private display (tests/zentrabix/peer.cpp),
// driven step by step with real input.  The folders are the kinds a course
// shares: a group folder (2770), a sticky group folder (3770), a sticky
// folder anyone may write (1777), and one the students may only read.
// Root (CI) passes every permission check, so the instances run as the test
// users, and the test skips where it cannot take them on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/asstudent.h"
#include "tests/support/scratchfolder.h"

namespace {

namespace fs = std::filesystem;
using asstudent::Identity;

// Each step of a peer ends within this; the first one starts its display
// and its main window, which a sanitized build takes long for.
constexpr int kStepSeconds = 180;

std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The peer program and the display script (with the temporary-folder
// script it runs from its own folder), where every test user may run them:
// the build tree may lie in a folder closed to them, so they are copied out
// once where it does.
struct PeerProgram {
    std::string peer = ZX_PEER;
    std::string xvfb = ZX_XVFB_SCRIPT;
    std::unique_ptr<ScratchFolder> copies;

    PeerProgram() {
        const fs::path tmpdir = fs::path(xvfb).parent_path() / "with-tmpdir.sh";
        const asstudent::Outcome reaches = asstudent::RunAs(asstudent::Student(), [&](std::string*) {
            const bool reached = ::access(peer.c_str(), X_OK) == 0 && ::access(xvfb.c_str(), R_OK) == 0 &&
                                 ::access(tmpdir.c_str(), R_OK) == 0;
            return reached ? 0 : 1;
        });
        if (reaches.ok()) return;
        copies = std::make_unique<ScratchFolder>("zxpeer");
        const fs::path p = copies->dir / "zx_peer", x = copies->dir / "with-xvfb.sh";
        fs::copy_file(peer, p);
        fs::copy_file(xvfb, x);
        const fs::path t = copies->dir / tmpdir.filename();
        fs::copy_file(tmpdir, t);
        for (const fs::path& f : {p, x, t}) ::chmod(f.c_str(), 0755);
        peer = p.string();
        xvfb = x.string();
    }
};

const PeerProgram& peerProgram() {
    static const PeerProgram program;
    return program;
}

// One zentrabix, run by `who` on the folder `dir`.
class Peer {
public:
    Peer(const Identity& who, const std::string& dir, const fs::path& home) {
        int steps[2], reports[2];
        if (::pipe2(steps, O_CLOEXEC) != 0 || ::pipe2(reports, O_CLOEXEC) != 0) return;
        fs::create_directory(home);
        ::chmod(home.c_str(), 0700);
        asstudent::GiveTo(home.string(), who);
        const PeerProgram& program = peerProgram();
        const std::string log = (home / "peer.log").string();
        m_log = log;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setpgid(0, 0);
            // Out of the way first, so that neither lands on the other's number.
            const int in = ::fcntl(steps[0], F_DUPFD_CLOEXEC, 10), out = ::fcntl(reports[1], F_DUPFD_CLOEXEC, 10);
            if (in < 0 || out < 0 || ::dup2(in, 3) != 3 || ::dup2(out, 4) != 4) ::_exit(124);
            if (!asstudent::BecomeUser(who)) ::_exit(125);
            // Made as the student, in the student's home.
            const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (logFd >= 0) {
                ::dup2(logFd, 1);
                ::dup2(logFd, 2);
            }
            const std::string h = home.string();
            const std::string env[] = {
                "PATH=/usr/local/bin:/usr/bin:/bin",
                "HOME=" + h,
                "XDG_CONFIG_HOME=" + h + "/config",
                "XDG_CACHE_HOME=" + h + "/cache",
                "XDG_DATA_HOME=" + h + "/data",
                "XDG_RUNTIME_DIR=" + h,
                "TMPDIR=" + fs::temp_directory_path().string(),
                "GSETTINGS_BACKEND=memory",
                "NO_AT_BRIDGE=1",
                "LANG=C.UTF-8",
                // The peer ends as a student, whom the leak report's file
                // of suppressions may be closed to; leaks are not its test.
                "ASAN_OPTIONS=detect_leaks=0",
                "ZX_PEER_DIR=" + dir,
            };
            std::vector<char*> envp;
            for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            const char* argv[] = {"/bin/sh", program.xvfb.c_str(), program.peer.c_str(), nullptr};
            ::execve("/bin/sh", const_cast<char**>(argv), envp.data());
            ::_exit(126);
        }
        ::close(steps[0]);
        ::close(reports[1]);
        m_steps = steps[1];
        m_reports = reports[0];
    }
    ~Peer() {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGTERM);
            int status;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_steps >= 0) ::close(m_steps);
        if (m_reports >= 0) ::close(m_reports);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Carries out one step; the texts of the message boxes it met, in order.
    std::vector<std::string> Do(const std::string& step, const std::string& answers = "") {
        std::vector<std::string> boxes;
        const std::string line = step + (answers.empty() ? "" : "\t" + answers) + "\n";
        // After a step that did not finish, the peer is not waited for again.
        if (m_broken) return boxes;
        if (m_steps < 0 || ::write(m_steps, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            ADD_FAILURE() << "the peer takes no step: " << step << Log();
            m_broken = true;
            return boxes;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStepSeconds);
        for (;;) {
            const size_t eol = m_read.find('\n');
            if (eol != std::string::npos) {
                const std::string report = m_read.substr(0, eol);
                m_read.erase(0, eol + 1);
                if (report == "done") return boxes;
                if (report.rfind("box\t", 0) == 0) boxes.push_back(unescaped(report.substr(4)));
                continue;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            pollfd p{m_reports, POLLIN, 0};
            char buf[4096];
            ssize_t n = 0;
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 ||
                (n = ::read(m_reports, buf, sizeof buf)) <= 0) {
                ADD_FAILURE() << "the peer did not finish the step: " << step << Log();
                m_broken = true;
                return boxes;
            }
            m_read.append(buf, static_cast<size_t>(n));
        }
    }

    // The last step was a shutdown: the program ends, and says whether its
    // own checks held.
    void ExpectEnded() {
        if (m_broken) return;
        int status = 0;
        ASSERT_EQ(::waitpid(m_pid, &status, 0), m_pid);
        m_ended = true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the peer failed" << Log();
    }

    std::string Log() const {
        std::ifstream in(m_log);
        return "\n--- the peer's output ---\n" +
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    pid_t m_pid = -1;
    int m_steps = -1, m_reports = -1;
    bool m_ended = false;
    bool m_broken = false;
    std::string m_read, m_log;
};

using Boxes = std::vector<std::string>;

// Makes a file of `who`s with the course as its group.
void put(const fs::path& p, const std::string& text, mode_t mode, const Identity& who) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), mode);
    if (::lchown(p.c_str(), who.uid, asstudent::kCourseGid) != 0) std::perror(p.c_str());
}

struct stat statOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

class TwoStudentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZX_NEED_USER_SWITCH();
        // A peer that ended early fails the step that writes to it, not the test program.
        ::signal(SIGPIPE, SIG_IGN);
        home = scratch.dir / "homes";
        fs::create_directory(home);
        ::chmod(home.c_str(), 0755);
    }
    // The shared folder, the teacher's, with the course as its group.
    fs::path Course(mode_t mode) {
        const fs::path d = scratch.dir / "course";
        fs::create_directory(d);
        const bool teachers = (mode & 01777) != 01777;
        if (::chown(d.c_str(), teachers ? asstudent::Teacher().uid : 0, asstudent::kCourseGid) != 0)
            std::perror(d.c_str());
        ::chmod(d.c_str(), mode);
        return d;
    }
    std::unique_ptr<Peer> Start(const Identity& who, const fs::path& dir) {
        return std::make_unique<Peer>(who, dir.string(), home / std::to_string(who.uid));
    }
    static std::string Beside(const fs::path& notUsed, const std::string& copy) {
        return "'" + notUsed.string() +
               "' is not this page's backup copy and stays as it is. This page's backup copy is '" + copy +
               "' beside it.";
    }
    static std::string Changed(const fs::path& file) {
        return "'" + file.string() +
               "' has been changed by another program since it was opened or saved. Save over it?";
    }

    ScratchFolder scratch{"zxtwo"};
    fs::path home;
};

}  // namespace

// A student opens a group file and a classmate opens it too.  The student's
// copy at the backup name is not the classmate's page's, in a group folder
// as in a sticky one: that page's copy goes beside it under a name of its
// own, said once.  Each student's text is in a copy while its page is open,
// and the close removes only the page's own.
TEST_F(TwoStudentsTest, TheClassmateOpensTheGroupFileToo) {
    const struct {
        const char* name;
        mode_t folder;
    } folders[] = {
        {"a group folder (2770)", 02770},
        {"a sticky group folder (3770)", 03770},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.name);
        const fs::path d = Course(f.folder);
        const fs::path file = d / "group.stavro", copy = d / "group.stavro~~~", beside = d / "group.stavro~~~-1";
        put(file, "lda #1\n", 0660, asstudent::Teacher());
        std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
        std::unique_ptr<Peer> classmate = Start(asstudent::OtherStudent(), d);

        EXPECT_EQ(student->Do("open " + file.string()), Boxes{});
        EXPECT_EQ(statOf(copy).st_uid, asstudent::Student().uid);
        const ino_t studentsCopy = statOf(copy).st_ino;

        EXPECT_EQ(classmate->Do("open " + file.string()), Boxes{Beside(copy, "group.stavro~~~-1")});
        EXPECT_EQ(statOf(beside).st_uid, asstudent::OtherStudent().uid);
        EXPECT_EQ(Slurp(beside), "lda #1\n");
        EXPECT_EQ(statOf(copy).st_ino, studentsCopy) << "nothing of the student's is touched";
        EXPECT_EQ(classmate->Do("type nop"), Boxes{});
        EXPECT_EQ(classmate->Do("save"), Boxes{});
        EXPECT_EQ(Slurp(file), "lda #1\nnop\n");

        // The student saves over the classmate's save, as the question says.
        EXPECT_EQ(student->Do("type sta $80"), Boxes{});
        EXPECT_EQ(student->Do("save", "yes"), Boxes{Changed(file)});
        EXPECT_EQ(Slurp(beside), "lda #1\nnop\n") << "the classmate's text, while its page is open";
        EXPECT_EQ(Slurp(file), "lda #1\nsta $80\n");
        EXPECT_EQ(Slurp(copy), "lda #1\nsta $80\n");

        EXPECT_EQ(classmate->Do("close"), Boxes{});
        EXPECT_FALSE(fs::exists(beside)) << "the page's own copy goes with it";
        EXPECT_EQ(Slurp(copy), "lda #1\nsta $80\n");
        EXPECT_EQ(student->Do("close"), Boxes{});
        EXPECT_EQ(NamesIn(d), std::set<std::string>{"group.stavro"});
        for (auto* p : {&student, &classmate}) {
            (*p)->Do("shutdown");
            (*p)->ExpectEnded();
        }
        fs::remove_all(d);
    }
}

// In the sticky group folder, the classmate's save at the end of the
// session fails (the teacher has closed the file): the text stays in the
// page's own copy beside the student's, and the message names that copy.
TEST_F(TwoStudentsTest, AtAFailedShutdownTheClassmatesTextIsInItsOwnCopy) {
    const fs::path d = Course(03770);
    const fs::path file = d / "group.stavro", copy = d / "group.stavro~~~", beside = d / "group.stavro~~~-1";
    put(file, "lda #1\n", 0660, asstudent::Teacher());
    std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
    std::unique_ptr<Peer> classmate = Start(asstudent::OtherStudent(), d);
    EXPECT_EQ(student->Do("open " + file.string()), Boxes{});
    EXPECT_EQ(classmate->Do("open " + file.string()), Boxes{Beside(copy, "group.stavro~~~-1")});
    EXPECT_EQ(classmate->Do("type nop"), Boxes{});
    ::chmod(file.c_str(), 0640);
    // Yes to the question.  The teacher changed only the file's mode, which
    // is no change of its text to ask about.
    EXPECT_EQ(classmate->Do("shutdown", "yes"),
              (Boxes{"File is not saved, save before closing?",
                     "Cannot save '" + file.string() + "'.\nThe text is kept in '" + beside.string() + "'."}));
    classmate->ExpectEnded();
    EXPECT_EQ(Slurp(beside), "lda #1\nnop\n");
    EXPECT_EQ(Slurp(file), "lda #1\n");
    EXPECT_EQ(statOf(copy).st_uid, asstudent::Student().uid);
    EXPECT_EQ(Slurp(copy), "lda #1\n");
    student->Do("shutdown");
    student->ExpectEnded();
}

// A classmate's file at the backup name of the student's file is no copy of
// hers: it is not offered, and opening, saving and closing leave it exactly
// as it was, while the page's copy goes beside it.  In a sticky folder for
// all it may have been put there to hand her the classmate's text; in a
// group folder she could replace it, but it is still the classmate's.
TEST_F(TwoStudentsTest, AClassmatesFileAtTheBackupNameIsNotOffered) {
    const struct {
        const char* name;
        mode_t folder;
        Identity fileOwner;
        mode_t fileMode;
    } cases[] = {
        {"her own file, sticky folder for all (1777)", 01777, asstudent::Student(), 0600},
        {"the classmate's group file, group folder (2770)", 02770, asstudent::OtherStudent(), 0664},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = Course(c.folder);
        const fs::path file = d / "s3.stavro", copy = d / "s3.stavro~~~", beside = d / "s3.stavro~~~-1";
        put(file, "lda #1\n", c.fileMode, c.fileOwner);
        put(copy, "their text\n", 0644, asstudent::OtherStudent());
        const ino_t theirs = statOf(copy).st_ino;
        const auto expectTheirsStays = [&] {
            EXPECT_EQ(statOf(copy).st_ino, theirs);
            EXPECT_EQ(statOf(copy).st_uid, asstudent::OtherStudent().uid);
            EXPECT_EQ(Slurp(copy), "their text\n");
        };
        std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            // Yes, were anything asked.
            EXPECT_EQ(student->Do("open " + file.string(), "yes"), Boxes{Beside(copy, "s3.stavro~~~-1")});
            EXPECT_EQ(Slurp(beside), "lda #1\n");
            expectTheirsStays();
            EXPECT_EQ(student->Do("close"), Boxes{});
            EXPECT_EQ(NamesIn(d), (std::set<std::string>{"s3.stavro", "s3.stavro~~~"})) << "nothing kept aside";
        }
        student->Do("open " + file.string());
        EXPECT_EQ(student->Do("type nop"), Boxes{});
        EXPECT_EQ(student->Do("save"), Boxes{});
        EXPECT_EQ(Slurp(file), "lda #1\nnop\n");
        EXPECT_EQ(Slurp(beside), "lda #1\nnop\n");
        expectTheirsStays();
        EXPECT_EQ(student->Do("close"), Boxes{});
        EXPECT_EQ(NamesIn(d), (std::set<std::string>{"s3.stavro", "s3.stavro~~~"}));
        expectTheirsStays();
        student->Do("shutdown");
        student->ExpectEnded();
        fs::remove_all(d);
    }
}

// Behind the classmate's file, the student's own copy in the page's series
// (her last session's text, kept there when its save failed) is offered:
// Yes shows her text, which her save puts in her file.
TEST_F(TwoStudentsTest, HerOwnCopyBehindAClassmatesFileIsOffered) {
    const fs::path d = Course(01777);
    const fs::path file = d / "s3.stavro", copy = d / "s3.stavro~~~", hers = d / "s3.stavro~~~-1";
    put(file, "lda #1\n", 0600, asstudent::Student());
    put(copy, "their text\n", 0644, asstudent::OtherStudent());
    put(hers, "lda #1\nher text\n", 0600, asstudent::Student());
    std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
    const std::string question = "A backup copy of '" + file.string() +
                                 "' holds text that is not in the file. Open the backup copy's text instead?\n\n"
                                 "The file itself stays as it is until you save it.\n"
                                 "If you answer No, the backup copy is kept as 's3.stavro~~~1' beside the file.";
    EXPECT_EQ(student->Do("open " + file.string(), "yes"), Boxes{question});
    EXPECT_EQ(student->Do("save"), Boxes{});
    EXPECT_EQ(Slurp(file), "lda #1\nher text\n");
    EXPECT_EQ(student->Do("close"), Boxes{});
    EXPECT_EQ(NamesIn(d), (std::set<std::string>{"s3.stavro", "s3.stavro~~~"}));
    EXPECT_EQ(Slurp(copy), "their text\n");
    EXPECT_EQ(statOf(copy).st_uid, asstudent::OtherStudent().uid);
    student->Do("shutdown");
    student->ExpectEnded();
}

// A course folder the students may only read, with a file they may write:
// no backup copy can be written anywhere.  An open that changes nothing
// says nothing; the page says so once, when its text is first changed, and
// its saves, later edits and its close say nothing more.
TEST_F(TwoStudentsTest, WhereNoCopyCanBeWrittenThePageSaysSoOnceWhenItMatters) {
    const fs::path d = Course(02750);
    const fs::path file = d / "group.stavro";
    put(file, "lda #1\n", 0660, asstudent::Teacher());
    std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
    std::unique_ptr<Peer> classmate = Start(asstudent::OtherStudent(), d);
    const Boxes noCopy{"No backup copy of '" + file.string() + "' can be written."};
    EXPECT_EQ(student->Do("open " + file.string()), Boxes{});
    EXPECT_EQ(student->Do("close"), Boxes{});
    EXPECT_EQ(classmate->Do("open " + file.string()), Boxes{});
    EXPECT_EQ(student->Do("open " + file.string()), Boxes{});
    EXPECT_EQ(student->Do("type nop"), noCopy);
    EXPECT_EQ(student->Do("save"), Boxes{});
    EXPECT_EQ(student->Do("type sta $80"), Boxes{});
    EXPECT_EQ(student->Do("save"), Boxes{});
    EXPECT_EQ(Slurp(file), "lda #1\nnop\nsta $80\n");
    EXPECT_EQ(student->Do("close"), Boxes{});
    EXPECT_EQ(classmate->Do("close"), Boxes{});
    EXPECT_EQ(NamesIn(d), std::set<std::string>{"group.stavro"});
    for (auto* p : {&student, &classmate}) {
        (*p)->Do("shutdown");
        (*p)->ExpectEnded();
    }
}

// A classmate saves their shared file without changing it: the same bytes
// in a new file, with a new backup copy of theirs.  The student's next Save
// is no save over anybody's change: it asks nothing and keeps nothing aside.
TEST_F(TwoStudentsTest, AClassmatesUnchangedSaveIsNoChange) {
    for (const mode_t folder : {mode_t(02770), mode_t(03770)}) {
        SCOPED_TRACE(folder == 02770 ? "a group folder (2770)" : "a sticky group folder (3770)");
        const fs::path d = Course(folder);
        const fs::path file = d / "shared.stavro";
        put(file, "lda #1\n", 0660, asstudent::OtherStudent());
        std::unique_ptr<Peer> student = Start(asstudent::Student(), d);
        std::unique_ptr<Peer> classmate = Start(asstudent::OtherStudent(), d);
        EXPECT_EQ(student->Do("open " + file.string()), Boxes{});
        classmate->Do("open " + file.string());
        const ino_t before = statOf(file).st_ino;
        EXPECT_EQ(classmate->Do("save"), Boxes{});
        ASSERT_NE(statOf(file).st_ino, before) << "the classmate's save makes a new file";
        EXPECT_EQ(Slurp(file), "lda #1\n");

        EXPECT_EQ(student->Do("type nop"), Boxes{});
        // Yes, were anything asked.
        EXPECT_EQ(student->Do("save", "yes"), Boxes{});
        EXPECT_EQ(Slurp(file), "lda #1\nnop\n");
        EXPECT_EQ(Slurp(d / "shared.stavro~~~"), "lda #1\nnop\n");
        EXPECT_FALSE(fs::exists(d / "shared.stavro~~~1"));
        for (auto* p : {&student, &classmate}) {
            (*p)->Do("shutdown");
            (*p)->ExpectEnded();
        }
        fs::remove_all(d);
    }
}
