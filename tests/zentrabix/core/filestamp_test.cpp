#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "tests/support/asstudent.h"
#include "tests/support/rawacl.h"
#include "tests/support/scratchfolder.h"
#include "zentrabix/core/filestamp.h"
#include "zentrabix/core/pagequestions.h"
#include "zentrabix/core/sourcefile.h"

namespace {

namespace fs = std::filesystem;

class FileStampTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(ReplaceFileContents(Path(name), bytes)) << name;
    }
    // Writes over the file itself, as most programs do: the inode stays.
    void WriteInPlace(const std::string& name, const std::string& bytes) {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.flush()) << name;
    }
    // Puts the modification time back to what the stamp says, as a program
    // that keeps times (a copy, an unpacked archive) does.
    void SetModified(const std::string& name, const zx::FileStamp& s, long extraNanoseconds = 0) {
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(s.modifiedSeconds);
        times[1].tv_nsec = s.modifiedNanoseconds + extraNanoseconds;
        ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0) << name;
    }
    const ScratchFolder scratch{"zx-stamp-"};
    const std::string dir = scratch.dir.string();
};

TEST_F(FileStampTest, OneFileUnderEveryNameIsTheSameFile) {
    Write("prog.stavro", "lda #1\n");
    Write("copy.stavro", "lda #1\n");
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    fs::create_symlink(Path("prog.stavro"), Path("link.stavro"));
    fs::create_symlink("../link.stavro", Path("sub/chain.stavro"));
    fs::create_hard_link(Path("prog.stavro"), Path("sub/hard.stavro"));
    fs::create_symlink(Path("gone.stavro"), Path("dangling.stavro"));
    const struct {
        const char* name;
        bool same;
    } cases[] = {
        {"prog.stavro", true},        {"link.stavro", true},      {"sub/chain.stavro", true},
        {"sub/../prog.stavro", true}, {"sub/hard.stavro", true},  {"copy.stavro", false},
        {"gone.stavro", false},       {"dangling.stavro", false}, {"sub", false},
    };
    for (const auto& c : cases) EXPECT_EQ(zx::SameFile(Path("prog.stavro"), Path(c.name)), c.same) << c.name;
    // Two names of no file are no file, not one file.
    EXPECT_FALSE(zx::SameFile(Path("gone.stavro"), Path("gone.stavro")));
}

TEST_F(FileStampTest, EveryWriteShowsAndAChangeOfModeOrLinksShowsOnlyInTheChangeTime) {
    const std::string name = "prog.stavro";
    using zx::StampChange;
    const struct {
        const char* what;
        std::function<void(const zx::FileStamp&)> change;
        StampChange expected;
    } cases[] = {
        {"nothing", [](const zx::FileStamp&) {}, StampChange::None},
        {"read", [&](const zx::FileStamp&) { std::ifstream(Path(name)).get(); }, StampChange::None},
        // The change time is the one time no program can put back; it also
        // moves when the file's mode or links change.
        {"its mode changed", [&](const zx::FileStamp&) { ::chmod(Path(name).c_str(), 0604); },
         StampChange::ChangeTimeOnly},
        {"another name linked to it", [&](const zx::FileStamp&) { fs::create_hard_link(Path(name), Path("h")); },
         StampChange::ChangeTimeOnly},
        // So the change time alone cannot tell this write from a chmod.
        {"written in place, same size, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #2\n");
             SetModified(name, s);
         },
         StampChange::ChangeTimeOnly},
        {"written within the same second",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #2\n");
             SetModified(name, s, s.modifiedNanoseconds < 999999999 ? 1 : -1);
         },
         StampChange::Changed},
        {"grown, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #1\nnop\n");
             SetModified(name, s);
         },
         StampChange::Changed},
        {"another file put in its place, size and time the same",
         [&](const zx::FileStamp& s) {
             Write("other", "lda #9\n");
             SetModified("other", s);
             fs::rename(Path("other"), Path(name));
         },
         StampChange::Changed},
    };
    for (const auto& c : cases) {
        fs::remove(Path("h"));
        Write(name, "lda #1\n");
        const std::optional<zx::FileStamp> before = zx::StampFile(Path(name));
        ASSERT_TRUE(before) << c.what;
        c.change(*before);
        const std::optional<zx::FileStamp> after = zx::StampFile(Path(name));
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(zx::CompareStamps(*before, *after), c.expected) << c.what;
    }
    fs::remove(Path(name));
    EXPECT_FALSE(zx::StampFile(Path(name)));
}

