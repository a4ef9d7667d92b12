// CreateFreshFile: what stands at the name is replaced or refused, never
// written through, and nothing is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hwqlib/file/filecalls.h"
#include "hwqlib/file/savefile.h"
#include "tests/support/asstudent.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A source anyone may read and write: the umask alone decides.
const FileAccess kOpenSource = AccessOfMode(0666);

TEST(FreshFile, ReplacesAFileOrALinkAndRefusesAnythingElse) {
    const struct {
        const char* name;
        std::function<void(const fs::path& d)> make;  // what stands at d/out
        int error;                                    // 0: a fresh file is made
        std::function<void(const fs::path& d)> after;
    } cases[] = {
        {"nothing", [](const fs::path&) {}, 0, nullptr},
        {"an old file with a second name",
         [](const fs::path& d) {
             put(d / "out", "old\n");
             fs::create_hard_link(d / "out", d / "other");
         },
         0, [](const fs::path& d) { EXPECT_EQ(Slurp(d / "other"), "old\n"); }},
        {"a link to a file",
         [](const fs::path& d) {
             put(d / "target", "keep\n");
             fs::create_symlink(d / "target", d / "out");
         },
         0, [](const fs::path& d) { EXPECT_EQ(Slurp(d / "target"), "keep\n"); }},
        {"a link to nothing yet", [](const fs::path& d) { fs::create_symlink(d / "made", d / "out"); }, 0,
         [](const fs::path& d) { EXPECT_FALSE(fs::exists(fs::symlink_status(d / "made"))); }},
        {"a link to a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             fs::create_symlink(d / "sub", d / "out");
         },
         0, [](const fs::path& d) { EXPECT_TRUE(fs::is_empty(d / "sub")); }},
        {"a link to a character device", [](const fs::path& d) { fs::create_symlink("/dev/null", d / "out"); }, 0,
         nullptr},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "out"); }, EISDIR, nullptr},
        {"a FIFO", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "out").c_str(), 0644), 0); }, ENODEV, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("zxfresh");
        const fs::path d = scratch.dir;
        c.make(d);
        const std::set<std::string> before = NamesIn(d);
        struct stat old {};
        ::lstat((d / "out").c_str(), &old);
        int error = 0;
        const FreshFile out = CreateFreshFile((d / "out").string(), kOpenSource, &error);
        const int fd = out.fd;
        struct stat st {};
        ::lstat((d / "out").c_str(), &st);
        if (c.error == 0) {
            ASSERT_GE(fd, 0) << std::strerror(error);
            EXPECT_EQ(::write(fd, "new\n", 4), 4);
            ::close(fd);
            if (fs::is_symlink(d / "out")) {
                EXPECT_EQ(fs::read_symlink(d / "out"), "/dev/null");  // written to the device
                EXPECT_EQ(out.way, FreshFile::Device);
            } else {
                EXPECT_EQ(out.way, FreshFile::Made);
                EXPECT_TRUE(S_ISREG(st.st_mode));
                EXPECT_EQ(Slurp(d / "out"), "new\n");
            }
            std::set<std::string> expected = before;
            expected.insert("out");
            EXPECT_EQ(NamesIn(d), expected);  // no temporary left
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(st.st_ino, old.st_ino);
            EXPECT_EQ(NamesIn(d), before);
        }
        if (c.after) c.after(d);
    }
}

// A rename the folder refuses (a sticky folder keeping another user's name)
// leaves the name as it was and takes the temporary back.
TEST(FreshFile, ARefusedRenameLeavesNothingBehind) {
    ScratchFolder scratch("zxfresh");
    const fs::path d = scratch.dir;
    put(d / "target", "keep\n");
    fs::create_symlink(d / "target", d / "out");
    const auto realRename = saveFileCalls().rename;
    saveFileCalls().rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    int error = 0;
    const int fd = CreateFreshFile((d / "out").string(), kOpenSource, &error).fd;
    saveFileCalls().rename = realRename;
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, EPERM);
    EXPECT_TRUE(fs::is_symlink(d / "out"));
    EXPECT_EQ(Slurp(d / "target"), "keep\n");
    EXPECT_EQ(NamesIn(d), (std::set<std::string>{"out", "target"}));
}

