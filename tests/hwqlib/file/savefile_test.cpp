#include "hwqlib/file/savefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "hwqlib/file/filecalls.h"
#include "tests/support/asstudent.h"
#include "tests/support/rawacl.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& text, mode_t mode = 0644) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), mode);
}

mode_t modeOf(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

struct Scratch : ScratchFolder {
    Scratch() : ScratchFolder("zxsave") {}
};

// The user that runs the suite, staying who it is: for the steps whose
// outcome does not depend on who saves.
asstudent::Identity Self() { return {::geteuid(), ::getegid(), {}}; }

const char* const kTwoUsers = "needs two distinct users: run as root to let the test take them on";

std::string needTwoUsers() { return asstudent::CanSwitchUsers() ? std::string() : kTwoUsers; }

// Gives `p` to the numbers given (only where we may: as root).
void own(const fs::path& p, uid_t uid, gid_t gid) {
    if (asstudent::CanSwitchUsers() && ::lchown(p.c_str(), uid, gid) != 0) std::perror(p.c_str());
}

struct stat statOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st;
}

// What `who` reads of a file: its text, or "errno N" when refused.
std::string readAs(const asstudent::Identity& who, const fs::path& p) {
    const asstudent::Outcome o = asstudent::RunAs(who, [&](std::string* say) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *say = "errno " + std::to_string(errno);
            return 1;
        }
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) say->append(buf, static_cast<size_t>(n));
        ::close(fd);
        return 0;
    });
    return o.said;
}

// The modes the files a save creates have at the very moment they exist,
// seen through the save's own open (in the saving child only).
std::string created;

int recordingOpen(const char* path, int flags, mode_t mode) {
    const int fd = ::open(path, flags, mode);
    struct stat st;
    if (fd >= 0 && (flags & O_CREAT) != 0 && ::fstat(fd, &st) == 0) created += " " + std::to_string(st.st_mode & 07777);
    return fd;
}

// Another part of the program lowers the file-size limit after the save
// looked at it, so that the write crosses it.
ssize_t lowerLimitThenWrite(int fd, const void* data, size_t size) {
    const rlimit limit{4, 4};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return ::write(fd, data, size);
}

// A disk that fails on the second write of a save, after the first one
// changed three bytes; it works again for what comes after.
int writeCalls = 0;

ssize_t failSecondWrite(int fd, const void* data, size_t size) {
    ++writeCalls;
    if (writeCalls == 2) {
        errno = EIO;
        return -1;
    }
    return ::write(fd, data, writeCalls == 1 && size > 3 ? 3 : size);
}

// A file system or a security module that will not let the new file take
// an attribute.
int refuseAttribute(int, const char*, const void*, size_t, int) {
    errno = EPERM;
    return -1;
}

struct SaveOutcome {
    bool exited = false;  // not ended by a signal
    int signal = 0;
    bool saved = false;
    int error = -1;
    std::vector<mode_t> created;  // the modes the files it made were created with
};