// The student's file, read by the page, then changed by others: whatever
// moved (its mode, its links, its times, another file at its name), only
// other bytes ask, before a save and when the page becomes current, and so
// does a file that cannot be read to tell.  The questions are asked as the
// student: root would read the file the student made unreadable.
TEST_F(FileStampTest, OnlyAFileWhoseBytesChangedAsks) {
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    asstudent::GiveTo(dir, asstudent::Student());
    const std::string name = "prog.stavro";
    const std::string text = "lda #1\n";
    // Another program saves the file as it is: a new file at the name.
    const auto replaceWith = [&](const std::string& bytes, const zx::FileStamp& read) {
        Write("other", bytes);
        asstudent::GiveTo(Path("other"), asstudent::Student());
        fs::rename(Path("other"), Path(name));
        ASSERT_NE(zx::StampFile(Path(name))->inode, read.inode);
    };
    const struct {
        const char* what;
        std::function<void(const zx::FileStamp&)> change;
        bool asks;
    } cases[] = {
        {"nothing", [](const zx::FileStamp&) {}, false},
        {"no longer writable by its group", [&](const zx::FileStamp&) { ::chmod(Path(name).c_str(), 0644); }, false},
        {"no longer writable by anyone", [&](const zx::FileStamp&) { ::chmod(Path(name).c_str(), 0444); }, false},
        {"another user may read it (ACL)",
         [&](const zx::FileStamp&) {
             const std::string acl = RawAcl({{1, 6, kNoId},
                                             {2, 4, asstudent::OtherStudent().uid},
                                             {4, 6, kNoId},
                                             {0x10, 6, kNoId},
                                             {0x20, 4, kNoId}});
             ASSERT_EQ(::setxattr(Path(name).c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0)
                 << std::strerror(errno);
         },
         false},
        {"another name linked to it", [&](const zx::FileStamp&) { fs::create_hard_link(Path(name), Path("h")); },
         false},
        {"touched", [&](const zx::FileStamp& s) { SetModified(name, s, s.modifiedNanoseconds < 999999999 ? 1 : -1); },
         false},
        {"written again in place with the same text, later",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, text);
             SetModified(name, s, s.modifiedNanoseconds < 999999999 ? 1 : -1);
         },
         false},
        {"written again with the same text, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, text);
             SetModified(name, s);
         },
         false},
        {"saved unchanged by a classmate: a new file, the same text",
         [&](const zx::FileStamp& s) { replaceWith(text, s); }, false},
        {"written in place, same size, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #2\n");
             SetModified(name, s);
         },
         true},
        {"another file in its place, same size and time",
         [&](const zx::FileStamp& s) {
             replaceWith("lda #9\n", s);
             SetModified(name, s);
         },
         true},
        // Nothing shows that its text is still the page's.
        {"its owner may no longer read it", [&](const zx::FileStamp&) { ::chmod(Path(name).c_str(), 0200); }, true},
        {"written later, then its owner may no longer read it",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, text);
             SetModified(name, s, s.modifiedNanoseconds < 999999999 ? 1 : -1);
             ::chmod(Path(name).c_str(), 0200);
         },
         true},
    };
    for (const auto& c : cases) {
        fs::remove(Path("h"));
        fs::remove(Path(name));
        Write(name, text);
        ASSERT_EQ(::chmod(Path(name).c_str(), 0664), 0);
        asstudent::GiveTo(Path(name), asstudent::Student());
        // As the page has it after its load: the stamp taken before the read.
        const std::optional<zx::FileStamp> read = zx::StampFile(Path(name));
        ASSERT_TRUE(read) << c.what;
        std::string bytes;
        ASSERT_EQ(ReadRegularFile(Path(name), zx::kSourceFileLimit, &bytes), ReadStatus::Ok) << c.what;
        c.change(*read);
        const asstudent::Outcome outcome = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
            const zx::PageFile page{true, read, bytes};
            const std::optional<zx::FileStamp> onDisk = zx::StampFile(Path(name));
            const bool save = zx::QuestionBeforeSave(page, onDisk, Path(name)) == zx::SaveQuestion::OverwriteChanged;
            const bool reload = zx::AsksToReload(page, onDisk, Path(name));
            *say = std::string("save ") + (save ? "asks" : "does not ask") + ", reload " +
                   (reload ? "asks" : "does not ask");
            return save == c.asks && reload == c.asks ? 0 : 1;
        });
        EXPECT_TRUE(outcome.ok()) << c.what << ": " << outcome.said;
    }
}

// The page of a file it may not read opened empty; the file is still there,
// so a save must ask before replacing it.  Root reads every file: the step
// runs as a student.
TEST_F(FileStampTest, AFileTheUserMayNotReadIsThereAndAsksBeforeItIsReplaced) {
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    Write("private.stavro", "teacher's text\n");
    ASSERT_EQ(::chmod(Path("private.stavro").c_str(), 0), 0);
    const asstudent::Outcome outcome = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
        std::string bytes;
        if (ReadRegularFile(Path("private.stavro"), zx::kSourceFileLimit, &bytes) == ReadStatus::Ok) {
            *say = "the file could be read";
            return 1;
        }
        const zx::PageFile unread;  // its load failed
        const std::optional<zx::FileStamp> onDisk = zx::StampFile(Path("private.stavro"));
        if (!onDisk) {
            *say = "the file was taken for a missing one";
            return 1;
        }
        return zx::QuestionBeforeSave(unread, onDisk, Path("private.stavro")) == zx::SaveQuestion::ReplaceUnread ? 0
                                                                                                                 : 1;
    });
    EXPECT_TRUE(outcome.ok()) << outcome.said;
}

}  // namespace
