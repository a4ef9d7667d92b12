#include "hwqlib/file/backupfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "hwqlib/file/filecalls.h"
#include "tests/support/asstudent.h"
#include "tests/support/rawacl.h"
#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;
using asstudent::Identity;

namespace {

// Makes a file of `who`s.
void put(const fs::path& p, const std::string& text, mode_t mode, const Identity& who) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), mode);
    asstudent::GiveTo(p.string(), who);
}

void plantLink(const fs::path& target, const fs::path& name, const Identity& who) {
    fs::create_symlink(target, name);
    asstudent::GiveTo(name.string(), who);
}

fs::path folder(const fs::path& p, mode_t mode, const Identity& who) {
    fs::create_directory(p);
    ::chmod(p.c_str(), mode);
    asstudent::GiveTo(p.string(), who);
    return p;
}

// A source on disk without an ACL.
BackupSource sourceWith(mode_t mode, gid_t group = kNewFileGroup) {
    BackupSource source = AccessOfMode(mode);
    source.group = group;
    return source;
}

struct stat lstatOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

struct Scratch : ScratchFolder {
    Scratch() : ScratchFolder("zxbackup") {}
};

const std::string kText = "lda #1\nsta $80\n";

// The modes the files a copy makes have at the very moment they exist, seen
// through the writer's own open (in the writing child only): a file open to
// others then may be opened by them, and what they opened they keep reading
// whatever mode the file takes later.
std::string created;

int recordingOpen(const char* path, int flags, mode_t mode) {
    const int fd = ::open(path, flags, mode);
    struct stat st;
    if (fd >= 0 && (flags & O_CREAT) != 0 && ::fstat(fd, &st) == 0) created += " " + std::to_string(st.st_mode & 07777);
    return fd;
}

// What a child that made a copy says: the name kept aside, if any, then the
// modes of the files it created.
struct Made {
    bool ok = false;
    std::string kept;
    std::vector<mode_t> created;
};

Made makeAs(const Identity& who, const std::function<bool(std::string* kept)>& make) {
    const asstudent::Outcome o = asstudent::RunAs(who, [&](std::string* say) {
        saveFileCalls().open = recordingOpen;
        std::string kept;
        const bool ok = make(&kept);
        *say = kept + "\n" + created;
        return ok ? 0 : 1;
    });
    Made made;
    made.ok = o.ok();
    std::istringstream said(o.said);
    std::getline(said, made.kept);
    for (unsigned mode; said >> mode;) made.created.push_back(mode);
    return made;
}

// A scene: where the copy goes, and what must hold afterwards.
struct Scene {
    explicit Scene(fs::path c, mode_t source = 0644) : copy(std::move(c)), sourceMode(source) {}
    fs::path copy;  // the backup name the student writes
    mode_t sourceMode;
    mode_t umask = 022;           // the student's
    std::function<void()> after;  // what else must hold, the copy checked
};

struct Case {
    const char* name;
    std::function<Scene(const fs::path& dir)> make;
    int writes;   // copies written one after the other
    int error;    // 0: every write succeeds; else the errno of the first
    mode_t mode;  // of the copy, when written
};

// Runs each case's writes as the student, then checks that the name holds
// the text as a regular file of the student's with the expected mode (or
// that nothing changed), and that no temporary is left behind.
void runCases(const Case* begin, const Case* end) {
    ::umask(022);
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        Scratch scratch;
        const Scene scene = c->make(scratch.dir);
        const std::set<std::string> before = NamesIn(scene.copy.parent_path());
        const struct stat old = lstatOf(scene.copy);
        const asstudent::Outcome outcome = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
            ::umask(scene.umask);
            for (int i = 0; i < c->writes; ++i) {
                int error = 0;
                if (!WriteBackupCopy(scene.copy.string(), kText + std::to_string(i), sourceWith(scene.sourceMode),
                                     &error)) {
                    *say = std::to_string(error);
                    return 1;
                }
            }
            return 0;
        });
        ASSERT_TRUE(outcome.exited);
        if (c->error == 0) {
            EXPECT_TRUE(outcome.ok()) << "errno " << outcome.said;
            const struct stat st = lstatOf(scene.copy);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, c->mode);
            if (asstudent::CanSwitchUsers()) {
                EXPECT_EQ(st.st_uid, asstudent::Student().uid);
            }
            EXPECT_EQ(Slurp(scene.copy), kText + std::to_string(c->writes - 1));
        } else {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.said, std::to_string(c->error));
            const struct stat st = lstatOf(scene.copy);
            EXPECT_EQ(st.st_ino, old.st_ino);
            EXPECT_EQ(st.st_mode, old.st_mode);
            EXPECT_EQ(st.st_uid, old.st_uid);
        }
        std::set<std::string> expected = before;
        expected.insert(scene.copy.filename().string());
        if (c->error) expected = before;
        EXPECT_EQ(NamesIn(scene.copy.parent_path()), expected);
        if (scene.after) scene.after();
    }
}

}  // namespace

