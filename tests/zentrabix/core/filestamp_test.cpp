#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "tests/support/asstudent.h"
#include "zentrabix/core/filestamp.h"
#include "zentrabix/core/pagequestions.h"
#include "zentrabix/core/sourcefile.h"

namespace {

namespace fs = std::filesystem;

class FileStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "zx-stamp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(&t[0]), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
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
    std::string dir;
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

TEST_F(FileStampTest, AnyChangeByAnotherProgramShowsAndNothingElseDoes) {
    const std::string name = "prog.stavro";
    const struct {
        const char* what;
        std::function<void(const zx::FileStamp&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](const zx::FileStamp&) {}, false},
        {"read", [&](const zx::FileStamp&) { std::ifstream(Path(name)).get(); }, false},
        // The change time is the one time no program can put back; it also
        // moves when the file's mode or links change, which then count too.
        {"its mode changed", [&](const zx::FileStamp&) { ::chmod(Path(name).c_str(), 0604); }, true},
        {"another name linked to it", [&](const zx::FileStamp&) { fs::create_hard_link(Path(name), Path("h")); }, true},
        {"written in place, same size, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #2\n");
             SetModified(name, s);
         },
         true},
        {"written within the same second",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #2\n");
             SetModified(name, s, s.modifiedNanoseconds < 999999999 ? 1 : -1);
         },
         true},
        {"grown, its time put back",
         [&](const zx::FileStamp& s) {
             WriteInPlace(name, "lda #1\nnop\n");
             SetModified(name, s);
         },
         true},
        {"another file put in its place, size and time the same",
         [&](const zx::FileStamp& s) {
             Write("other", "lda #9\n");
             SetModified("other", s);
             fs::rename(Path("other"), Path(name));
         },
         true},
    };
    for (const auto& c : cases) {
        fs::remove(Path("h"));
        Write(name, "lda #1\n");
        const std::optional<zx::FileStamp> before = zx::StampFile(Path(name));
        ASSERT_TRUE(before) << c.what;
        c.change(*before);
        const std::optional<zx::FileStamp> after = zx::StampFile(Path(name));
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(zx::ChangedSince(*before, *after), c.changed) << c.what;
    }
    fs::remove(Path(name));
    EXPECT_FALSE(zx::StampFile(Path(name)));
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
        return zx::QuestionBeforeSave(unread, onDisk) == zx::SaveQuestion::ReplaceUnread ? 0 : 1;
    });
    EXPECT_TRUE(outcome.ok()) << outcome.said;
}

}  // namespace
