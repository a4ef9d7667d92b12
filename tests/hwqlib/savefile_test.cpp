#include "hwqlib/savefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "hwqlib/filecalls.h"
#include "tests/support/asstudent.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& p, const std::string& text, mode_t mode = 0644) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), mode);
}

mode_t modeOf(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A folder that an unprivileged user can reach, removed afterwards.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string t = (fs::temp_directory_path() / "zxsaveXXXXXX").string();
        dir = ::mkdtemp(&t[0]);
        ::chmod(dir.c_str(), 0755);
    }
    ~Scratch() {
        // Read-only folders left by a case must not stop the clean-up.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_directory() && !e.is_symlink()) ::chmod(e.path().c_str(), 0755);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The user that runs the suite, staying who it is: for the steps whose
// outcome does not depend on who saves.
asstudent::Identity Self() { return {::geteuid(), ::getegid(), {}}; }

// Runs `save` in a child process as `who`, with a file-size limit when one
// is given.  The outcome says whether the save reported success (and its
// errno), or which signal ended it.
struct SaveOutcome {
    bool exited = false;
    int signal = 0;
    bool saved = false;
    int error = -1;
};

SaveOutcome saveAs(const asstudent::Identity& who, const std::function<bool(int*)>& save, rlim_t sizeLimit) {
    const asstudent::Outcome o = asstudent::RunAs(who, [&](std::string* say) {
        if (sizeLimit != RLIM_INFINITY) {
            // The write fails with EFBIG instead of the signal ending us.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        }
        int e = 0;
        const bool ok = save(&e);
        *say = std::to_string(e);
        return ok ? 0 : 1;
    });
    SaveOutcome outcome;
    outcome.exited = o.exited && (o.status == 0 || o.status == 1);
    outcome.signal = o.signal;
    outcome.saved = o.ok();
    if (!o.said.empty()) outcome.error = std::stoi(o.said);
    return outcome;
}

const std::string kOld = "old contents\n";
const std::string kNew = "new contents\r\nsecond line\r\n";

// A scene in the scratch folder: the path handed to the save, the file that
// must end up holding the text (or keep kOld), and what must stay as it was.
struct Scene {
    fs::path target;         // what the save is given
    fs::path written;        // the regular file that receives or keeps the text
    bool oldExisted = true;  // `written` held kOld before
    std::string bigText;     // instead of kNew, when not empty
    rlim_t sizeLimit = RLIM_INFINITY;
    std::function<void()> after;  // extra checks
};

Scene scene(const fs::path& target, const fs::path& written, bool oldExisted = true) {
    Scene s;
    s.target = target;
    s.written = written;
    s.oldExisted = oldExisted;
    return s;
}

}  // namespace

TEST(SaveFile, EveryKindOfTarget) {
    ::umask(022);
    const struct {
        const char* name;
        asstudent::Identity (*who)();  // the user who saves
        bool saves;
        int error;  // errno expected on failure (0: any)
        std::function<Scene(const fs::path&)> make;
    } cases[] = {
        {"a new file", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "new.stavro", d / "new.stavro", false);
             s.after = [=] { EXPECT_EQ(modeOf(s.written) & 07777, 0644u); };
             return s;
         }},
        {"a private file keeps its mode", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "private.qcs", d / "private.qcs");
             put(s.written, kOld, 0600);
             s.after = [=] { EXPECT_EQ(modeOf(s.written) & 07777, 0600u); };
             return s;
         }},
        {"a chain of links into another folder", Self, true, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             Scene s = scene(d / "outer.tb", d / "real" / "drawing.tb");
             put(s.written, kOld, 0640);
             fs::create_symlink("real/drawing.tb", d / "inner.tb");
             fs::create_symlink(d / "inner.tb", s.target);
             s.after = [=] {
                 EXPECT_TRUE(fs::is_symlink(d / "outer.tb"));
                 EXPECT_TRUE(fs::is_symlink(d / "inner.tb"));
                 EXPECT_EQ(fs::read_symlink(d / "inner.tb"), "real/drawing.tb");
                 EXPECT_EQ(modeOf(d / "real" / "drawing.tb") & 07777, 0640u);
             };
             return s;
         }},
        {"a dangling link creates the file it names", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "dangling.vq1", d / "named.vq1", false);
             fs::create_symlink("named.vq1", s.target);
             s.after = [=] { EXPECT_TRUE(fs::is_symlink(d / "dangling.vq1")); };
             return s;
         }},
        {"a write-protected file, as a user who may not write it", asstudent::Student, false, EACCES,
         [](const fs::path& d) {
             // The folder is open to all, so only the check on the file
             // itself can refuse.
             fs::create_directory(d / "open");
             ::chmod((d / "open").c_str(), 0777);
             Scene s = scene(d / "open" / "locked.stavro", d / "open" / "locked.stavro");
             put(s.written, kOld, 0444);
             s.after = [=] { EXPECT_EQ(modeOf(s.written) & 07777, 0444u); };
             return s;
         }},
        {"a read-only folder", asstudent::Student, false, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "shut");
             Scene s = scene(d / "shut" / "prog.stavro", d / "shut" / "prog.stavro");
             put(s.written, kOld, 0666);
             ::chmod((d / "shut").c_str(), 0555);
             return s;
         }},
        {"a folder as the target", Self, false, EISDIR,
         [](const fs::path& d) {
             fs::create_directory(d / "folder.qcs");
             Scene s = scene(d / "folder.qcs", fs::path(), false);
             s.after = [=] {
                 EXPECT_TRUE(fs::is_directory(d / "folder.qcs"));
                 EXPECT_TRUE(fs::is_empty(d / "folder.qcs"));
             };
             return s;
         }},
        {"a device node", Self, false, ENODEV,
         [](const fs::path& d) {
             // A copy of /dev/full where we may make one, else a link to it.
             const fs::path node = d / "full.tb";
             if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) fs::create_symlink("/dev/full", node);
             Scene s = scene(node, fs::path(), false);
             s.after = [=] {
                 struct stat st;
                 ASSERT_EQ(::stat(node.c_str(), &st), 0);
                 EXPECT_TRUE(S_ISCHR(st.st_mode));
             };
             return s;
         }},
        {"a FIFO", Self, false, ENODEV,
         [](const fs::path& d) {
             ::mkfifo((d / "pipe.qcs").c_str(), 0644);
             Scene s = scene(d / "pipe.qcs", fs::path(), false);
             s.after = [=] { EXPECT_TRUE(S_ISFIFO(modeOf(d / "pipe.qcs"))); };
             return s;
         }},
        {"a full file system", Self, false, 0,
         [](const fs::path& d) {
             // A small tmpfs where we may mount one, else a file-size limit.
             fs::create_directory(d / "small");
             Scene s = scene(d / "small" / "prog.stavro", d / "small" / "prog.stavro");
             s.bigText = std::string(256 * 1024, 'x');
             if (::mount("zxsave", (d / "small").c_str(), "tmpfs", 0, "size=64k") == 0) {
                 s.after = [=] { ::umount((d / "small").c_str()); };
             } else {
                 s.sizeLimit = 64 * 1024;
             }
             put(s.written, kOld);
             return s;
         }},
        {"files named like temporaries nearby stay untouched", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             const char* lookalikes[] = {".zxsave-aaaaaaaa", ".zxtmp-AAAAAA",   "prog.stavro.~save",
                                         "prog.stavro~",     "prog.stavro.tmp", "prog.stavro~~~"};
             for (const char* n : lookalikes) put(d / n, std::string("keep ") + n);
             s.after = [=] {
                 for (const char* n : lookalikes) EXPECT_EQ(slurp(d / n), std::string("keep ") + n) << n;
             };
             return s;
         }},
        {"a name of 250 bytes", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / (std::string(246, 'n') + ".qcs"), d / (std::string(246, 'n') + ".qcs"));
             put(s.written, kOld);
             return s;
         }},
        {"a name of 255 bytes", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / (std::string(252, 'n') + ".tb"), d / (std::string(252, 'n') + ".tb"), false);
             return s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        Scene scene = c.make(scratch.dir);
        if (scene.oldExisted && !fs::exists(scene.written)) put(scene.written, kOld);
        const std::string text = scene.bigText.empty() ? kNew : scene.bigText;
        const auto before = namesIn(scene.written.empty() ? scratch.dir : scene.written.parent_path());
        const SaveOutcome outcome =
            saveAs(c.who(), [&](int* e) { return ReplaceFileContents(scene.target.string(), text, e); },
                   scene.sizeLimit);
        EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
        EXPECT_EQ(outcome.saved, c.saves);
        if (!c.saves && c.error) {
            EXPECT_EQ(outcome.error, c.error);
        }
        if (!scene.written.empty()) {
            if (c.saves)
                EXPECT_EQ(slurp(scene.written), text);
            else if (scene.oldExisted)
                EXPECT_EQ(slurp(scene.written), kOld);
            else
                EXPECT_FALSE(fs::exists(scene.written));
        }
        // Nothing but the saved file itself may appear: no temporary is left.
        auto expected = before;
        if (c.saves) expected.insert(scene.written.filename().string());
        EXPECT_EQ(namesIn(scene.written.empty() ? scratch.dir : scene.written.parent_path()), expected);
        if (scene.after) scene.after();
    }
}

