/*
 * Checks ReadRegularFile with a 16-byte limit against each kind of path it may be handed. The
 * paths cover files at, under and over the limit, a link to a file, a missing path, a folder, a
 * FIFO and links to character devices. The output string starts as "untouched", so a refused read
 * can be shown to leave it unchanged.
 */
#include "hwqlib/readfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ReadFile, OnlyRegularFilesWithinTheLimit) {
    std::string t = (fs::temp_directory_path() / "zxreadXXXXXX").string();
    // mkdtemp fills in the XXXXXX of the writable buffer in place and creates a folder with that
    // unique name.
    const fs::path dir = ::mkdtemp(&t[0]);
    const struct {
        const char* name;
        // Each path is built only when its case runs, so table order matters: the link case needs
        // a.qcs from the first case.
        std::function<fs::path()> make;
        ReadStatus status;
        std::string bytes;
    } cases[] = {
        {"a file",
         [&] {
             std::ofstream(dir / "a.qcs") << "abc";
             return dir / "a.qcs";
         },
         ReadStatus::Ok, "abc"},
        {"an empty file",
         [&] {
             // The temporary stream creates the file and closes it at the end of the statement,
             // leaving it empty.
             std::ofstream(dir / "e.qcs");
             return dir / "e.qcs";
         },
         ReadStatus::Ok, ""},
        {"exactly the limit",
         [&] {
             std::ofstream(dir / "l.qcs") << std::string(16, 'x');
             return dir / "l.qcs";
         },
         ReadStatus::Ok, std::string(16, 'x')},
        {"one byte more",
         [&] {
             // 17 bytes is one over the limit of 16, so the read gives TooLarge.
             std::ofstream(dir / "m.qcs") << std::string(17, 'x');
             return dir / "m.qcs";
         },
         ReadStatus::TooLarge, ""},
        {"a link to a file",
         [&] {
             // A relative link target resolves against the link's own folder, so this link reaches
             // dir/a.qcs.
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
             // The link is followed to a device that is not a regular file, so the read is refused
             // instead of running on.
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
        std::string bytes = "untouched";
        EXPECT_EQ(ReadRegularFile(c.make().string(), 16, &bytes), c.status);
        EXPECT_EQ(bytes, c.status == ReadStatus::Ok ? c.bytes : "untouched");
    }
    // remove_all deletes the links themselves, not the devices they name.
    fs::remove_all(dir);
}