// Where the folder keeps the name, a plain file of the caller's that stands
// there is written in place, as outputs always were; a file with a second
// name is not (writing it would change the other name's file too).
TEST(FreshFile, ARefusedRenameWritesAPlainFileInPlace) {
    const auto realRename = saveFileCalls().rename;
    saveFileCalls().rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    for (const bool secondName : {false, true}) {
        SCOPED_TRACE(secondName ? "a file with a second name" : "a file of one name");
        ScratchFolder scratch("zxfresh");
        const fs::path d = scratch.dir;
        put(d / "out", "an older and longer output\n");
        if (secondName) fs::create_hard_link(d / "out", d / "other");
        int error = 0;
        const FreshFile out = CreateFreshFile((d / "out").string(), kOpenSource, &error);
        const int fd = out.fd;
        if (secondName) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, EPERM);
            EXPECT_EQ(Slurp(d / "other"), "an older and longer output\n");
        } else {
            ASSERT_GE(fd, 0) << std::strerror(error);
            EXPECT_EQ(out.way, FreshFile::InPlace);
            EXPECT_EQ(::write(fd, "new\n", 4), 4);
            ::close(fd);
            EXPECT_EQ(Slurp(d / "out"), "new\n");
        }
        EXPECT_EQ(NamesIn(d), secondName ? (std::set<std::string>{"out", "other"}) : (std::set<std::string>{"out"}));
    }
    saveFileCalls().rename = realRename;
}

// A folder the student may not write (no temporary can be made beside the
// name) keeps whatever stands there: the student's own file is written in
// place, another user's file, however writable, is refused and left as it
// was.
TEST(FreshFile, OnlyTheCallersOwnFileIsWrittenInPlace) {
    ZX_NEED_USER_SWITCH();
    const struct {
        const char* name;
        asstudent::Identity owner;
        bool written;
    } cases[] = {
        {"the student's own file", asstudent::Student(), true},
        {"a classmate's file anyone may write", asstudent::OtherStudent(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("zxfresh");
        const fs::path out = scratch.dir / "out";
        put(out, "somebody's text\n");
        ::chown(out.c_str(), c.owner.uid, c.owner.gid);
        ::chmod(out.c_str(), 0666);
        const asstudent::Outcome o = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
            int error = 0;
            const int fd = CreateFreshFile(out.string(), kOpenSource, &error).fd;
            *say = std::to_string(error);
            if (fd < 0) return 1;
            const bool wrote = ::write(fd, "new\n", 4) == 4;
            ::close(fd);
            return wrote ? 0 : 2;
        });
        struct stat st {};
        ::lstat(out.c_str(), &st);
        EXPECT_EQ(st.st_uid, c.owner.uid);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        if (c.written) {
            EXPECT_TRUE(o.ok()) << "errno " << o.said;
            EXPECT_EQ(Slurp(out), "new\n");
        } else {
            EXPECT_EQ(o.status, 1);
            EXPECT_NE(o.said, "0");
            EXPECT_EQ(Slurp(out), "somebody's text\n");
        }
        EXPECT_EQ(NamesIn(scratch.dir), (std::set<std::string>{"out"}));
    }
}

// A new file is its owner's alone from the very call that creates it, and
// has its access before it takes the name: no moment in which it grants
// more than the source, and the umask still takes its share.
mode_t openedWith = 0;
int recordingOpen(const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0) openedWith = mode;
    return ::open(path, flags, mode);
}

TEST(FreshFile, ANewFileGetsItsSourcesAccessBeforeItsName) {
    const struct {
        mode_t source, umask, made;
    } cases[] = {
        {0600, 022, 0600}, {0640, 022, 0640}, {0666, 077, 0600}, {0660, 0, 0660}, {0755, 0, 0644},
    };
    const auto realOpen = saveFileCalls().open;
    saveFileCalls().open = recordingOpen;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " under umask " + std::to_string(c.umask));
        ScratchFolder scratch("zxfresh");
        const mode_t was = ::umask(c.umask);
        openedWith = 0;
        int error = 0;
        const FreshFile out = CreateFreshFile((scratch.dir / "out").string(), AccessOfMode(c.source), &error);
        ::umask(was);
        ASSERT_GE(out.fd, 0) << std::strerror(error);
        EXPECT_EQ(out.way, FreshFile::Made);
        ::close(out.fd);
        EXPECT_EQ(openedWith, 0600u);
        struct stat st {};
        ::lstat((scratch.dir / "out").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, c.made);
    }
    saveFileCalls().open = realOpen;
}

}  // namespace