// Runs `save` in a child process as `who`, with a file-size limit when one
// is given (and no help against the signal: the save must keep it away),
// after `inChild` set up what it wants there.
SaveOutcome saveAs(const asstudent::Identity& who, const std::function<bool(int*)>& save, rlim_t sizeLimit,
                   const std::function<void()>& inChild) {
    const asstudent::Outcome o = asstudent::RunAs(who, [&](std::string* say) {
        if (sizeLimit != RLIM_INFINITY) {
            const rlimit limit{sizeLimit, sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        }
        saveFileCalls().open = recordingOpen;
        if (inChild) inChild();
        int e = 0;
        const bool ok = save(&e);
        *say = std::to_string(e) + created;
        return ok ? 0 : 1;
    });
    SaveOutcome outcome;
    outcome.exited = o.exited && (o.status == 0 || o.status == 1);
    outcome.signal = o.signal;
    outcome.saved = o.ok();
    std::istringstream said(o.said);
    said >> outcome.error;
    for (unsigned mode; said >> mode;) outcome.created.push_back(mode);
    return outcome;
}

const std::string kOld = "old contents\n";
const std::string kNew = "new contents\r\nsecond line\r\n";

// How the saved file must come to hold its text.
enum class Way {
    Any,
    InPlace,  // the same inode: every other name, owner and reader sees the new text
    Renamed,  // a new file that carries everything the old one had
};

// A scene in the scratch folder: the path handed to the save, the file that
// must end up holding the text (or keep kOld), and what must stay as it was.
struct Scene {
    fs::path target;         // what the save is given
    fs::path written;        // the regular file that receives or keeps the text
    bool oldExisted = true;  // `written` held kOld before
    std::string bigText;     // instead of kNew, when not empty
    rlim_t sizeLimit = RLIM_INFINITY;
    fs::path second;  // when set, the pair (target, second) is saved
    Way way = Way::Any;
    bool touched = false;           // a failure that comes only once the old file changed
    std::function<void()> inChild;  // in the saving process, before the save
    std::function<void()> after;    // extra checks
    std::function<void()> cleanup;  // always, before the scratch folder goes
    std::string skip;               // why the scene cannot be set up here
};

Scene scene(const fs::path& target, const fs::path& written, bool oldExisted = true) {
    Scene s;
    s.target = target;
    s.written = written;
    s.oldExisted = oldExisted;
    return s;
}

// The student's own file, with the old text and `mode`, in a folder of the
// student's: nothing but the file's own attributes can stand in the way.
Scene studentsOwnFile(const fs::path& d, const char* name, mode_t mode = 0644) {
    fs::create_directory(d / "mine");
    own(d / "mine", asstudent::Student().uid, asstudent::Student().gid);
    Scene s = scene(d / "mine" / name, d / "mine" / name);
    put(s.written, kOld, mode);
    own(s.written, asstudent::Student().uid, asstudent::Student().gid);
    return s;
}

struct Cleanup {
    std::function<void()> run;
    ~Cleanup() {
        if (run) run();
    }
};

}  // namespace