// The student's own folder: whatever stands under the backup name, the name
// itself gets the copy and nothing is written through it.
TEST(BackupCopy, TheNameIsReplacedNeverFollowed) {
    const Identity me = asstudent::Student();
    const Case cases[] = {
        {"a link to the student's file in another folder",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             folder(d / "notes", 0755, me);
             put(d / "notes" / "diary.txt", "dear diary\n", 0600, me);
             plantLink("../notes/diary.txt", d / "work" / "prog.stavro~~~", me);
             Scene s(d / "work" / "prog.stavro~~~");
             s.after = [d] {
                 EXPECT_EQ(Slurp(d / "notes" / "diary.txt"), "dear diary\n");
                 EXPECT_EQ(lstatOf(d / "notes" / "diary.txt").st_mode & 07777, 0600u);
             };
             return s;
         },
         1, 0, 0644},
        {"a link to a file that does not exist yet",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             folder(d / "elsewhere", 0777, me);
             plantLink(d / "elsewhere" / "planted.txt", d / "work" / "prog.stavro~~~", me);
             Scene s(d / "work" / "prog.stavro~~~");
             s.after = [d] { EXPECT_FALSE(fs::exists(d / "elsewhere" / "planted.txt")); };
             return s;
         },
         1, 0, 0644},
        {"a read-only source, copied twice in a row",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             put(d / "work" / "given.stavro", "given\n", 0444, me);
             Scene s(d / "work" / "given.stavro~~~", 0444);
             return s;
         },
         2, 0, 0644},
        {"a read-only source under a umask that takes the owner's own write, copied twice in a row",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             Scene s(d / "work" / "given.stavro~~~", 0444);
             s.umask = 0277;
             return s;
         },
         2, 0, 0644},
        {"a stale copy more open than its private source",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             put(d / "work" / "secret.stavro~~~", "stale\n", 0644, me);
             Scene s(d / "work" / "secret.stavro~~~", 0600);
             return s;
         },
         1, 0, 0600},
        {"an executable, set-id source gives a plain copy",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             Scene s(d / "work" / "tool.stavro~~~", 04750);
             return s;
         },
         1, 0, 0640},
        {"a folder under the backup name",
         [me](const fs::path& d) {
             folder(d / "work", 0755, me);
             folder(d / "work" / "prog.stavro~~~", 0755, me);
             Scene s(d / "work" / "prog.stavro~~~");
             s.after = [d] { EXPECT_TRUE(fs::is_empty(d / "work" / "prog.stavro~~~")); };
             return s;
         },
         1, EISDIR, 0},
    };
    runCases(std::begin(cases), std::end(cases));
}

