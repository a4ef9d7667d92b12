#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "hwqlib/file/backupfile.h"
#include "tests/support/asstudent.h"
#include "tests/support/immutablefile.h"
#include "tests/support/scratchfolder.h"
#include "zentrabix/core/backupplace.h"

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

// The scenes below are real folders of the kinds a course shares, each with
// the source prog.stavro (the student may write it) and something at its
// backup name; the page is the student's, run as the student.

using asstudent::Identity;
using zx::CopyWrite;
using zx::OpenAnswer;

enum class Folder { Own, Group, StickyGroup, StickyForAll, ReadOnly };

// What stands at the backup name before the page writes there.
enum class AtName {
    Nothing,
    TheFilesText,          // the student's, holding the source's bytes
    StudentsText,          // the student's, holding text a failed quit left
    ClassmatesText,        // a classmate's copy of other text
    ClassmatesSameText,    // a classmate's copy of the very text the page writes
    ClassmatesFilesText,   // a classmate's copy holding the source's bytes
    ClassmatesUnreadable,  // a classmate's copy the student may not read
    ClassmatesLink,        // a classmate's link to the source
    AFolder,
    AnotherPagesFile,  // the student's file, which another page holds
};

const std::string kFile = "lda #1\n", kText = "lda #1\nnop\n";
const std::string kStudentsText = "typed at the last quit\n", kClassmatesText = "their unsaved text\n";

const std::string& oldText(AtName at) {
    static const std::string none;
    switch (at) {
        case AtName::TheFilesText:
        case AtName::ClassmatesFilesText: return kFile;
        case AtName::StudentsText:
        case AtName::AnotherPagesFile: return kStudentsText;
        case AtName::ClassmatesText:
        case AtName::ClassmatesUnreadable: return kClassmatesText;
        case AtName::ClassmatesSameText: return kText;
        default: return none;
    }
}

void put(const fs::path& p, const std::string& text, mode_t mode, const Identity& who) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), mode);
    asstudent::GiveTo(p.string(), who);
}

struct stat lstatOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

std::string nameOf(const std::string& path) { return path.empty() ? "" : fs::path(path).filename().string(); }

// One folder with its source and what stands at the backup name.
struct Scene {
    Scene(Folder kind, AtName at, bool immutable) : at(at) {
        const Identity student = asstudent::Student(), teacher{asstudent::Teacher().uid, asstudent::kCourseGid, {}};
        const Identity studentInCourse{student.uid, asstudent::kCourseGid, {}};
        const Identity classmate{asstudent::OtherStudent().uid, asstudent::kCourseGid, {}};
        const struct {
            mode_t mode;
            Identity owner;
        } folders[] = {{0755, student}, {02770, teacher}, {03770, teacher}, {01777, {0, 0, {}}}, {02750, teacher}};
        const auto& f = folders[static_cast<int>(kind)];
        dir = scratch.dir / "work";
        fs::create_directory(dir);
        asstudent::GiveTo(dir.string(), f.owner);
        ::chmod(dir.c_str(), f.mode);
        source = dir / "prog.stavro";
        backup = dir / "prog.stavro~~~";
        const Identity& mine = kind == Folder::Own ? student : studentInCourse;
        put(source, kFile, 0660, kind == Folder::Own ? student : teacher);
        switch (at) {
            case AtName::Nothing: break;
            case AtName::TheFilesText:
            case AtName::StudentsText:
            case AtName::AnotherPagesFile: put(backup, oldText(at), 0640, mine); break;
            case AtName::ClassmatesText:
            case AtName::ClassmatesSameText:
            case AtName::ClassmatesFilesText: put(backup, oldText(at), 0664, classmate); break;
            case AtName::ClassmatesUnreadable: put(backup, oldText(at), 0600, classmate); break;
            case AtName::ClassmatesLink:
                fs::create_symlink(source, backup);
                asstudent::GiveTo(backup.string(), classmate);
                break;
            case AtName::AFolder:
                fs::create_directory(backup);
                asstudent::GiveTo(backup.string(), mine);
                break;
        }
        if (immutable) fixed = std::make_unique<Immutable>(backup.string());
        planted = lstatOf(backup);
        // The course folders need the test users; a file that refuses to be
        // replaced needs a file system and a process that can make one.
        runsHere = (kind == Folder::Own || asstudent::CanSwitchUsers()) && (!fixed || fixed->set);
    }
    // Runs `steps` as the student on a page of the source, fresh as opened;
    // another page holds the backup name where the scene says so.  The
    // fields the steps said, in order.
    std::vector<std::string> OnPage(
        const std::function<bool(zx::PageBackup& page, std::vector<std::string>* said)>& steps) const {
        const asstudent::Outcome o = asstudent::RunAs(asstudent::Student(), [&](std::string* say) {
            zx::PageBackup page(
                [&](const std::string& name) { return at == AtName::AnotherPagesFile && name == backup.string(); });
            page.SetSource(source.string());
            std::vector<std::string> said;
            const bool ok = steps(page, &said);
            for (const std::string& field : said) *say += field + '\x1f';
            return ok ? 0 : 1;
        });
        EXPECT_TRUE(o.ok()) << "status " << o.status << ", signal " << o.signal;
        std::vector<std::string> fields;
        std::istringstream in(o.said);
        for (std::string field; std::getline(in, field, '\x1f');) fields.push_back(field);
        return fields;
    }
    // What stood at the backup name is there as it was.
    void ExpectPlantedStays() const {
        const struct stat now = lstatOf(backup);
        EXPECT_EQ(now.st_ino, planted.st_ino);
        EXPECT_EQ(now.st_uid, planted.st_uid);
        if (S_ISREG(planted.st_mode)) {
            EXPECT_EQ(Slurp(backup), oldText(at));
        }
    }

