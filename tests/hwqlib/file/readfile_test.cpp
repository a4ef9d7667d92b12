/*
 * Checks that ReadRegularFile and OpenRegularFile take only regular files, whether named directly
 * or through a link, and that neither mistakes a failed read for an empty file. Each case makes
 * one entry in a shared scratch folder and runs both readers on it. The stream opener must agree
 * with ReadRegularFile, except that size never refuses it.
 */
#include "hwqlib/file/readfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scratchfolder.h"

namespace fs = std::filesystem;

TEST(ReadFile, OnlyRegularFilesWithinTheLimit) {
    const ScratchFolder scratch("zxread");
    const fs::path& dir = scratch.dir;
    const struct {
        const char* name;
        std::function<fs::path()> make;
        ReadStatus status;
        std::string bytes;
    } cases[] = {
        {"a file",
         [&] {
             // The cases run in order in one folder, so each uses its own name, and the later link
             // case relies on this file.
             std::ofstream(dir / "a.qcs") << "abc";
             return dir / "a.qcs";
         },
         ReadStatus::Ok, "abc"},
        {"an empty file",
         [&] {
             std::ofstream(dir / "e.qcs");
             return dir / "e.qcs";
         },
         ReadStatus::Ok, ""},
        {"exactly the limit",
         [&] {
             // With the limit of 16 passed below, 16 bytes is Ok and the 17 bytes of the next case
             // are TooLarge.
             std::ofstream(dir / "l.qcs") << std::string(16, 'x');
             return dir / "l.qcs";
         },
         ReadStatus::Ok, std::string(16, 'x')},
        {"one byte more",
         [&] {
             std::ofstream(dir / "m.qcs") << std::string(17, 'x');
             return dir / "m.qcs";
         },
         ReadStatus::TooLarge, ""},
        {"a link to a file",
         [&] {
             // The relative target resolves against the link's own folder, so it names the a.qcs
             // made by the first case.
             fs::create_symlink("a.qcs", dir / "la.qcs");
             return dir / "la.qcs";
         },
         ReadStatus::Ok, "abc"},
        {"missing", [&] { return dir / "missing.qcs"; }, ReadStatus::CannotOpen, ""},
        {"a folder",
         [&] {
             fs::create_directory(dir / "d.qcs");
             return dir / "d.qcs";
         },
         ReadStatus::NotRegular, ""},
        {"a FIFO (would block an open)",
         [&] {
             ::mkfifo((dir / "f.qcs").c_str(), 0644);
             return dir / "f.qcs";
         },
         ReadStatus::NotRegular, ""},
        {"a link to /dev/zero (never ends)",
         [&] {
             fs::create_symlink("/dev/zero", dir / "z.qcs");
             return dir / "z.qcs";
         },
         ReadStatus::NotRegular, ""},
        {"a link to /dev/urandom",
         [&] {
             fs::create_symlink("/dev/urandom", dir / "u.qcs");
             return dir / "u.qcs";
         },
         ReadStatus::NotRegular, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make().string();
        // The sentinel shows that a refused read leaves the output string unchanged.
        std::string bytes = "untouched";
        EXPECT_EQ(ReadRegularFile(path, 16, &bytes), c.status);
        EXPECT_EQ(bytes, c.status == ReadStatus::Ok ? c.bytes : "untouched");

        // The stream opener takes the same files, whatever their size.
        const ReadStatus opens = c.status == ReadStatus::TooLarge ? ReadStatus::Ok : c.status;
        // Because it starts at Ok, a failing case passes only if the opener sets the status
        // itself.
        ReadStatus status = ReadStatus::Ok;
        std::FILE* f = OpenRegularFile(path, &status);
        EXPECT_EQ(status, opens);
        // This is an ASSERT so that a null stream is never read below.
        ASSERT_EQ(f != nullptr, opens == ReadStatus::Ok);
        if (f) {
            std::string text;
            for (int ch; (ch = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(ch));
            EXPECT_FALSE(std::ferror(f));
            // file_size follows links, so the link case is compared with the target's size.
            EXPECT_EQ(text.size(), fs::file_size(path));
            std::fclose(f);
        }
    }
}

// /proc/self/mem passes for an empty regular file, and its read at offset 0
// fails: a reader must not take that for an empty file.
TEST(ReadFile, AFailedReadIsNoEnd) {
    const ScratchFolder scratch("zxread");
    const fs::path& dir = scratch.dir;
    const std::string link = (dir / "mem.stavro").string();
    fs::create_symlink("/proc/self/mem", link);
    std::string bytes = "untouched";
    EXPECT_EQ(ReadRegularFile(link, kMiB, &bytes), ReadStatus::CannotOpen);
    EXPECT_EQ(bytes, "untouched");
    // The open itself succeeds here; the failure shows only as ferror once fgetc returns EOF.
    std::FILE* f = OpenRegularFile(link);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), EOF);
    EXPECT_TRUE(std::ferror(f));
    std::fclose(f);
}