// Names prepared by another user: a copy never writes into their file, and
// where the folder protects their name, the copy is refused.
TEST(BackupCopy, ANamePreparedByAnotherUserGetsNothingOfTheirsWritten) {
    ZX_NEED_USER_SWITCH();
    const Identity me = asstudent::Student(), other = asstudent::OtherStudent(), teacher = asstudent::Teacher();
    const Case cases[] = {
        {"a link to the teacher's open file",
         [=](const fs::path& d) {
             folder(d / "work", 0755, me);
             folder(d / "course", 0777, teacher);
             put(d / "course" / "answers.txt", "answers\n", 0666, teacher);
             plantLink(d / "course" / "answers.txt", d / "work" / "prog.stavro~~~", me);
             Scene s(d / "work" / "prog.stavro~~~");
             s.after = [d] {
                 EXPECT_EQ(Slurp(d / "course" / "answers.txt"), "answers\n");
                 EXPECT_EQ(lstatOf(d / "course" / "answers.txt").st_uid, asstudent::Teacher().uid);
             };
             return s;
         },
         1, 0, 0644},
        {"a shared sticky folder: another student's link to the student's own file",
         [=](const fs::path& d) {
             folder(d / "shared", 01777, asstudent::Identity{0, 0, {}});
             folder(d / "home", 0755, me);
             put(d / "home" / "thesis.txt", "my thesis\n", 0644, me);
             plantLink(d / "home" / "thesis.txt", d / "shared" / "prog.stavro~~~", other);
             Scene s(d / "shared" / "prog.stavro~~~");
             s.after = [d] {
                 EXPECT_EQ(Slurp(d / "home" / "thesis.txt"), "my thesis\n");
                 EXPECT_TRUE(fs::is_symlink(d / "shared" / "prog.stavro~~~"));
             };
             return s;
         },
         1, EPERM, 0},
        {"a shared sticky folder: another student's file that anyone may write",
         [=](const fs::path& d) {
             folder(d / "shared", 01777, asstudent::Identity{0, 0, {}});
             put(d / "shared" / "prog.stavro~~~", "theirs\n", 0666, other);
             Scene s(d / "shared" / "prog.stavro~~~");
             s.after = [d] { EXPECT_EQ(Slurp(d / "shared" / "prog.stavro~~~"), "theirs\n"); };
             return s;
         },
         1, EPERM, 0},
    };
    runCases(std::begin(cases), std::end(cases));
}

// The old copy found when a source is opened: only a regular file with other
// bytes is offered, and keeping it aside takes a fresh numbered name.
TEST(BackupCopy, AnOldCopyThatDiffersIsFoundAndKeptUnderAFreshName) {
    ::umask(022);
    Scratch scratch;
    const fs::path d = scratch.dir;
    const Identity me = asstudent::Student();
    put(d / "prog.stavro", "file\n", 0640, me);
    put(d / "elsewhere.txt", "lost text\n", 0644, me);
    const struct {
        const char* name;
        std::function<void(const fs::path& copy)> make;
        OldBackupCopy::State state;
    } looks[] = {
        {"nothing there", [](const fs::path&) {}, OldBackupCopy::None},
        {"the file's own bytes", [&](const fs::path& c) { put(c, "file\n", 0640, me); }, OldBackupCopy::Same},
        {"other bytes", [&](const fs::path& c) { put(c, "lost text\n", 0600, me); }, OldBackupCopy::Differs},
        {"a link to other bytes", [&](const fs::path& c) { plantLink(d / "elsewhere.txt", c, me); },
         OldBackupCopy::None},
        {"a folder", [&](const fs::path& c) { folder(c, 0755, me); }, OldBackupCopy::None},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        const fs::path copy = d / "prog.stavro~~~";
        fs::remove_all(copy);
        l.make(copy);
        const OldBackupCopy old = ExamineOldBackup(copy.string(), "file\n", 1 << 20);
        EXPECT_EQ(old.state, l.state);
        if (l.state == OldBackupCopy::Differs) {
            EXPECT_EQ(old.bytes, "lost text\n");
        }
    }

    // Kept aside past a name already taken and a planted link.
    fs::remove_all(d / "prog.stavro~~~");
    asstudent::GiveTo(d.string(), me);
    put(d / "prog.stavro~~~", "lost text\n", 0600, me);
    put(d / "prog.stavro~~~1", "kept last time\n", 0600, me);
    plantLink(d / "planted.txt", d / "prog.stavro~~~2", me);
    const asstudent::Outcome outcome = asstudent::RunAs(me, [&](std::string* say) {
        const std::string copy = (d / "prog.stavro~~~").string();
        const OldBackupCopy old = ExamineOldBackup(copy, "file\n", 1 << 20);
        KeptAside kept;
        if (old.state != OldBackupCopy::Differs || !KeepBackupAside(copy, old, sourceWith(0640), &kept)) return 1;
        *say = kept.name;
        // The next copy goes under the backup name and leaves the kept one.
        return WriteBackupCopy(copy, "file\n", sourceWith(0640)) ? 0 : 2;
    });
    EXPECT_TRUE(outcome.ok()) << outcome.status;
    EXPECT_EQ(outcome.said, (d / "prog.stavro~~~3").string());
    EXPECT_EQ(Slurp(d / "prog.stavro~~~3"), "lost text\n");
    EXPECT_EQ(lstatOf(d / "prog.stavro~~~3").st_mode & 07777, 0600u) << "as private as the copy it keeps";
    EXPECT_EQ(Slurp(d / "prog.stavro~~~1"), "kept last time\n");
    EXPECT_FALSE(fs::exists(d / "planted.txt"));
    EXPECT_EQ(Slurp(d / "prog.stavro~~~"), "file\n");
}