TEST(SaveFile, EveryKindOfTarget) {
    ::umask(022);
    using asstudent::kCourseGid;
    using asstudent::OtherStudent;
    using asstudent::Student;
    using asstudent::Teacher;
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
        {"the temporary of a private file is open to nobody else", Student, true, 0,
         [](const fs::path& d) {
             // Renamed, so a temporary exists; the creation modes recorded
             // in the child show it was never open to the group or others.
             Scene s = studentsOwnFile(d, "secret.stavro", 0600);
             s.way = Way::Renamed;
             return s;
         }},
        {"the set-id bits of the owner's own file", Student, true, 0,
         [](const fs::path& d) {
             // A write clears them: they must be given after the text.
             Scene s = studentsOwnFile(d, "tool.stavro");
             ::chmod(s.written.c_str(), 06755);
             s.way = Way::Renamed;
             return s;
         }},
        {"the set-id bits of the owner's own file, written in place", Student, true, 0,
         [](const fs::path& d) {
             Scene s = studentsOwnFile(d, "tool.stavro");
             ::chmod(s.written.c_str(), 06755);
             fs::create_hard_link(s.written, d / "mine" / "also.stavro");
             s.way = Way::InPlace;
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
        {"a file with two hard links", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             fs::create_hard_link(s.written, d / "copy.stavro");
             s.way = Way::InPlace;
             s.after = [=] {
                 EXPECT_EQ(Slurp(d / "copy.stavro"), kNew);
                 EXPECT_EQ(statOf(s.written).st_nlink, 2u);
             };
             return s;
         }},
        {"a teacher's file in the course group, saved by a student of the course", Student, true, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "course");
             Scene s = scene(d / "course" / "lab.stavro", d / "course" / "lab.stavro");
             s.skip = needTwoUsers();
             put(s.written, kOld, 0660);
             own(s.written, Teacher().uid, kCourseGid);
             own(d / "course", Teacher().uid, kCourseGid);
             ::chmod((d / "course").c_str(), 0770);
             s.way = Way::InPlace;  // the student cannot give a new file to the teacher
             s.after = [=] {
                 EXPECT_EQ(statOf(s.written).st_uid, Teacher().uid);
                 EXPECT_EQ(statOf(s.written).st_gid, kCourseGid);
                 EXPECT_EQ(readAs(Teacher(), s.written), kNew);
             };
             return s;
         }},
        {"an ACL with a deny entry, and user attributes", Student, true, 0,
         [](const fs::path& d) {
             Scene s = studentsOwnFile(d, "lab.qcs", 0640);
             // Owner rw, the other student nothing, the owning group r, the
             // course rw: the mode's group bits show the mask, rw.
             const std::string acl = RawAcl({{0x01, 6, kNoId},
                                             {0x02, 0, OtherStudent().uid},
                                             {0x04, 4, kNoId},
                                             {0x08, 6, kCourseGid},
                                             {0x10, 6, kNoId},
                                             {0x20, 0, kNoId}});
             const std::string note("graded\0by hand", 14);
             if (::setxattr(s.written.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
                 ::setxattr(s.written.c_str(), "user.zx.course", "tavro-1", 7, 0) != 0 ||
                 ::setxattr(s.written.c_str(), "user.zx.note", note.data(), note.size(), 0) != 0) {
                 s.skip = std::string("this file system keeps no ACL or user attributes: ") + std::strerror(errno);
                 return s;
             }
             const std::string aclBefore = AttributeOf(s.written, "system.posix_acl_access");
             s.way = Way::Renamed;  // everything can be carried
             s.after = [=] {
                 EXPECT_EQ(AttributeOf(s.written, "system.posix_acl_access"), aclBefore);
                 EXPECT_EQ(AttributeOf(s.written, "user.zx.course"), "tavro-1");
                 EXPECT_EQ(AttributeOf(s.written, "user.zx.note"), note);
                 EXPECT_EQ(modeOf(s.written) & 07777, 0660u);
                 if (asstudent::CanSwitchUsers()) {
                     EXPECT_EQ(readAs(OtherStudent(), s.written), "errno " + std::to_string(EACCES));
                     EXPECT_EQ(readAs(Teacher(), s.written), kNew);
                 }
             };
             return s;
         }},
        {"a folder whose default ACL lets in someone the file does not", Student, true, 0,
         [](const fs::path& d) {
             Scene s = studentsOwnFile(d, "lab.qcs", 0640);
             // Set after the file was made, so that only the temporary
             // inherits it.
             const std::string acl = RawAcl({{0x01, 7, kNoId},
                                             {0x02, 7, OtherStudent().uid},
                                             {0x04, 5, kNoId},
                                             {0x10, 7, kNoId},
                                             {0x20, 0, kNoId}});
             if (::setxattr((d / "mine").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
                 s.skip = std::string("this file system keeps no ACL: ") + std::strerror(errno);
                 return s;
             }
             s.way = Way::Renamed;
             s.after = [=] {
                 EXPECT_EQ(AttributeOf(s.written, "system.posix_acl_access"),
                           "(none: errno " + std::to_string(ENODATA) + ")");
                 if (asstudent::CanSwitchUsers()) {
                     EXPECT_EQ(readAs(OtherStudent(), s.written), "errno " + std::to_string(EACCES));
                 }
             };
             return s;
         }},
        {"an attribute the new file cannot take keeps the file in place", Self, true, 0,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             if (::setxattr(s.written.c_str(), "user.zx.course", "tavro-1", 7, 0) != 0) {
                 s.skip = std::string("this file system keeps no user attributes: ") + std::strerror(errno);
                 return s;
             }
             s.inChild = [] { saveFileCalls().fsetxattr = refuseAttribute; };
             s.way = Way::InPlace;
             s.after = [=] { EXPECT_EQ(AttributeOf(s.written, "user.zx.course"), "tavro-1"); };
             return s;
         }},
        {"a write-protected file, as a user who may not write it", Student, false, EACCES,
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
        {"a writable file in a folder the user may not write", Student, true, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "shut");
             Scene s = scene(d / "shut" / "prog.stavro", d / "shut" / "prog.stavro");
             put(s.written, kOld, 0644);
             own(s.written, Student().uid, Student().gid);
             ::chmod((d / "shut").c_str(), 0555);
             s.way = Way::InPlace;
             return s;
         }},
        {"a writable file of another user in a sticky folder of a third", Student, true, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "drop");
             Scene s = scene(d / "drop" / "lab.stavro", d / "drop" / "lab.stavro");
             s.skip = needTwoUsers();
             put(s.written, kOld, 0666);
             own(s.written, OtherStudent().uid, OtherStudent().gid);
             own(d / "drop", Teacher().uid, Teacher().gid);
             ::chmod((d / "drop").c_str(), 01777);
             s.way = Way::InPlace;
             return s;
         }},
        {"a file that is a mount point", Self, true, 0,
         [](const fs::path& d) {
             fs::create_directory(d / "elsewhere");
             Scene s = scene(d / "bound.qcs", d / "bound.qcs");
             put(d / "bound.qcs", "under the mount\n");
             put(d / "elsewhere" / "real.qcs", kOld);
             if (::mount((d / "elsewhere" / "real.qcs").c_str(), (d / "bound.qcs").c_str(), nullptr, MS_BIND,
                         nullptr) != 0) {
                 s.skip = std::string("cannot bind a file here: ") + std::strerror(errno);
                 return s;
             }
             s.cleanup = [=] { ::umount2((d / "bound.qcs").c_str(), MNT_DETACH); };
             s.way = Way::InPlace;
             s.after = [=] {
                 EXPECT_EQ(Slurp(d / "elsewhere" / "real.qcs"), kNew);
                 ASSERT_EQ(::umount((d / "bound.qcs").c_str()), 0);
                 EXPECT_EQ(Slurp(d / "bound.qcs"), "under the mount\n");
             };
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
                 s.cleanup = [=] { ::umount2((d / "small").c_str(), MNT_DETACH); };
             } else {
                 s.sizeLimit = 64 * 1024;
             }
             put(s.written, kOld);
             return s;
         }},
        {"a full file system, and a file written in place", Self, false, ENOSPC,
         [](const fs::path& d) {
             fs::create_directory(d / "small");
             Scene s = scene(d / "small" / "prog.stavro", d / "small" / "prog.stavro");
             if (::mount("zxsave", (d / "small").c_str(), "tmpfs", 0, "size=64k") != 0) {
                 s.skip = std::string("cannot mount a small file system here: ") + std::strerror(errno);
                 return s;
             }
             s.cleanup = [=] { ::umount2((d / "small").c_str(), MNT_DETACH); };
             put(s.written, kOld);
             fs::create_hard_link(s.written, d / "small" / "copy.stavro");
             s.bigText = std::string(256 * 1024, 'x');
             s.way = Way::InPlace;
             s.after = [=] { EXPECT_EQ(Slurp(d / "small" / "copy.stavro"), kOld); };
             return s;
         }},
        {"a file-size limit below the new text", Self, false, EFBIG,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             s.bigText = std::string(256 * 1024, 'x');
             s.sizeLimit = 64 * 1024;
             return s;
         }},
        {"a file-size limit below the new text, and a file written in place", Self, false, EFBIG,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             fs::create_hard_link(s.written, d / "copy.stavro");
             s.bigText = std::string(256 * 1024, 'x');
             s.sizeLimit = 64 * 1024;
             s.way = Way::InPlace;
             return s;
         }},
        {"a file-size limit that falls while the text is written", Self, false, EFBIG,
         [](const fs::path& d) {
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             s.inChild = [] { saveFileCalls().write = lowerLimitThenWrite; };
             return s;
         }},
        {"a write that fails half way through a file written in place", Self, false, EIO,
         [](const fs::path& d) {
             // The failure cannot be foreseen: the old text is put back.
             Scene s = scene(d / "prog.stavro", d / "prog.stavro");
             put(s.written, kOld);
             fs::create_hard_link(s.written, d / "copy.stavro");
             s.inChild = [] { saveFileCalls().write = failSecondWrite; };
             s.way = Way::InPlace;
             s.touched = true;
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
                 for (const char* n : lookalikes) EXPECT_EQ(Slurp(d / n), std::string("keep ") + n) << n;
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
        {"a pair whose second name is a link to the first", Self, false, EINVAL,
         [](const fs::path& d) {
             Scene s = scene(d / "cu.c", d / "cu.c");
             put(s.written, kOld);
             s.second = d / "cu.h";
             // Spelt otherwise than the first name.
             fs::create_symlink(d / "." / "cu.c", s.second);
             s.after = [=] { EXPECT_TRUE(fs::is_symlink(d / "cu.h")); };
             return s;
         }},
        {"a pair whose second name is a hard link of the first", Self, false, EINVAL,
         [](const fs::path& d) {
             Scene s = scene(d / "cu.c", d / "cu.c");
             put(s.written, kOld);
             s.second = d / "cu.h";
             fs::create_hard_link(s.written, s.second);
             s.after = [=] {
                 EXPECT_EQ(Slurp(d / "cu.h"), kOld);
                 EXPECT_EQ(statOf(d / "cu.h").st_nlink, 2u);
             };
             return s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        Scene scene = c.make(scratch.dir);
        const Cleanup cleanup{scene.cleanup};
        if (!scene.skip.empty()) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << scene.skip << std::endl;
            continue;
        }
        if (scene.oldExisted && !fs::exists(scene.written)) put(scene.written, kOld);
        const std::string text = scene.bigText.empty() ? kNew : scene.bigText;
        const fs::path folder = scene.written.empty() ? scratch.dir : scene.written.parent_path();
        const auto before = NamesIn(folder);
        const struct stat old = scene.oldExisted ? statOf(scene.written) : (struct stat){};
        const SaveOutcome outcome = saveAs(
            c.who(),
            [&](int* e) {
                return scene.second.empty()
                           ? ReplaceFileContents(scene.target.string(), text, e)
                           : ReplaceFilePair(scene.target.string(), text, scene.second.string(), "new h", e);
            },
            scene.sizeLimit, scene.inChild);
        EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
        EXPECT_EQ(outcome.saved, c.saves);
        if (!c.saves && c.error) {
            EXPECT_EQ(outcome.error, c.error) << std::strerror(outcome.error);
        }
        if (!scene.written.empty()) {
            if (c.saves)
                EXPECT_EQ(Slurp(scene.written), text);
            else if (scene.oldExisted)
                EXPECT_EQ(Slurp(scene.written), kOld);
            else
                EXPECT_FALSE(fs::exists(scene.written));
        }
        // No file the save makes is open, from its first moment, to anyone
        // the old file was closed to.
        const mode_t allowed = scene.oldExisted ? old.st_mode & 0777 : 0644;
        for (const mode_t m : outcome.created) EXPECT_EQ(m & ~allowed, 0u) << "created with mode 0" << std::oct << m;
        if (scene.oldExisted) {
            // Owner, group, mode and links are the old file's, whichever way
            // the text came; a failed save leaves the very same file.
            const struct stat now = statOf(scene.written);
            EXPECT_EQ(now.st_uid, old.st_uid);
            EXPECT_EQ(now.st_gid, old.st_gid);
            EXPECT_EQ(now.st_mode, old.st_mode);
            EXPECT_EQ(now.st_nlink, old.st_nlink);
            if (!c.saves || scene.way == Way::InPlace) {
                EXPECT_EQ(now.st_dev, old.st_dev);
                EXPECT_EQ(now.st_ino, old.st_ino);
            }
            if (!c.saves) {
                // Refused before its first byte changed, unless the failure
                // could not be known before; the time an editor compares
                // stays in any case.
                EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
                EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
                if (!scene.touched) {
                    EXPECT_EQ(now.st_ctim.tv_sec, old.st_ctim.tv_sec);
                    EXPECT_EQ(now.st_ctim.tv_nsec, old.st_ctim.tv_nsec);
                }
            }
            if (c.saves && scene.way == Way::Renamed) {
                EXPECT_NE(now.st_ino, old.st_ino);
                EXPECT_FALSE(outcome.created.empty());
            }
        }
        // Nothing but the saved file itself may appear: no temporary is left.
        auto expected = before;
        if (c.saves) expected.insert(scene.written.filename().string());
        EXPECT_EQ(NamesIn(folder), expected);
        if (scene.after) scene.after();
    }
}

// A course folder that anyone (or the course group) may write, with the
// sticky bit, root's as a drop folder or /tmp is.  The classmate plants
// names in it: a link to a file in a folder of his that anyone may write,
// and a file of his that anyone may write.  What the student's text reaches
// through them is his to read.  Her own links, and the folder owner's, are
// ways she may go.
TEST(SaveFile, NamesAClassmatePlantedInASharedFolder) {
    ZX_NEED_USER_SWITCH();
    ::umask(022);
    using asstudent::kCourseGid;
    using asstudent::OtherStudent;
    using asstudent::Student;
    const std::string theirs = "his own text\n";
    const struct {
        const char* name;
        mode_t course;  // the course folder's mode
        SaveTo to;
        const char* save;     // in the course folder
        const char* written;  // the file that takes her text; null: refused
    } cases[] = {
        {"his link to a file in his open folder", 01777, SaveTo::NewName, "lab2.stavro", nullptr},
        {"his link, as the page's own file", 01777, SaveTo::HeldFile, "lab2.stavro", nullptr},
        {"his link, in a sticky folder of the group", 03770, SaveTo::NewName, "lab2.stavro", nullptr},
        {"her own link to his link", 01777, SaveTo::NewName, "via.stavro", nullptr},
        {"his file that anyone may write", 01777, SaveTo::NewName, "lab4.stavro", nullptr},
        {"his file, in a sticky folder of the group", 03770, SaveTo::NewName, "lab4.stavro", nullptr},
        {"a pair whose second file is his", 01777, SaveTo::NewName, "new.c", nullptr},
        {"his file, as the page's own file", 01777, SaveTo::HeldFile, "lab4.stavro", "course/lab4.stavro"},
        {"her own link", 01777, SaveTo::NewName, "mine.stavro", "mine/mine.stavro"},
        {"a link of the folder's owner", 01777, SaveTo::NewName, "root.stavro", "mine/mine.stavro"},
        {"his link, in a folder without the sticky bit", 0777, SaveTo::NewName, "lab2.stavro", "his/loot.stavro"},
        {"his link, in a sticky folder only its owner may write", 01755, SaveTo::NewName, "lab2.stavro",
         "his/loot.stavro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path d = scratch.dir, course = d / "course", his = d / "his", mine = d / "mine";
        ::chmod(d.c_str(), 0755);
        for (const fs::path& f : {course, his, mine}) fs::create_directory(f);
        own(his, OtherStudent().uid, OtherStudent().gid);
        ::chmod(his.c_str(), 0777);
        own(mine, Student().uid, Student().gid);
        ::chmod(mine.c_str(), 0700);
        put(mine / "mine.stavro", kOld, 0600);
        own(mine / "mine.stavro", Student().uid, Student().gid);
        fs::create_symlink(his / "loot.stavro", course / "lab2.stavro");
        own(course / "lab2.stavro", OtherStudent().uid, OtherStudent().gid);
        put(course / "lab4.stavro", theirs, 0666);
        own(course / "lab4.stavro", OtherStudent().uid, OtherStudent().gid);
        put(course / "new.h", theirs, 0666);
        own(course / "new.h", OtherStudent().uid, OtherStudent().gid);
        fs::create_symlink("lab2.stavro", course / "via.stavro");
        own(course / "via.stavro", Student().uid, Student().gid);
        fs::create_symlink(mine / "mine.stavro", course / "mine.stavro");
        own(course / "mine.stavro", Student().uid, Student().gid);
        fs::create_symlink(mine / "mine.stavro", course / "root.stavro");  // root's
        own(course, 0, kCourseGid);
        ::chmod(course.c_str(), c.course);
        const struct stat hisFile = statOf(course / "lab4.stavro");
        std::map<fs::path, std::set<std::string>> before;
        for (const fs::path& f : {course, his, mine}) before[f] = NamesIn(f);

        const fs::path target = course / c.save;
        const SaveOutcome outcome = saveAs(
            Student(),
            [&](int* e) {
                return target.extension() == ".c"
                           ? ReplaceFilePair(target.string(), kNew, (course / "new.h").string(), kNew, e, c.to)
                           : ReplaceFileContents(target.string(), kNew, e, kNewFileMode, c.to);
            },
            RLIM_INFINITY, nullptr);
        EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
        EXPECT_EQ(outcome.saved, c.written != nullptr);
        // Her own links stay links, wherever the text went.
        for (const char* link : {"lab2.stavro", "via.stavro", "mine.stavro", "root.stavro"})
            EXPECT_TRUE(fs::is_symlink(course / link)) << link;
        if (c.written) {
            EXPECT_EQ(Slurp(d / c.written), kNew);
            continue;
        }
        // Refused, and said so, before anything was made or written.
        EXPECT_EQ(outcome.error, kOtherUsersName) << std::strerror(outcome.error);
        EXPECT_TRUE(outcome.created.empty());
        for (const fs::path& f : {course, his, mine}) EXPECT_EQ(NamesIn(f), before[f]) << f;
        EXPECT_EQ(Slurp(mine / "mine.stavro"), kOld);
        for (const char* name : {"lab4.stavro", "new.h"}) {
            const struct stat now = statOf(course / name);
            EXPECT_EQ(Slurp(course / name), theirs) << name;
            EXPECT_EQ(now.st_uid, OtherStudent().uid) << name;
            EXPECT_EQ(now.st_mode, hisFile.st_mode) << name;
        }
        EXPECT_EQ(statOf(course / "lab4.stavro").st_mtim.tv_nsec, hisFile.st_mtim.tv_nsec);
        // He reads none of her text, whatever name he tries.
        for (const fs::path& f : {course, his})
            for (const std::string& name : NamesIn(f))
                EXPECT_EQ(readAs(OtherStudent(), f / name).find("new contents"), std::string::npos) << name;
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
int failingRename = 0;

}  // namespace

TEST(SaveFile, WriteResultsThatAreNotProgress) {
    Scratch scratch;
    const fs::path file = scratch.dir / "prog.stavro";
    CallsSwap swap;
    put(file, kOld);

    // A write of nothing fails the save instead of looping for ever.
    saveFileCalls().write = [](int, const void*, size_t) -> ssize_t { return 0; };
    EXPECT_FALSE(ReplaceFileContents(file.string(), kNew));
    EXPECT_EQ(Slurp(file), kOld);
    EXPECT_EQ(NamesIn(scratch.dir), std::set<std::string>{"prog.stavro"});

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
    EXPECT_EQ(Slurp(file), kNew);
}

TEST(SaveFile, FileSystemsThatRefuseModes) {
    ::umask(022);
    CallsSwap swap;
    // Such a file system gives every new file the same mode, whatever the
    // call that creates it asks, and refuses to change it.  A new file may
    // stand for the old one only where that opens it to nobody new; else
    // the old file takes the text in place and keeps its own mode.
    saveFileCalls().open = [](const char* path, int flags, mode_t mode) {
        const int fd = ::open(path, flags, mode);
        if (fd >= 0 && (flags & O_CREAT) != 0) ::fchmod(fd, 0644);
        return fd;
    };
    saveFileCalls().fchmod = [](int, mode_t) {
        errno = EPERM;
        return -1;
    };
    const struct {
        mode_t oldMode;
        bool inPlace;
        mode_t modeAfter;
    } cases[] = {{0644, false, 0644}, {0664, false, 0644}, {0600, true, 0600}, {0640, true, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldMode);
        Scratch scratch;
        const fs::path file = scratch.dir / "prog.stavro";
        put(file, kOld, c.oldMode);
        const ino_t oldInode = statOf(file).st_ino;
        int error = 0;
        EXPECT_TRUE(ReplaceFileContents(file.string(), kNew, &error)) << std::strerror(error);
        EXPECT_EQ(Slurp(file), kNew);
        EXPECT_EQ(modeOf(file) & 07777, c.modeAfter);
        EXPECT_EQ(statOf(file).st_ino == oldInode, c.inPlace);
        EXPECT_EQ(NamesIn(scratch.dir), std::set<std::string>{"prog.stavro"});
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
        bool firstLinked = false;   // the first file has another name: it is written in place
    } cases[] = {
        {"both replaced", true, false, false},
        {"both new", false, false, false},
        {"second refused before anything is written", true, false, true},
        {"second step fails: the old first file comes back", true, true, false},
        {"second step fails: a new first file is removed", false, true, false},
        {"nothing can be renamed back: the old first file is kept beside", true, true, false, true},
        {"a first file with another name is written in place", true, false, false, false, true},
        {"second step fails: a first file written in place gets its old text back", true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path first = scratch.dir / "cu.c", second = scratch.dir / "cu.h";
        if (c.oldFirst) put(first, "old c", 0600);
        if (c.firstLinked) fs::create_hard_link(first, scratch.dir / "cu.c.also");
        const ino_t firstInode = statOf(first).st_ino;
        if (c.secondIsFolder)
            fs::create_directory(second);
        else
            put(second, "old h");
        const auto before = NamesIn(scratch.dir);
        renameCount = 0;
        // The second file's rename: the first file's comes before it, if any.
        failingRename = c.firstLinked ? 1 : 2;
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
                if (++renameCount == failingRename) {
                    errno = EIO;
                    return -1;
                }
                return ::rename(from, to);
            };
        const bool saved = ReplaceFilePair(first.string(), "new c", second.string(), "new h");
        const bool expectSaved = !c.secondFails && !c.secondIsFolder;
        EXPECT_EQ(saved, expectSaved);
        if (expectSaved) {
            EXPECT_EQ(Slurp(first), "new c");
            EXPECT_EQ(Slurp(second), "new h");
            if (c.oldFirst) {
                EXPECT_EQ(modeOf(first) & 07777, 0600u);
            }
        } else if (c.restoreFails) {
            // The old contents survive under the one new name in the folder.
            EXPECT_EQ(Slurp(second), "old h");
            std::vector<std::string> added;
            for (const auto& n : NamesIn(scratch.dir))
                if (!before.count(n)) added.push_back(n);
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(Slurp(scratch.dir / added[0]), "old c");
            continue;
        } else {
            if (c.oldFirst) {
                EXPECT_EQ(Slurp(first), "old c");
                EXPECT_EQ(modeOf(first) & 07777, 0600u);
            } else {
                EXPECT_FALSE(fs::exists(first));
            }
            if (!c.secondIsFolder) {
                EXPECT_EQ(Slurp(second), "old h");
            }
        }
        if (c.firstLinked) {
            EXPECT_EQ(statOf(first).st_ino, firstInode);
            EXPECT_EQ(Slurp(scratch.dir / "cu.c.also"), Slurp(first));
        }
        auto expected = before;
        if (expectSaved) expected.insert({"cu.c", "cu.h"});
        EXPECT_EQ(NamesIn(scratch.dir), expected);
    }
}
