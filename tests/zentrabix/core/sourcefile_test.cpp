/*
 * Tests how source bytes are decoded to UTF-8 under a guessed encoding and encoded back, and how
 * the line-end mode is chosen. It also tests the file read and replace helpers and the backup
 * name. The encoding tests work on strings alone; the fixture gives the file tests a scratch
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "tests/support/scratchfolder.h"
#include "zentrabix/core/sourcefile.h"

namespace {

using zx::SourceEncoding;

// Invalid UTF-8, with bytes from 0x80 to 0x9F and 0xFF among it, decodes as Latin1. Encoding the
// decoded text with that encoding gives back every byte, the CRLFs included, and reports Latin1 as
// used.
TEST(SourceEncoding, Latin1SourceRoundTripsByteForByte) {
    const std::string bytes = "msg fcs \"\xE5\xE4\xF6 \xC5\xC4\xD6\"\r\n\x80\x9F\xFF\r\n";
    const zx::DecodedSource src = zx::DecodeSource(bytes);
    ASSERT_EQ(src.encoding, SourceEncoding::Latin1);
    EXPECT_NE(src.utf8.find("\xC3\xA5\xC3\xA4\xC3\xB6"), std::string::npos);  // "åäö"
    SourceEncoding used;
    EXPECT_EQ(zx::EncodeSource(src.utf8, src.encoding, &used), bytes);
    EXPECT_EQ(used, SourceEncoding::Latin1);
}

// Valid UTF-8 keeps every byte on decoding, so src.utf8 equals the input, and encoding reproduces
// it unchanged.
TEST(SourceEncoding, ValidUtf8StaysAsItIs) {
    const std::string bytes = "\xEF\xBB\xBF; \xC3\xA5 \xE2\x82\xAC \xF0\x9F\x98\x80\n";
    const zx::DecodedSource src = zx::DecodeSource(bytes);
    EXPECT_EQ(src.encoding, SourceEncoding::Utf8);
    EXPECT_EQ(src.utf8, bytes);
    SourceEncoding used;
    EXPECT_EQ(zx::EncodeSource(src.utf8, src.encoding, &used), bytes);
}

// One bad sequence is enough to make the whole input Latin1, as the last entry shows with a single
// byte among ASCII letters.
TEST(SourceEncoding, MalformedUtf8IsLatin1) {
    const char* const malformed[] = {
        "\xC3",              // cut short
        "\x80",              // lone continuation byte
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\x80",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // no such lead byte
        ("a\xE5"
         "b"),  // Latin-1 in ASCII text
    };
    for (const char* m : malformed) {
        EXPECT_EQ(zx::DecodeSource(m).encoding, SourceEncoding::Latin1) << m;
    }
}

TEST(SourceEncoding, TextBeyondLatin1IsWrittenAsUtf8) {
    // Nothing is lost when a Latin-1 source gets a character it cannot hold.
    const std::string text = "a \xE2\x82\xAC b";
    // `used` reports Utf8, so the caller learns the file's encoding has changed, while the text
    // itself is written as it stands.
    SourceEncoding used;
    EXPECT_EQ(zx::EncodeSource(text, SourceEncoding::Latin1, &used), text);
    EXPECT_EQ(used, SourceEncoding::Utf8);
}

// Only the first line end counts: a CR followed later by a CRLF gives Cr. A CR at the very end is
// Cr without waiting for an LF, and text with no line end gives no value.
TEST(SourceEncoding, FirstLineEndSetsTheMode) {
    EXPECT_EQ(zx::DetectLineEnd("a\r\nb\n"), zx::LineEnd::CrLf);
    EXPECT_EQ(zx::DetectLineEnd("a\rb\r\n"), zx::LineEnd::Cr);
    EXPECT_EQ(zx::DetectLineEnd("a\nb\r\n"), zx::LineEnd::Lf);
    EXPECT_EQ(zx::DetectLineEnd("abc\r"), zx::LineEnd::Cr);
    EXPECT_FALSE(zx::DetectLineEnd("abc").has_value());
}

class SourceFiles : public ::testing::Test {
protected:
    // `dir` is initialised from `scratch`, so it must stay declared after it.
    const ScratchFolder scratch{"zx-sourcefile-"};
    const std::string dir = scratch.dir.string();
};

TEST_F(SourceFiles, WriteThenReadGivesTheSameBytes) {
    const std::string path = dir + "/a b\"c\\d.stavro";
    // The explicit length 7 keeps the embedded NUL, where the constructor from a plain literal
    // would stop.
    const std::string bytes("x\0y\r\n\xE5\xFF", 7);
    ASSERT_TRUE(ReplaceFileContents(path, bytes));
    std::string back;
    ASSERT_TRUE(ReadRegularFile(path, zx::kSourceFileLimit, &back) == ReadStatus::Ok);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(zx::BackupPathFor(path), path + "~~~");
}

// A failed read leaves its output string untouched, whether the path is missing or is a directory.
TEST_F(SourceFiles, FailuresAreReported) {
    std::string out = "kept";
    EXPECT_FALSE(ReadRegularFile(dir + "/missing.stavro", zx::kSourceFileLimit, &out) == ReadStatus::Ok);
    EXPECT_FALSE(ReadRegularFile(dir, zx::kSourceFileLimit, &out) == ReadStatus::Ok);  // a directory
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(ReplaceFileContents(dir + "/no/such/dir/a.stavro", "x"));
    EXPECT_FALSE(ReplaceFileContents(dir, "x"));
}

}  // namespace