// A copy longer than the process may write under its file-size limit fails
// with EFBIG; the signal that such a write raises would otherwise end the
// program and every unsaved page with it.
TEST(BackupCopy, ACopyPastTheFileSizeLimitIsAnErrorNotTheEnd) {
    ::umask(022);
    const Identity me = asstudent::Student();
    const std::string big(256 * 1024, 'x');
    const struct {
        const char* name;
        std::function<bool(const fs::path& copy, int* error)> write;
    } cases[] = {
        {"a backup copy",
         [&](const fs::path& copy, int* e) { return WriteBackupCopy(copy.string(), big, sourceWith(0644), e); }},
        {"an old copy kept aside",
         [&](const fs::path& copy, int* e) {
             OldBackupCopy old;
             old.state = OldBackupCopy::Differs;
             old.bytes = big;
             old.access = AccessOfMode(0644);
             KeptAside kept;
             return KeepBackupAside(copy.string(), old, sourceWith(0644), &kept, e);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path work = folder(scratch.dir / "work", 0755, me);
        const fs::path copy = work / "prog.stavro~~~";
        put(copy, "the copy before\n", 0644, me);
        const asstudent::Outcome outcome = asstudent::RunAs(me, [&](std::string* say) {
            const rlimit limit{64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            int error = 0;
            const bool ok = c.write(copy, &error);
            *say = std::to_string(error);
            return ok ? 0 : 1;
        });
        ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.said, std::to_string(EFBIG));
        EXPECT_EQ(Slurp(copy), "the copy before\n");
        EXPECT_EQ(NamesIn(work), std::set<std::string>{"prog.stavro~~~"});
    }
}

// The group bits of a source let its group in; a copy's let in the copy's
// group, which is its maker's.  A student whose primary group is the whole
// course must not open a private file's copy to the course.
TEST(BackupCopy, TheCopysGroupIsTheSourcesOrHasNoAccess) {
    ZX_NEED_USER_SWITCH();
    ::umask(022);
    const Identity me = asstudent::Student();
    // The same student with the course as primary group and a group of
    // their own beside it.
    const Identity inCourse{me.uid, asstudent::kCourseGid, {me.gid}};
    const gid_t own = me.gid, course = asstudent::kCourseGid, teachers = asstudent::Teacher().gid;
    const struct {
        const char* name;
        gid_t sourceGroup;
        bool keptAside;  // else the backup copy itself
        gid_t copyGroup;
        mode_t copyMode;
        bool courseReads;
    } cases[] = {
        {"a source of the student's own group", own, false, own, 0640, false},
        {"a source of a group the student is not in", teachers, false, course, 0600, false},
        {"a source of the course group", course, false, course, 0640, true},
        {"an old copy kept aside, of the student's own group", own, true, own, 0640, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path work = folder(scratch.dir / "work", 0755, me);
        const fs::path copy = work / "prog.stavro~~~";
        if (c.keptAside) {
            put(copy, "lost text\n", 0640, me);
            ::lchown(copy.c_str(), me.uid, c.sourceGroup);
        }
        const Made outcome = makeAs(inCourse, [&](std::string* kept) {
            if (!c.keptAside) return WriteBackupCopy(copy.string(), kText, sourceWith(0640, c.sourceGroup));
            const OldBackupCopy old = ExamineOldBackup(copy.string(), kText, 1 << 20);
            KeptAside k;
            const bool ok = KeepBackupAside(copy.string(), old, sourceWith(0640, c.sourceGroup), &k);
            *kept = k.name;
            return ok;
        });
        ASSERT_TRUE(outcome.ok);
        ASSERT_EQ(outcome.created.size(), 1u);
        EXPECT_EQ(outcome.created[0] & 077, 0u) << "open to the course while being made";
        const fs::path made = c.keptAside ? fs::path(outcome.kept) : copy;
        const struct stat st = lstatOf(made);
        EXPECT_EQ(st.st_gid, c.copyGroup);
        EXPECT_EQ(st.st_mode & 07777, c.copyMode);
        EXPECT_EQ(asstudent::OpensAs(asstudent::OtherStudent(), made.string()), c.courseReads);
    }
}

// What an ACL lets in or keeps out, the copy does too: it has the source's
// ACL, or none where the source has none, whatever the folder's default ACL
// would give a new file.  A copy kept aside of an old copy that anyone may
// read has the source's ACL as well: the one student it keeps out stays
// out, and the teacher whom both let in may read it.
TEST(BackupCopy, TheCopyHasTheSourcesAcl) {
    ::umask(022);
    const Identity me = asstudent::Student(), other = asstudent::OtherStudent(), teacher = asstudent::Teacher();
    const std::string allButOther =
        RawAcl({{0x01, 6, kNoId}, {0x02, 0, other.uid}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 4, kNoId}});
    const std::string otherToo =
        RawAcl({{0x01, 7, kNoId}, {0x02, 6, other.uid}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 0, kNoId}});
    const std::string teacherToo =
        RawAcl({{0x01, 7, kNoId}, {0x02, 6, teacher.uid}, {0x04, 0, kNoId}, {0x10, 7, kNoId}, {0x20, 0, kNoId}});
    const struct {
        const char* name;
        mode_t sourceMode;
        const std::string* sourceAcl;      // set on the source
        const std::string* folderDefault;  // set on the folder once the source is made
        const std::string* folderBefore;   // set on the folder before: the source inherits it
        bool keptAside;
        bool copyHasSourcesAcl;  // else no ACL
        mode_t copyMode;
        bool otherReads, teacherReads;
    } cases[] = {
        {"a source all may read but one student", 0644, &allButOther, nullptr, nullptr, false, true, 0644, false, true},
        {"a folder whose default ACL lets in one the source does not", 0640, nullptr, &otherToo, nullptr, false, false,
         0640, false, false},
        {"a source that took the folder's default ACL", 0666, nullptr, nullptr, &teacherToo, false, true, 0660, false,
         true},
        {"an old copy kept aside, of a source with an ACL", 0644, &allButOther, nullptr, nullptr, true, true, 0644,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path work = folder(scratch.dir / "work", 0755, me);
        const auto setAcl = [](const fs::path& p, const char* name, const std::string& acl) {
            return ::setxattr(p.c_str(), name, acl.data(), acl.size(), 0) == 0;
        };
        if (c.folderBefore && !setAcl(work, "system.posix_acl_default", *c.folderBefore)) {
            std::cout << "[  SKIPPED ] " << c.name << ": this file system keeps no ACL" << std::endl;
            continue;
        }
        const fs::path source = work / "prog.stavro", copy = work / "prog.stavro~~~";
        // Made the way an editor makes a file, so that a default ACL applies.
        const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, c.sourceMode);
        ASSERT_GE(fd, 0);
        ::close(fd);
        asstudent::GiveTo(source.string(), me);
        if (c.keptAside) put(copy, "lost text\n", 0644, me);
        if ((c.sourceAcl && !setAcl(source, "system.posix_acl_access", *c.sourceAcl)) ||
            (c.folderDefault && !setAcl(work, "system.posix_acl_default", *c.folderDefault))) {
            std::cout << "[  SKIPPED ] " << c.name << ": this file system keeps no ACL" << std::endl;
            continue;
        }
        const Made outcome = makeAs(me, [&](std::string* kept) {
            const BackupSource from = BackupSourceOf(source.string());
            if (!c.keptAside) return WriteBackupCopy(copy.string(), kText, from);
            const OldBackupCopy old = ExamineOldBackup(copy.string(), kText, 1 << 20);
            KeptAside k;
            const bool ok = KeepBackupAside(copy.string(), old, from, &k);
            *kept = k.name;
            return ok;
        });
        ASSERT_TRUE(outcome.ok);
        // With a default ACL, the mode's group bits are the mask that every
        // named entry is held to.
        ASSERT_EQ(outcome.created.size(), 1u);
        EXPECT_EQ(outcome.created[0] & 077, 0u) << "open to others while being made";
        const fs::path made = c.keptAside ? fs::path(outcome.kept) : copy;
        const std::string noAcl = "(none: errno " + std::to_string(ENODATA) + ")";
        EXPECT_EQ(AttributeOf(made, "system.posix_acl_access"),
                  c.copyHasSourcesAcl ? AttributeOf(source, "system.posix_acl_access") : noAcl);
        EXPECT_EQ(lstatOf(made).st_mode & 07777, c.copyMode);
        if (asstudent::CanSwitchUsers()) {
            EXPECT_EQ(asstudent::OpensAs(other, made.string()), c.otherReads);
            EXPECT_EQ(asstudent::OpensAs(teacher, made.string()), c.teacherReads);
        }
    }
}

// Bytes kept aside are kept once: an old copy that a numbered copy of the
// student's already holds is kept as that one.  Only a plain file of the
// student's own, with one name and no more open than a new one, counts.
TEST(BackupCopy, BytesKeptAsideOnceAreNotKeptAgain) {
    ::umask(022);
    const Identity me = asstudent::Student();
    const Identity someoneElse = asstudent::CanSwitchUsers() ? asstudent::OtherStudent() : me;
    const struct {
        const char* name;
        std::function<void(const fs::path& numbered)> plant;  // ~~~2, with ~~~1 holding other bytes
        bool reused;
        bool needsSecondUser;
    } cases[] = {
        {"the same bytes, kept earlier", [&](const fs::path& n) { put(n, "lost text\n", 0600, me); }, true, false},
        {"other bytes", [&](const fs::path& n) { put(n, "lost text, older\n", 0600, me); }, false, false},
        {"the same bytes, another student's", [&](const fs::path& n) { put(n, "lost text\n", 0600, someoneElse); },
         false, true},
        {"the same bytes, open to all", [&](const fs::path& n) { put(n, "lost text\n", 0666, me); }, false, false},
        {"the same bytes, a second name of another file",
         [&](const fs::path& n) {
             put(n.parent_path() / "elsewhere.txt", "lost text\n", 0600, me);
             fs::create_hard_link(n.parent_path() / "elsewhere.txt", n);
         },
         false, false},
        {"the same bytes through a link",
         [&](const fs::path& n) {
             put(n.parent_path() / "elsewhere.txt", "lost text\n", 0600, me);
             plantLink("elsewhere.txt", n, me);
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsSecondUser && !asstudent::CanSwitchUsers()) continue;
        Scratch scratch;
        const fs::path d = folder(scratch.dir / "work", 0755, me);
        put(d / "prog.stavro~~~", "lost text\n", 0600, me);
        put(d / "prog.stavro~~~1", "kept at another open\n", 0600, me);
        c.plant(d / "prog.stavro~~~2");
        const std::set<std::string> before = NamesIn(d);
        const asstudent::Outcome outcome = asstudent::RunAs(me, [&](std::string* say) {
            const std::string copy = (d / "prog.stavro~~~").string();
            const OldBackupCopy old = ExamineOldBackup(copy, "file\n", 1 << 20);
            KeptAside kept;
            if (old.state != OldBackupCopy::Differs || !KeepBackupAside(copy, old, sourceWith(0640), &kept)) return 1;
            *say = fs::path(kept.name).filename().string() + (kept.made ? " made" : " kept already");
            return 0;
        });
        ASSERT_TRUE(outcome.ok()) << outcome.status;
        std::set<std::string> expected = before;
        if (c.reused) {
            EXPECT_EQ(outcome.said, "prog.stavro~~~2 kept already");
        } else {
            EXPECT_EQ(outcome.said, "prog.stavro~~~3 made");
            EXPECT_EQ(Slurp(d / "prog.stavro~~~3"), "lost text\n");
            expected.insert("prog.stavro~~~3");
        }
        EXPECT_EQ(NamesIn(d), expected);
    }
}

// The page's own copy beside a backup name it may not use: a fresh name of
// its own, made exclusively past names already taken, never through a
// link, never one of the names kept aside.
TEST(BackupCopy, ACopyBesideTakesAFreshNameOfItsOwn) {
    ::umask(022);
    const Identity me = asstudent::Student();
    Scratch scratch;
    const fs::path d = folder(scratch.dir / "work", 0755, me);
    put(d / "prog.stavro~~~", "theirs\n", 0644, me);
    put(d / "prog.stavro~~~1", "kept\n", 0600, me);
    put(d / "prog.stavro~~~-1", "another zentrabix's\n", 0644, me);
    plantLink(d / "planted.txt", d / "prog.stavro~~~-2", me);
    const asstudent::Outcome outcome = asstudent::RunAs(me, [&](std::string* say) {
        std::string written;
        if (!WriteBackupCopyBeside((d / "prog.stavro~~~").string(), kText, sourceWith(0640), &written)) return 1;
        *say = written;
        // Later copies replace it there.
        return WriteBackupCopy(written, kText + "more\n", sourceWith(0640)) ? 0 : 2;
    });
    ASSERT_TRUE(outcome.ok()) << outcome.status;
    EXPECT_EQ(outcome.said, (d / "prog.stavro~~~-3").string());
    EXPECT_EQ(Slurp(d / "prog.stavro~~~-3"), kText + "more\n");
    EXPECT_EQ(lstatOf(d / "prog.stavro~~~-3").st_mode & 07777, 0640u);
    EXPECT_EQ(Slurp(d / "prog.stavro~~~"), "theirs\n");
    EXPECT_EQ(Slurp(d / "prog.stavro~~~1"), "kept\n");
    EXPECT_EQ(Slurp(d / "prog.stavro~~~-1"), "another zentrabix's\n");
    EXPECT_FALSE(fs::exists(d / "planted.txt"));
    EXPECT_FALSE(fs::exists(d / "prog.stavro~~~2"));

    // Where no file can be made, nothing is written and the reason comes back.
    if (!asstudent::CanSwitchUsers()) return;
    const fs::path closed = folder(scratch.dir / "closed", 0755, asstudent::Teacher());
    const asstudent::Outcome refused = asstudent::RunAs(me, [&](std::string* say) {
        std::string written;
        int error = 0;
        if (WriteBackupCopyBeside((closed / "prog.stavro~~~").string(), kText, sourceWith(0640), &written, &error))
            return 1;
        *say = std::to_string(error);
        return 0;
    });
    EXPECT_TRUE(refused.ok());
    EXPECT_EQ(refused.said, std::to_string(EACCES));
    EXPECT_TRUE(fs::is_empty(closed));
}

// Whether the folder lets the student replace what stands at a name: it
// may write the folder, and in a sticky folder it owns the name or the
// folder.
TEST(BackupCopy, MayReplaceNameAsTheFolderAllows) {
    ZX_NEED_USER_SWITCH();
    const Identity me = asstudent::Student(), other = asstudent::OtherStudent(), teacher = asstudent::Teacher();
    const Identity courseTeacher{teacher.uid, asstudent::kCourseGid, {}};
    const Identity root{0, 0, {}};
    const struct {
        const char* name;
        mode_t folderMode;
        Identity folderOwner;
        const Identity* fileOwner;  // null: nothing at the name
        bool mayReplace;
    } cases[] = {
        {"the student's folder, another student's file", 0755, me, &other, true},
        {"the teacher's folder the student may only read", 0755, teacher, &me, false},
        {"a course folder (2770), another student's file", 02770, courseTeacher, &other, true},
        {"a shared sticky folder (1777), another student's file", 01777, root, &other, false},
        {"a shared sticky folder (1777), the student's own file", 01777, root, &me, true},
        {"a shared sticky folder (1777), a free name", 01777, root, nullptr, true},
        {"a sticky course folder (3770), another student's file", 03770, courseTeacher, &other, false},
        {"a sticky folder of the student's own, another student's file", 01777, me, &other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path d = scratch.dir / "shared";
        fs::create_directory(d);
        asstudent::GiveTo(d.string(), c.folderOwner);
        ::chmod(d.c_str(), c.folderMode);
        const fs::path name = d / "prog.stavro~~~";
        if (c.fileOwner) put(name, "theirs\n", 0644, *c.fileOwner);
        const asstudent::Outcome o =
            asstudent::RunAs(me, [&](std::string*) { return MayReplaceName(name.string()) ? 0 : 1; });
        ASSERT_TRUE(o.exited);
        EXPECT_EQ(o.ok(), c.mayReplace);
        // What it foretells is what the rename does.
        const asstudent::Outcome renamed = asstudent::RunAs(
            me, [&](std::string*) { return WriteBackupCopy(name.string(), kText, sourceWith(0644)) ? 0 : 1; });
        EXPECT_EQ(renamed.ok(), c.mayReplace);
    }
}
