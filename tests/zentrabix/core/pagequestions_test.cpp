/*
 * Checks two decision functions against tables of cases. The first decides which question, if any,
 * a page asks before writing its file, and whether it offers a reload, given what the page
 * recorded and the stamp now on disk. The second decides which step follows the close question and
 * a save made on closing. Each case carries a text that names it when it fails.
 */
#include <gtest/gtest.h>

#include "zentrabix/core/pagequestions.h"

namespace {

using zx::Answer;
using zx::CloseStep;
using zx::SaveQuestion;

// Fixes the device at 7, so the cases differ only in inode, size and modification time; `regular`
// keeps its default, which notPlain overrides.
zx::FileStamp stamp(std::uint64_t inode, std::int64_t size, std::int64_t seconds, long nanoseconds) {
    zx::FileStamp s;
    s.device = 7;
    s.inode = inode;
    s.size = size;
    s.modifiedSeconds = seconds;
    s.modifiedNanoseconds = nanoseconds;
    return s;
}

// The comparison is exact to the nanosecond: 5000 s 250 ns against 251 ns already gives
// OverwriteChanged. A file gone from disk asks nothing. A non-regular file asks nothing of a page
// that read its file, but an unread page still gets ReplaceUnread there, with no reload.
TEST(PageQuestions, TheQuestionBeforeAWriteAndTheReloadQuestion) {
    const zx::FileStamp read = stamp(12, 100, 5000, 250);
    zx::FileStamp notPlain = stamp(14, 4096, 5001, 0);
    notPlain.regular = false;
    const struct {
        const char* what;
        zx::PageFile page;
        std::optional<zx::FileStamp> onDisk;
        SaveQuestion expected;
        bool reload;
    } cases[] = {
        {"as the page left it", {true, read, {}}, read, SaveQuestion::None, false},
        {"no file there any more", {true, read, {}}, std::nullopt, SaveQuestion::None, false},
        {"a new file not yet written", {false, std::nullopt, {}}, std::nullopt, SaveQuestion::None, false},
        {"a file the page could not read", {false, std::nullopt, {}}, read, SaveQuestion::ReplaceUnread, true},
        {"read once, a reload failed", {false, read, {}}, read, SaveQuestion::ReplaceUnread, true},
        {"written 1 ns later", {true, read, {}}, stamp(12, 100, 5000, 251), SaveQuestion::OverwriteChanged, true},
        {"another size", {true, read, {}}, stamp(12, 99, 5000, 250), SaveQuestion::OverwriteChanged, true},
        {"another file in its place",
         {true, read, {}},
         stamp(13, 100, 5000, 250),
         SaveQuestion::OverwriteChanged,
         true},
        {"held, but nothing recorded", {true, std::nullopt, {}}, read, SaveQuestion::OverwriteChanged, true},
        {"a folder in its place", {true, read, {}}, notPlain, SaveQuestion::None, false},
        {"a FIFO the page could not read", {false, std::nullopt, {}}, notPlain, SaveQuestion::ReplaceUnread, false},
    };
    // The path names no file: where the stamps moved, the bytes cannot be
    // read to tell, and that asks.
    for (const auto& c : cases) {
        EXPECT_EQ(zx::QuestionBeforeSave(c.page, c.onDisk, ""), c.expected) << c.what;
        EXPECT_EQ(zx::AsksToReload(c.page, c.onDisk, ""), c.reload) << c.what;
    }
}

// Close follows only a No or a save that succeeded. A dismissed question or a failed save stays
// open when closing may be refused, and keeps the backup when closing is forced.
TEST(PageQuestions, NoEndOfTheCloseQuestionButNoDropsText) {
    const struct {
        Answer answer;
        bool canRefuse;
        CloseStep expected;
    } cases[] = {
        {Answer::Yes, true, CloseStep::Save},      {Answer::Yes, false, CloseStep::Save},
        {Answer::No, true, CloseStep::Close},      {Answer::No, false, CloseStep::Close},
        {Answer::None, true, CloseStep::StayOpen}, {Answer::None, false, CloseStep::KeepBackup},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zx::AfterCloseQuestion(c.answer, c.canRefuse), c.expected)
            << int(c.answer) << (c.canRefuse ? " refusable" : " forced");

    EXPECT_EQ(zx::AfterCloseSave(true, true), CloseStep::Close);
    EXPECT_EQ(zx::AfterCloseSave(true, false), CloseStep::Close);
    EXPECT_EQ(zx::AfterCloseSave(false, true), CloseStep::StayOpen);
    EXPECT_EQ(zx::AfterCloseSave(false, false), CloseStep::KeepBackup);
}

}  // namespace