    ScratchFolder scratch{"zxplace"};
    AtName at;
    bool runsHere = false;
    fs::path dir, source, backup;
    std::unique_ptr<Immutable> fixed;  // before the scratch folder goes: it could not be removed
    struct stat planted {};
};

const char* toldName(CopyWrite::Told told) {
    switch (told) {
        case CopyWrite::Written: return "written";
        case CopyWrite::KeptAside: return "kept aside";
        case CopyWrite::Beside: return "beside";
        case CopyWrite::NoCopy: return "no copy";
    }
    return "?";
}

// The scene's file opened on a page, its open-time question answered with
// `answer`: whether it was asked and where the old copy is kept, what it
// offered, what the page's first copy told, the copy's name and its bytes.
std::vector<std::string> openAndAnswer(const Scene& scene, OpenAnswer answer) {
    return scene.OnPage([answer](zx::PageBackup& page, std::vector<std::string>* say) {
        const zx::OldCopyAtOpen found = page.BeforeOpenQuestion(kFile);
        say->push_back(found.Asks() ? "asked, kept as '" + nameOf(found.kept.name) + "'" : "not asked");
        say->push_back(found.old.bytes);
        const std::string text = answer == OpenAnswer::ShowCopy ? found.old.bytes : kFile;
        const CopyWrite written = page.AfterOpenQuestion(found, answer, text);
        say->insert(say->end(), {toldName(written.told), nameOf(page.CopyName()), Slurp(page.CopyName())});
        page.RemoveOwn();
        return true;
    });
}

// What the page did before: nothing, or it wrote its copy of the file, which
// another zentrabix of the student's may then have written over.
enum class Before { Nothing, ItsCopy, ItsCopyRewrittenAlike, ItsCopyRewritten };

// The tables name each file by what follows "prog.stavro"; a folder holds the
// source and at most one name more.
std::string file(const char* suffix) { return *suffix ? "prog.stavro" + std::string(suffix) : ""; }
std::set<std::string> sourceAnd(const char* suffix) {
    std::set<std::string> names{"prog.stavro"};
    if (*suffix) names.insert(file(suffix));
    return names;
}