namespace {

// Swaps the save's system calls for the length of a test.
struct CallsSwap {
    SaveFileCalls saved = saveFileCalls();
    ~CallsSwap() { saveFileCalls() = saved; }
};

int writeCount = 0;
int renameCount = 0;

}  // namespace

TEST(SaveFile, WriteResultsThatAreNotProgress) {
    Scratch scratch;
    const fs::path file = scratch.dir / "prog.stavro";
    CallsSwap swap;
    put(file, kOld);

    // A write of nothing fails the save instead of looping for ever.
    saveFileCalls().write = [](int, const void*, size_t) -> ssize_t { return 0; };
    EXPECT_FALSE(ReplaceFileContents(file.string(), kNew));
    EXPECT_EQ(slurp(file), kOld);
    EXPECT_EQ(namesIn(scratch.dir), std::set<std::string>{"prog.stavro"});

    // An interrupted write, and a short one, are resumed.
    writeCount = 0;
    saveFileCalls().write = [](int fd, const void* p, size_t n) -> ssize_t {
        if (writeCount++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, p, n > 3 ? 3 : n);
    };
    EXPECT_TRUE(ReplaceFileContents(file.string(), kNew));
    EXPECT_EQ(slurp(file), kNew);
}

TEST(SaveFile, FileSystemsThatRefuseModes) {
    ::umask(022);
    CallsSwap swap;
    // Such a file system gives every new file the same mode; the save may go
    // on only where that opens the file to nobody new.
    saveFileCalls().fchmod = [](int, mode_t) {
        errno = EPERM;
        return -1;
    };
    const struct {
        mode_t oldMode;
        bool saves;
    } cases[] = {{0644, true}, {0664, true}, {0600, false}, {0640, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldMode);
        Scratch scratch;
        const fs::path file = scratch.dir / "prog.stavro";
        put(file, kOld, c.oldMode);
        int error = 0;
        EXPECT_EQ(ReplaceFileContents(file.string(), kNew, &error), c.saves);
        EXPECT_EQ(slurp(file), c.saves ? kNew : kOld);
        if (!c.saves) {
            EXPECT_EQ(error, EPERM);
        }
        EXPECT_EQ(namesIn(scratch.dir), std::set<std::string>{"prog.stavro"});
    }
}

