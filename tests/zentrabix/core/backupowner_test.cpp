#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hwqlib/file/backupfile.h"
#include "tests/support/scratchfolder.h"
#include "zentrabix/core/backupowner.h"

namespace {

namespace fs = std::filesystem;
using zx::BackupHolder;

class BackupOwnerTest : public ::testing::Test {
protected:
    // The page writes its copy and records the name, as a page does.
    std::optional<zx::FileStamp> PageWrites(const std::string& bytes) {
        EXPECT_TRUE(WriteBackupCopy(copy, bytes, BackupSource()));
        return zx::StampName(copy);
    }
    void WriteInPlace(const std::string& bytes) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.flush());
    }
    const ScratchFolder scratch{"zx-owner-"};
    const std::string dir = scratch.dir.string(), copy = dir + "/prog.stavro~~~";
};

// Only the very file the page wrote is its own; every other thing at the
// name, however like it, is somebody's.
TEST_F(BackupOwnerTest, OnlyTheFileThePageWroteIsItsOwn) {
    const struct {
        const char* what;
        std::function<void()> after;
        BackupHolder holder;
    } cases[] = {
        {"left as written", [] {}, BackupHolder::Own},
        {"read by somebody", [&] { std::ifstream(copy).get(); }, BackupHolder::Own},
        {"removed", [&] { fs::remove(copy); }, BackupHolder::Free},
        {"written in place, same size", [&] { WriteInPlace("lda #2\n"); }, BackupHolder::Somebodys},
        {"another copy of the same bytes, as another zentrabix writes it",
         [&] { ASSERT_TRUE(WriteBackupCopy(copy, "lda #1\n", BackupSource())); }, BackupHolder::Somebodys},
        {"its mode changed", [&] { ::chmod(copy.c_str(), 0604); }, BackupHolder::Somebodys},
        {"a link put in its place",
         [&] {
             fs::remove(copy);
             fs::create_symlink(dir + "/elsewhere", copy);
         },
         BackupHolder::Somebodys},
        {"a folder put in its place",
         [&] {
             fs::remove(copy);
             fs::create_directory(copy);
         },
         BackupHolder::Somebodys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(copy);
        const std::optional<zx::FileStamp> written = PageWrites("lda #1\n");
        ASSERT_TRUE(written);
        c.after();
        EXPECT_EQ(zx::BackupOwner({written, zx::StampName(copy), false}), c.holder);
        // Another page's file is that page's, whatever stands there.
        EXPECT_EQ(zx::BackupOwner({written, zx::StampName(copy), true}), BackupHolder::AnotherPage);
    }
    // A page that never wrote there owns nothing: what stood at the name
    // when it opened is somebody's.
    fs::remove_all(copy);
    PageWrites("lda #1\n");
    EXPECT_EQ(zx::BackupOwner({std::nullopt, zx::StampName(copy), false}), BackupHolder::Somebodys);
    fs::remove(copy);
    EXPECT_EQ(zx::BackupOwner({std::nullopt, zx::StampName(copy), false}), BackupHolder::Free);
}

// What is not the page's own is never written over unless it is kept aside
// first, and never where the folder keeps the name from the page: the copy
// then goes to a name of the page's own.  Only the own copy is removed.
TEST(BackupOwnerRule, SomebodysFileIsKeptAsideOrLeftAndOnlyTheOwnIsRemoved) {
    using zx::BackupWrite;
    const struct {
        const char* what;
        zx::BackupPlace place;
        BackupWrite write;
        bool remove;
    } rules[] = {
        {"nothing at the backup name", {BackupHolder::Free, true, false}, BackupWrite::Write, false},
        {"the own copy at the backup name", {BackupHolder::Own, true, false}, BackupWrite::Write, true},
        {"the own copy at its own name", {BackupHolder::Own, true, true}, BackupWrite::Write, true},
        {"somebody's file the page may replace",
         {BackupHolder::Somebodys, true, false},
         BackupWrite::KeepAsideFirst,
         false},
        {"somebody's file in a sticky folder", {BackupHolder::Somebodys, false, false}, BackupWrite::Elsewhere, false},
        {"somebody's file at the page's own name",
         {BackupHolder::Somebodys, true, true},
         BackupWrite::Elsewhere,
         false},
        {"another page's file", {BackupHolder::AnotherPage, true, false}, BackupWrite::Elsewhere, false},
        {"another page's file at the page's own name",
         {BackupHolder::AnotherPage, true, true},
         BackupWrite::Elsewhere,
         false},
    };
    for (const auto& r : rules) {
        EXPECT_EQ(zx::BeforeBackupWrite(r.place), r.write) << r.what;
        EXPECT_EQ(zx::MayRemoveBackup(r.place.holder), r.remove) << r.what;
    }
}

}  // namespace
