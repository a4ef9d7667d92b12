// Control-store sources: the writer byte for byte, the reader on a table of
// good and hostile lines, round trips and the file-level failures.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "microarch/core/controlstore.h"
#include "tests/microarch/storeedit.h"
#include "microarch/core/qcsfile.h"
#include "tests/microarch/builtinstore.h"
#include "tests/microarch/largeststore.h"
#include "tests/support/asstudent.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/scratchfolder.h"

namespace {

bool hasSignal(const ibsig& e, const char* name) {
    unsigned m0, m1;
    signalToBm(name, &m0, &m1);
    return (e.sig[0] & m0) || (e.sig[1] & m1);
}

bool isGated(const ibsig& e, const char* name) {
    unsigned m0, m1;
    signalToBm(name, &m0, &m1);
    return (e.cc[0] & m0) || (e.cc[1] & m1);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A copy of the whole store (on the heap: it is 2 MB).
struct Snapshot {
    std::vector<ibsig> entries;
    Snapshot() : entries(&cop[0][0], &cop[0][0] + kOpcodes * kStates) {}
    bool operator==(const Snapshot& o) const {
        return std::memcmp(entries.data(), o.entries.data(), entries.size() * sizeof(ibsig)) == 0;
    }
};

class QcsTest : public ::testing::Test {
protected:
    void SetUp() override { clearControl(); }
    const ScratchFolder scratch{"qcstest"};
    const std::string dir = scratch.dir.string();
};

TEST_F(QcsTest, WriterBytes) {
    ibsig& fetch = cop[0xFF][3];
    assertSignal(fetch, "MR");
    assertSignal(fetch, "LDI", true);
    fetch.cond = 2;
    ibsig& e = cop[0x12][5];
    std::strcpy(e.comment, "hi\nthere");
    assertSignal(e, "OEX");
    assertSignal(e, "LDPC", true);
    e.cond = 2;
    cop[0x12][2].sig[0] = ~0u;  // states 0..3 of other rows are never written
    assertSignal(cop[0x00][15], "G0");
    EXPECT_EQ(qcsText(),
              "\r\n%LDI\t=Q3*CC[2]"
              "\r\n%MR\t=Q3"
              "\r\n%G0\t=I00*QF"
              "\r\n:I12Q5|hi\nthere|\r\n"
              "\r\n%LDPC\t=I12*Q5*CC[2]"
              "\r\n%OEX\t=I12*Q5");
    clearControl();
    EXPECT_EQ(qcsText(), "");
}

TEST_F(QcsTest, ReaderLines) {
    const struct {
        const char* text;
        unsigned op, state;
        const char* signal;  // asserted there afterwards (null: nothing anywhere)
    } cases[] = {
        {"%LDA =I20*Q12", 0x20, 12, "LDA"},
        {"%LDA =I20*Q4\n%LDX =QC", 0x20, 12, "LDX"},
        {"%LDA =I20*Q4\n%LDX =Q2", 0xFF, 2, "LDX"},
        {"%LDA =I20*Q4\n%LDX =", 0x20, 4, "LDX"},
        {"%LDA\t=(I3c*Q5)", 0x3C, 5, "LDA"},
        {"%LDA = ( I3C*Q5", 0x3C, 5, "LDA"},
        {"%LDA =I20*Q1F", 0xFF, 1, "LDA"},  // one hex digit when the next is no decimal
        {"%LDA", 0, 0, nullptr},
        {"%lda =Q3", 0, 0, nullptr},
        {"%LDA =I2G*Q4", 0, 0, nullptr},
        {"%LDA =I20Q4", 0, 0, nullptr},
        {"#MergeState G0 =I20*Q4", 0x20, 4, "G0"},
        {"#  MergeStates\tG0=I21*Q5", 0x21, 5, "G0"},
        {"#Merge G0 =I20*Q4", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        clearControl();
        mergeQcsText(c.text);
        if (!c.signal) {
            const ibsig zero{};
            bool empty = true;
            for (auto& row : cop)
                for (auto& e : row) empty = empty && std::memcmp(&e, &zero, sizeof zero) == 0;
            EXPECT_TRUE(empty) << c.text;
        } else {
            EXPECT_TRUE(hasSignal(cop[c.op][c.state], c.signal)) << c.text;
        }
    }
}

TEST_F(QcsTest, HostileLinesStayInsideTheStoreAndTheLine) {
    // Each is skipped; none may reach outside cop or read past its line (the
    // sanitizer build runs this).
    const char* lines[] = {
        ":I-1Q5|x|",   "%LDA =I-1*Q5",    "%LDA =Q99", "%LDA =Q16", "%LDA =Q-5", "%LDA =Q3*C",
        "%LDA =Q3*CC", "%LDA =*CC",       "%LDA =I2",  "%LDA =I",   "%LDA =Q",   ":I",
        ":I1",         ":I12Q",           ":I12Q5",    ":I12QG|x|", "#",         "#MergeStat",
        "#MergeState", "#MergeState LDA", "%",         "%=",
    };
    for (const char* l : lines) {
        clearControl();
        mergeQcsText(std::string(l) + "\r\n%LDT =I30*Q6");
        EXPECT_TRUE(hasSignal(cop[0x30][6], "LDT")) << l;
        unsigned count = 0;
        for (auto& row : cop)
            for (auto& e : row) count += (e.sig[0] | e.sig[1]) != 0;
        EXPECT_EQ(count, 1u) << l;
    }
    clearControl();
    mergeQcsText(":I12Q5|" + std::string(600, 'c') + "|\r\n" + std::string(300, 'f') + "\r\n%MR =I12*Q6");
    EXPECT_EQ(std::strlen(cop[0x12][5].comment), 511u);
    EXPECT_EQ(std::strlen(cop[0x12][6].comment), 301u);
    mergeQcsText("%" + std::string(65, 'N') + " =I12*Q7");
    EXPECT_EQ(cop[0x12][7].sig[0] | cop[0x12][7].sig[1], 0u);
}

TEST_F(QcsTest, GatingConditionsAndDirectives) {
    mergeQcsText("\r\n%LDPC\t=I12*Q5*CC[2]\r\n%OEX\t=I12*Q5\r\n%LDI\t=Q3*CC[D]");
    EXPECT_TRUE(isGated(cop[0x12][5], "LDPC"));
    EXPECT_FALSE(isGated(cop[0x12][5], "OEX"));
    EXPECT_EQ(cop[0x12][5].cond, 2);
    EXPECT_TRUE(isGated(cop[0xFF][3], "LDI"));
    EXPECT_EQ(cop[0xFF][3].cond, 13);
    // A directive asserts and makes the entry's gated signals unconditional.
    mergeQcsText("#MergeState G0 =I12*Q5");
    EXPECT_TRUE(hasSignal(cop[0x12][5], "G0"));
    EXPECT_EQ(cop[0x12][5].cond, 0);
    EXPECT_TRUE(isGated(cop[0x12][5], "LDPC"));
}

TEST_F(QcsTest, FreeTextAndComments) {
    mergeQcsText("first line\r\nsecond\r\n%MR\t=I20*Q4\r\n");
    EXPECT_STREQ(cop[0x20][4].comment, "first line\nsecond\n");
    // An unknown signal loses the pending text; a comment line discards it.
    clearControl();
    mergeQcsText("lost\r\n%lda =I20*Q4\r\n%MR =I20*Q5\r\nalso lost\r\n:I21Q6|own|\r\n%MW =I22*Q7");
    EXPECT_STREQ(cop[0x20][5].comment, "");
    EXPECT_STREQ(cop[0x21][6].comment, "own");
    EXPECT_STREQ(cop[0x22][7].comment, "");
    // A bar inside a line is text; a comment may end at the file's last byte.
    clearControl();
    mergeQcsText("\r\n:I12Q5|a|b|\r\n\r\n:I13Q6|last|");
    EXPECT_STREQ(cop[0x12][5].comment, "a|b");
    EXPECT_STREQ(cop[0x13][6].comment, "last");
    // A shared state's comment under any opcode belongs to row FF, where
    // that state's signal lines go, and is saved from there.
    clearControl();
    mergeQcsText("\r\n:I12Q2|reset two|\r\n\r\n%MR\t=I12*Q2");
    EXPECT_STREQ(cop[0xFF][2].comment, "reset two");
    EXPECT_TRUE(hasSignal(cop[0xFF][2], "MR"));
    EXPECT_EQ(qcsText(), "\r\n:IFFQ2|reset two|\r\n\r\n%MR\t=Q2");
    // Cut off without its closing bar: nothing stored.
    clearControl();
    mergeQcsText("\r\n:I12Q5|never closed\r\nmore");
    EXPECT_STREQ(cop[0x12][5].comment, "");
    // In an LF-only file a line ending in a bar ends the comment, and a "%"
    // line ends it too and is read as a signal.
    clearControl();
    mergeQcsText("\n:I12Q5|one|\ntwo|\n:I12Q6|x\n%MR =I12*Q6\n");
    EXPECT_STREQ(cop[0x12][5].comment, "one");
    EXPECT_STREQ(cop[0x12][6].comment, "x\n");
    EXPECT_TRUE(hasSignal(cop[0x12][6], "MR"));
}

TEST_F(QcsTest, RoundTripKeepsCommentsThatLookLikeRecords) {
    const char* comments[] = {"%LDA =Q2 in a comment",
                              "ends in a bar|\nand more",
                              "a|\n%b|\n|",
                              "x\n",
                              "|",
                              "\xC3\xA9t\xC3\xA9",
                              "\n\n",
                              "\r",
                              "a\rb",
                              "a\n\r|"};
    unsigned q = 4;
    for (const char* c : comments) {
        std::strcpy(cop[0x40][q].comment, c);
        ++q;
    }
    assertSignal(cop[0x40][5], "LDA");
    const Snapshot before;
    const std::string text = qcsText();
    clearControl();
    mergeQcsText(text);
    for (q = 4; q < 4 + sizeof comments / sizeof *comments; ++q)
        EXPECT_STREQ(cop[0x40][q].comment, comments[q - 4]) << q;
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(QcsTest, CarriageReturnsInCommentsAreReadOnceAndThenKept) {
    // The file's line ends are CR LF, so a CR before a line break cannot
    // stay; every other CR does.
    const struct {
        const char* file;
        unsigned op, state;
        const char* comment;
    } cases[] = {
        {"\r\n:I12Q5|a\rb|\r\n", 0x12, 5, "a\rb"},
        {"\r\n:I12Q5|a\r\r\nb\r|\r\n", 0x12, 5, "a\nb\r"},
        {"\r\n:I12Q5|\r\r\n|\r\n", 0x12, 5, "\n"},
        {"free\r\r\ntext\r\r\n%MR =I20*Q4", 0x20, 4, "free\ntext\n"},
    };
    for (const auto& c : cases) {
        clearControl();
        mergeQcsText(c.file);
        EXPECT_STREQ(cop[c.op][c.state].comment, c.comment) << c.file;
        const std::string text = qcsText();
        clearControl();
        mergeQcsText(text);
        EXPECT_STREQ(cop[c.op][c.state].comment, c.comment) << c.file;
        EXPECT_EQ(qcsText(), text) << c.file;
    }
    // What the fuzz target found: a comment of one CR came back empty.
    clearControl();
    ASSERT_EQ(mergeQcsFile(ZX_MICROARCH_DATA "/fuzz-comment-cr.qcs"), QcsStatus::Ok);
    EXPECT_STREQ(cop[0x15][4].comment, "\r");
    const std::string text = qcsText();
    EXPECT_EQ(text, "\r\n:I15Q4|\r|\r\n");
    clearControl();
    mergeQcsText(text);
    EXPECT_EQ(qcsText(), text);
}

TEST_F(QcsTest, RandomStoresRoundTripAndMergeIsIdempotent) {
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        clearControl();
        for (int n = 0; n < 300; ++n) {
            const unsigned op = rng() % 256, state = rng() % 16;
            ibsig& e = entryFor(op, state);
            e.sig[0] |= rng() & 0xFFFFFF80u;
            e.sig[1] |= rng() & 0xFFFFF000u;
            // What the format carries: cc within sig, and a condition only
            // with a gated signal.
            e.cc[0] = e.sig[0] & rng();
            e.cc[1] = e.sig[1] & rng();
            e.cond = static_cast<uint8_t>(rng() % 16);
            if (e.cond == 0 || (e.cc[0] | e.cc[1]) == 0) e.cond = 0, e.cc[0] = e.cc[1] = 0;
            std::memset(e.comment, 0, sizeof e.comment);
            if (rng() % 4 == 0) std::snprintf(e.comment, sizeof e.comment, "c%u\n|%%%u|", n, unsigned(rng()));
        }
        const Snapshot written;
        const std::string text = qcsText();
        clearControl();
        mergeQcsText(text);
        ASSERT_TRUE(Snapshot() == written) << round;
        mergeQcsText(text);
        ASSERT_TRUE(Snapshot() == written) << round;
    }
}

TEST_F(QcsTest, FilesExtensionsAndFailedWrites) {
    assertSignal(cop[0x12][5], "MW");
    const std::string path = dir + "/store.QCS";
    ASSERT_EQ(save_hwtavro(path.c_str()), 1);
    EXPECT_EQ(readFile(path), "\r\n%MW\t=I12*Q5");
    clearControl();
    EXPECT_EQ(mergeQcsFile(path), QcsStatus::Ok);
    EXPECT_TRUE(hasSignal(cop[0x12][5], "MW"));

    writeFile(dir + "/prog.stavro", "%LDA =I01*Q4");
    EXPECT_EQ(mergeQcsFile(dir + "/prog.stavro"), QcsStatus::UnknownExtension);
    EXPECT_EQ(mergeQcsFile(dir + "/missing.qcs"), QcsStatus::CannotOpen);
    // A file named ".qcs" alone loads, as it always has; ".qcs~" does not.
    EXPECT_EQ(mergeQcsFile(dir + "/.QCS"), QcsStatus::CannotOpen);
    EXPECT_EQ(mergeQcsFile(dir + "/.qcs~"), QcsStatus::UnknownExtension);
    mkdir((dir + "/folder.qcs").c_str(), 0755);
    EXPECT_EQ(mergeQcsFile(dir + "/folder.qcs"), QcsStatus::CannotOpen);
    EXPECT_FALSE(hasSignal(cop[0x01][4], "LDA"));
    EXPECT_STREQ(qcsLoadMessage(QcsStatus::CannotOpen), "Error's during Control store init");

    // A save that cannot complete reports it and leaves the old file whole.
    EXPECT_EQ(save_hwtavro((dir + "/folder.qcs").c_str()), 0);
    EXPECT_EQ(save_hwtavro((dir + "/nofolder/x.qcs").c_str()), 0);
    // A file the student may not write, in a folder open to all: only the
    // check on the file itself can refuse.
    chmod(dir.c_str(), 0777);
    const std::string locked = dir + "/locked.qcs";
    writeFile(locked, "\r\n%MW\t=I12*Q5");
    chmod(locked.c_str(), 0444);
    assertSignal(cop[0x13][6], "MR");
    const asstudent::Outcome refused =
        asstudent::RunAs(asstudent::Student(), [&](std::string*) { return save_hwtavro(locked.c_str()) == 0 ? 0 : 1; });
    EXPECT_TRUE(refused.ok()) << "the save reported success";
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(readFile(locked), "\r\n%MW\t=I12*Q5");
    // No temporary file is left behind.
    const std::set<std::string> names = NamesIn(dir);
    EXPECT_EQ(names.count("locked.qcs"), 1u);
    for (const std::string& name : names) EXPECT_EQ(name.find("zxsave"), std::string::npos) << name;
}

// The limit is the writer's largest file with room to spare: that file is
// exactly the size the limit is derived from, and it, an older writer's
// form of a store whose comments are all line breaks (each written CR LF)
// and a file of exactly the limit all read back.
TEST_F(QcsTest, TheLargestStoreFitsUnderTheLimitAndReadsBack) {
    const std::string path = dir + "/largest.qcs";
    fillLargestStore();
    const Snapshot largest;
    ASSERT_EQ(save_hwtavro(path.c_str()), 1);
    const std::string text = readFile(path);
    EXPECT_EQ(text.size(), kQcsLargestFile);

    for (auto& row : cop)
        for (auto& e : row)
            if (e.comment[0]) std::memset(e.comment, '\n', kCommentSize - 1);
    const Snapshot breaks;
    std::string older;
    for (char c : qcsText()) {
        if (c == '\n' && (older.empty() || older.back() != '\r')) older += '\r';
        older += c;
    }
    EXPECT_EQ(older.size(), kQcsLargestFile + 3076 * (kCommentSize - 1));

    const struct {
        const char* name;
        std::string bytes;
        const Snapshot& store;
    } cases[] = {
        {"the writer's largest file", text, largest},
        {"an older writer's file", older, breaks},
        {"padded with blank lines to the limit", text + std::string(kQcsFileLimit - text.size(), '\n'), largest},
    };
    for (const auto& c : cases) {
        ASSERT_LE(c.bytes.size(), kQcsFileLimit) << c.name;
        writeFile(path, c.bytes);
        clearControl();
        ASSERT_EQ(mergeQcsFile(path), QcsStatus::Ok) << c.name;
        EXPECT_TRUE(Snapshot() == c.store) << c.name;
    }
}

// Whatever is picked in the dialog or the file tree, the reader returns, and
// the store is as it was.
TEST_F(QcsTest, FilesThatAreNoStoreCannotBeOpened) {
    assertSignal(cop[0x20][4], "MR");
    const Snapshot before;
    HostileFiles hostile("qcs", kQcsFileLimit);
    for (const HostileFile& f : hostile.files()) {
        EXPECT_EQ(mergeQcsFile(f.path), QcsStatus::CannotOpen) << f.name;
        EXPECT_TRUE(Snapshot() == before) << f.name;
    }
}

}  // namespace

namespace {

// The built-in unit's microprogram as a file: it reads back to the store
// made by probing the unit, conditional branches included.
TEST_F(QcsTest, TheBuiltinMicroprogramFileReadsBackExactly) {
    ASSERT_EQ(mergeQcsFile(ZX_MICROARCH_DATA "/builtin.qcs"), QcsStatus::Ok);
    EXPECT_STREQ(cop[0xFF][3].comment, "Fetch: the opcode into I");
    std::memset(cop[0xFF][0].comment, 0, kCommentSize);
    std::memset(cop[0xFF][3].comment, 0, kCommentSize);
    const Snapshot loaded;
    storeFromBuiltinUnit();
    EXPECT_TRUE(Snapshot() == loaded);
    int gated = 0;
    for (auto& row : cop)
        for (auto& e : row) gated += (e.cc[0] | e.cc[1]) != 0;
    EXPECT_GT(gated, 0);
}

}  // namespace