// Where a save's copy goes, by what stands at the name, what the page
// recorded there and what the folder lets the student replace; what is kept
// aside and what the host is told.  A second save goes where the first did
// and says nothing: nothing is kept or written beside at every save.  The
// page's close then removes its own copy and nothing else.
TEST(BackupPlace, WhereASavesCopyGoesAndWhatIsKeptAside) {
    using F = Folder;
    using A = AtName;
    using B = Before;
    using T = CopyWrite;
    const struct {
        const char* name;
        Folder folder;
        AtName at;
        Before before;
        bool immutable;  // what is at the name refuses to be replaced
        CopyWrite::Told told;
        const char* copy;  // where the page's copy is then
        const char* kept;  // where what stood there is kept
        const char* left;  // beside the source once the page has removed its own copy
    } cases[] = {
        {"a free name", F::Own, A::Nothing, B::Nothing, false, T::Written, "~~~", "", ""},
        {"its own copy", F::Own, A::Nothing, B::ItsCopy, false, T::Written, "~~~", "", ""},
        {"its copy written again alike by another zentrabix", F::Own, A::Nothing, B::ItsCopyRewrittenAlike, false,
         T::Written, "~~~", "", ""},
        {"its copy written over with other text", F::Own, A::Nothing, B::ItsCopyRewritten, false, T::KeptAside, "~~~",
         "~~~1", "~~~1"},
        {"the text a failed quit left", F::Own, A::StudentsText, B::Nothing, false, T::KeptAside, "~~~", "~~~1",
         "~~~1"},
        {"that text, refusing to be replaced", F::Own, A::StudentsText, B::Nothing, true, T::Beside, "~~~-1", "",
         "~~~"},
        {"a folder", F::Own, A::AFolder, B::Nothing, false, T::Beside, "~~~-1", "", "~~~"},
        {"another page's file", F::Own, A::AnotherPagesFile, B::Nothing, false, T::Beside, "~~~-1", "", "~~~"},
        {"a classmate's copy of the same text, group folder (2770)", F::Group, A::ClassmatesSameText, B::Nothing, false,
         T::Written, "~~~", "", ""},
        {"a classmate's copy, group folder (2770)", F::Group, A::ClassmatesText, B::Nothing, false, T::KeptAside, "~~~",
         "~~~1", "~~~1"},
        {"a classmate's copy the student may not read (2770)", F::Group, A::ClassmatesUnreadable, B::Nothing, false,
         T::Beside, "~~~-1", "", "~~~"},
        {"a classmate's link to the source (2770)", F::Group, A::ClassmatesLink, B::Nothing, false, T::Written, "~~~",
         "", ""},
        {"a classmate's copy of the same text, sticky group folder (3770)", F::StickyGroup, A::ClassmatesSameText,
         B::Nothing, false, T::Beside, "~~~-1", "", "~~~"},
        {"a classmate's copy, sticky group folder (3770)", F::StickyGroup, A::ClassmatesText, B::Nothing, false,
         T::Beside, "~~~-1", "", "~~~"},
        {"a classmate's copy, sticky folder for all (1777)", F::StickyForAll, A::ClassmatesText, B::Nothing, false,
         T::Beside, "~~~-1", "", "~~~"},
        {"the student's own text, sticky folder for all (1777)", F::StickyForAll, A::StudentsText, B::Nothing, false,
         T::KeptAside, "~~~", "~~~1", "~~~1"},
        {"a read-only folder (2750)", F::ReadOnly, A::Nothing, B::Nothing, false, T::NoCopy, "~~~", "", ""},
        {"a classmate's copy, read-only folder (2750)", F::ReadOnly, A::ClassmatesText, B::Nothing, false, T::NoCopy,
         "~~~", "", "~~~"},
    };
    ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene scene(c.folder, c.at, c.immutable);
        if (!scene.runsHere) continue;
        const std::vector<std::string> said = scene.OnPage([&](zx::PageBackup& page, std::vector<std::string>* say) {
            if (c.before != Before::Nothing) {
                if (page.Write(kFile).told != CopyWrite::Written) return false;
                const std::string other = c.before == Before::ItsCopyRewrittenAlike ? kFile : "other text\n";
                if (c.before != Before::ItsCopy &&
                    !WriteBackupCopy(scene.backup.string(), other, BackupSourceOf(scene.source.string())))
                    return false;
            }
            const CopyWrite first = page.Write(kText);
            *say = {toldName(first.told), nameOf(first.stoodAt), nameOf(first.name), nameOf(page.CopyName()),
                    Slurp(page.CopyName())};
            const CopyWrite second = page.Write(kText + "sta $80\n");
            say->insert(say->end(), {toldName(second.told), nameOf(page.CopyName()), Slurp(page.CopyName())});
            page.RemoveOwn();
            return true;
        });
        ASSERT_EQ(said.size(), 8u);
        const bool written = c.told != CopyWrite::NoCopy;
        const bool tellsNames = c.told == CopyWrite::KeptAside || c.told == CopyWrite::Beside;
        EXPECT_EQ(said[0], toldName(c.told));
        EXPECT_EQ(said[1], tellsNames ? file("~~~") : "");
        EXPECT_EQ(said[2], file(c.told == CopyWrite::KeptAside ? c.kept : c.told == CopyWrite::Beside ? c.copy : ""));
        EXPECT_EQ(said[3], file(c.copy));
        EXPECT_EQ(said[4], written ? kText : oldText(c.at));
        EXPECT_EQ(said[5], toldName(written ? CopyWrite::Written : CopyWrite::NoCopy)) << "at the second save";
        EXPECT_EQ(said[6], file(c.copy));
        if (written) {
            EXPECT_EQ(said[7], kText + "sta $80\n");
        }
        EXPECT_EQ(NamesIn(scene.dir), sourceAnd(c.left));
        EXPECT_EQ(Slurp(scene.source), kFile) << "the source is never written through";
        if (*c.kept) {
            EXPECT_EQ(Slurp(scene.dir / file(c.kept)),
                      c.before == Before::ItsCopyRewritten ? "other text\n" : oldText(c.at));
            if (asstudent::CanSwitchUsers()) {
                EXPECT_EQ(lstatOf(scene.dir / file(c.kept)).st_uid, asstudent::Student().uid);
            }
        }
        if (c.at != AtName::Nothing && std::string(c.copy) != "~~~") scene.ExpectPlantedStays();
    }
}