TEST(SaveFile, ANewFileTakesTheModeItIsGiven) {
    ::umask(022);
    Scratch scratch;
    const fs::path copy = scratch.dir / "prog.stavro~~~";
    EXPECT_TRUE(ReplaceFileContents(copy.string(), kNew, nullptr, 0600));
    EXPECT_EQ(modeOf(copy) & 07777, 0600u);
    // An existing file keeps its own.
    ::chmod(copy.c_str(), 0640);
    EXPECT_TRUE(ReplaceFileContents(copy.string(), kOld, nullptr, 0600));
    EXPECT_EQ(modeOf(copy) & 07777, 0640u);
}

TEST(SaveFile, PairIsWrittenBothOrNeither) {
    CallsSwap swap;
    const struct {
        const char* name;
        bool oldFirst;     // the first file existed
        bool secondFails;  // the second rename fails after the first
        bool secondIsFolder;
        bool restoreFails = false;  // and so does putting the first one back
    } cases[] = {
        {"both replaced", true, false, false},
        {"both new", false, false, false},
        {"second refused before anything is written", true, false, true},
        {"second step fails: the old first file comes back", true, true, false},
        {"second step fails: a new first file is removed", false, true, false},
        {"nothing can be renamed back: the old first file is kept beside", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path first = scratch.dir / "cu.c", second = scratch.dir / "cu.h";
        if (c.oldFirst) put(first, "old c", 0600);
        if (c.secondIsFolder)
            fs::create_directory(second);
        else
            put(second, "old h");
        const auto before = namesIn(scratch.dir);
        renameCount = 0;
        saveFileCalls().rename = swap.saved.rename;
        if (c.restoreFails)
            saveFileCalls().rename = [](const char* from, const char* to) {
                if (++renameCount >= 2) {
                    errno = EIO;
                    return -1;
                }
                return ::rename(from, to);
            };
        else if (c.secondFails)
            saveFileCalls().rename = [](const char* from, const char* to) {
                if (++renameCount == 2) {
                    errno = EIO;
                    return -1;
                }
                return ::rename(from, to);
            };
        const bool saved = ReplaceFilePair(first.string(), "new c", second.string(), "new h");
        const bool expectSaved = !c.secondFails && !c.secondIsFolder;
        EXPECT_EQ(saved, expectSaved);
        if (expectSaved) {
            EXPECT_EQ(slurp(first), "new c");
            EXPECT_EQ(slurp(second), "new h");
            if (c.oldFirst) {
                EXPECT_EQ(modeOf(first) & 07777, 0600u);
            }
        } else if (c.restoreFails) {
            // The old contents survive under the one new name in the folder.
            EXPECT_EQ(slurp(second), "old h");
            std::vector<std::string> added;
            for (const auto& n : namesIn(scratch.dir))
                if (!before.count(n)) added.push_back(n);
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(slurp(scratch.dir / added[0]), "old c");
            continue;
        } else {
            if (c.oldFirst) {
                EXPECT_EQ(slurp(first), "old c");
                EXPECT_EQ(modeOf(first) & 07777, 0600u);
            } else {
                EXPECT_FALSE(fs::exists(first));
            }
            if (!c.secondIsFolder) {
                EXPECT_EQ(slurp(second), "old h");
            }
        }
        auto expected = before;
        if (expectSaved) expected.insert({"cu.c", "cu.h"});
        EXPECT_EQ(namesIn(scratch.dir), expected);
    }
}