// The open-time question, by whose old copy stands at the name, the folder
// and the answer: whether it is asked, where the old copy is kept (or that
// it is left as it is), where the page's first copy goes and what it holds,
// and what the page's close leaves.
TEST(BackupPlace, TheOldCopyAtOpenIsKeptOrLeftAsTheAnswerSays) {
    using F = Folder;
    using A = AtName;
    using T = CopyWrite;
    const OpenAnswer no = OpenAnswer::KeepFile, yes = OpenAnswer::ShowCopy;
    const char* const notAsked = nullptr;
    const char* const leftAsItIs = "";
    const struct {
        const char* name;
        Folder folder;
        AtName at;
        bool immutable;
        OpenAnswer answer;
        const char* asked;  // where the question says the old copy is kept
        CopyWrite::Told told;
        const char* copy;
        bool holdsOld;     // the page's copy (or what is at its name) holds the old copy's text, not the file's
        const char* left;  // beside the source once the page has removed its own copy
    } cases[] = {
        {"a free name", F::Own, A::Nothing, false, no, notAsked, T::Written, "~~~", false, ""},
        {"a copy of the file's own bytes", F::Own, A::TheFilesText, false, no, notAsked, T::Written, "~~~", false, ""},
        {"another page's file", F::Own, A::AnotherPagesFile, false, no, notAsked, T::Beside, "~~~-1", false, "~~~"},
        {"the student's text, No", F::Own, A::StudentsText, false, no, "~~~1", T::Written, "~~~", false, "~~~1"},
        {"the student's text, Yes: the page's own now", F::Own, A::StudentsText, false, yes, "~~~1", T::Written, "~~~",
         true, ""},
        {"the student's text refusing to be replaced, No", F::Own, A::StudentsText, true, no, "~~~1", T::Beside,
         "~~~-1", false, "~~~"},
        {"the student's own text, sticky folder for all (1777), Yes", F::StickyForAll, A::StudentsText, false, yes,
         "~~~1", T::Written, "~~~", true, ""},
        {"the student's own text, sticky folder for all (1777), No", F::StickyForAll, A::StudentsText, false, no,
         "~~~1", T::Written, "~~~", false, "~~~1"},
        {"the student's own text, read-only folder (2750), Yes", F::ReadOnly, A::StudentsText, false, yes, leftAsItIs,
         T::NoCopy, "~~~", true, "~~~"},
        // A classmate's file is no copy of the student's page, whatever it
        // holds and whether or not the folder lets her replace it: never
        // offered, never kept aside, never written over.
        {"a classmate's copy, group folder (2770)", F::Group, A::ClassmatesText, false, no, notAsked, T::Beside,
         "~~~-1", false, "~~~"},
        {"a classmate's copy of the file's bytes, group folder (2770)", F::Group, A::ClassmatesFilesText, false, no,
         notAsked, T::Beside, "~~~-1", false, "~~~"},
        {"a classmate's copy, sticky group folder (3770)", F::StickyGroup, A::ClassmatesText, false, no, notAsked,
         T::Beside, "~~~-1", false, "~~~"},
        {"a classmate's copy, sticky folder for all (1777)", F::StickyForAll, A::ClassmatesText, false, no, notAsked,
         T::Beside, "~~~-1", false, "~~~"},
        {"a classmate's copy, read-only folder (2750)", F::ReadOnly, A::ClassmatesText, false, no, notAsked, T::NoCopy,
         "~~~", true, "~~~"},
    };
    ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene scene(c.folder, c.at, c.immutable);
        if (!scene.runsHere) continue;
        const std::vector<std::string> said = openAndAnswer(scene, c.answer);
        ASSERT_EQ(said.size(), 5u);
        EXPECT_EQ(said[0], c.asked ? "asked, kept as '" + file(c.asked) + "'" : "not asked");
        EXPECT_EQ(said[2], toldName(c.told));
        EXPECT_EQ(said[3], file(c.copy));
        EXPECT_EQ(said[4], c.holdsOld ? oldText(c.at) : kFile);
        EXPECT_EQ(NamesIn(scene.dir), sourceAnd(c.left));
        EXPECT_EQ(Slurp(scene.source), kFile);
        if (c.at != AtName::Nothing && (std::string(c.copy) != "~~~" || c.told == CopyWrite::NoCopy))
            scene.ExpectPlantedStays();
    }
}

// A page's own series beside its backup name holds the copies its pages
// wrote where that name was taken.  Behind a classmate's file at the name,
// the student's own differing copy there is offered, the newest of several;
// a classmate's file there is not.  Yes makes it the page's copy; No keeps
// its text aside and the page's copy takes its name, so that the next open
// does not offer it again.
TEST(BackupPlace, HerOwnCopyBehindAClassmatesFileIsOffered) {
    using T = CopyWrite;
    const OpenAnswer no = OpenAnswer::KeepFile, yes = OpenAnswer::ShowCopy;
    // A file of the page's own series: its suffix, whose it is, its text and
    // how many seconds ago it was written.
    struct InSeries {
        const char* suffix;
        bool students;
        const char* text;
        int age;
    };
    const char* const notAsked = nullptr;
    const InSeries hers{"~~~-1", true, "hers\n", 60}, theirs{"~~~-1", false, "planted\n", 60};
    const struct {
        const char* name;
        std::vector<InSeries> series;
        bool immutable;  // the series' first file refuses to be replaced
        OpenAnswer answer;
        const char* asked;  // where the question says the old copy is kept
        const char* offers;
        T::Told told;
        const char* copy;
        std::set<std::string> left;  // besides the source, once the page has removed its own copy
        bool freeName = false;       // in her own folder, nothing at the backup name
    } cases[] = {
        {"her copy, Yes", {hers}, false, yes, "~~~1", "hers\n", T::Written, "~~~-1", {"~~~"}},
        {"her copy, No", {hers}, false, no, "~~~1", "hers\n", T::Written, "~~~-1", {"~~~", "~~~1"}},
        {"her copy refusing the write, No", {hers}, true, no, "~~~1", "hers\n", T::Beside, "~~~-2", {"~~~", "~~~-1"}},
        {"the newest of her copies",
         {{"~~~-1", true, "older\n", 120},
          {"~~~-2", true, "newest\n", 60},
          {"~~~-3", true, "lda #1\n", 0},
          {"~~~-4", false, "a classmate's, newer\n", 0}},
         false,
         yes,
         "~~~1",
         "newest\n",
         T::Written,
         "~~~-2",
         {"~~~", "~~~-1", "~~~-3", "~~~-4"}},
        {"a classmate's file in the series", {theirs}, false, no, notAsked, "", T::Beside, "~~~-2", {"~~~", "~~~-1"}},
        {"her copy, the backup name free", {hers}, false, no, "~~~1", "hers\n", T::Written, "~~~-1", {"~~~1"}, true},
    };
    ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AtName at = c.freeName ? AtName::Nothing : AtName::ClassmatesText;
        Scene scene(c.freeName ? Folder::Own : Folder::StickyForAll, at, false);
        if (!scene.runsHere) continue;
        const Identity student{asstudent::Student().uid, asstudent::kCourseGid, {}};
        const Identity classmate{asstudent::OtherStudent().uid, asstudent::kCourseGid, {}};
        for (const InSeries& f : c.series) {
            const fs::path p = scene.dir / file(f.suffix);
            put(p, f.text, 0640, f.students ? student : classmate);
            const timespec when[2] = {{::time(nullptr) - f.age, 0}, {::time(nullptr) - f.age, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), when, AT_SYMLINK_NOFOLLOW), 0);
        }
        std::unique_ptr<Immutable> fixed;
        if (c.immutable) {
            fixed = std::make_unique<Immutable>((scene.dir / file(c.series[0].suffix)).string());
            if (!fixed->set) continue;
        }
        const std::vector<std::string> said = openAndAnswer(scene, c.answer);
        ASSERT_EQ(said.size(), 5u);
        EXPECT_EQ(said[0], c.asked ? "asked, kept as '" + file(c.asked) + "'" : "not asked");
        EXPECT_EQ(said[1], c.offers);
        EXPECT_EQ(said[2], toldName(c.told));
        EXPECT_EQ(said[3], file(c.copy));
        EXPECT_EQ(said[4], c.answer == yes ? c.offers : kFile);
        std::set<std::string> left{"prog.stavro"};
        for (const std::string& suffix : c.left) left.insert(file(suffix.c_str()));
        EXPECT_EQ(NamesIn(scene.dir), left);
        if (c.asked && left.count(file(c.asked))) {
            EXPECT_EQ(Slurp(scene.dir / file(c.asked)), c.offers) << "what No keeps";
        }
        for (const InSeries& f : c.series) {
            if (left.count(file(f.suffix))) {
                EXPECT_EQ(Slurp(scene.dir / file(f.suffix)), f.text) << f.suffix;
            }
        }
        EXPECT_EQ(Slurp(scene.source), kFile);
        if (at != AtName::Nothing) scene.ExpectPlantedStays();
    }
}

// A page whose name has no bytes for the file system (a name the toolkit
// cannot convert) has no backup name: nothing is written, least of all a
// copy named after nothing in the current folder.
TEST(BackupPlace, ASourceWithoutANameHasNoCopy) {
    const ScratchFolder scratch("zxnoname");
    const fs::path was = fs::current_path();
    fs::current_path(scratch.dir);
    zx::PageBackup page([](const std::string&) { return false; });
    page.SetSource("");
    EXPECT_EQ(page.Write(kText).told, CopyWrite::NoCopy);
    const zx::OldCopyAtOpen found = page.BeforeOpenQuestion(kFile);
    EXPECT_EQ(page.AfterOpenQuestion(found, OpenAnswer::KeepFile, kFile).told, CopyWrite::NoCopy);
    fs::current_path(was);
    EXPECT_TRUE(fs::is_empty(scratch.dir));
}

}  // namespace
