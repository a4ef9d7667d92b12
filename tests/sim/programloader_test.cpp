// Loading S-records and memory-source files into tavro.
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "sim/programloader.h"
#include "tests/sim/machine.h"
#include "tests/support/hostilefiles.h"

namespace {

// Wraps text in a stream so that S-record cases can be written inline.
LoadStatus loadS(const std::string& text) {
    std::istringstream in(text);
    return loadSRecords(in, &tavro);
}

uint8_t mem(int a) { return tavro.mainmem.cont[a]; }

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { resetCore(); }
};

// Loads bars.s19 and checks the program bytes at 0x20 and the vector byte 0x20 at 0xFF. PC stays
// 0x42, so loading writes memory only.
TEST_F(LoaderTest, AssemblerOutputLoadsProgramAndVectorWithoutTouchingRegisters) {
    std::ifstream in(ZX_COMPUTER_DATA "/bars.s19");
    ASSERT_TRUE(in);
    tavro.regPC.cval = 0x42;
    EXPECT_EQ(loadSRecords(in, &tavro), LoadStatus::Ok);
    const uint8_t program[] = {0x92, 0xF0, 0xF0, 0x00, 0x07, 0xE1, 0xFB, 0xE1,
                               0x80, 0x97, 0x05, 0x25, 0xF7, 0x21, 0xFE};
    for (size_t i = 0; i < sizeof program; ++i) EXPECT_EQ(mem(0x20 + int(i)), program[i]) << "at " << 0x20 + i;
    EXPECT_EQ(mem(0xFF), 0x20);
    EXPECT_EQ(uint8_t(tavro.regPC.cval), 0x42);
}

// The .qmem source of the same program must give a byte-identical 256-byte image.
TEST_F(LoaderTest, MemorySourceFromAssemblerGivesTheSameImage) {
    std::ifstream s19(ZX_COMPUTER_DATA "/bars.s19");
    ASSERT_EQ(loadSRecords(s19, &tavro), LoadStatus::Ok);
    uint8_t fromS19[256];
    std::memcpy(fromS19, tavro.mainmem.cont, 256);
    resetCore();
    std::ifstream qmem(ZX_COMPUTER_DATA "/bars.qmem");
    ASSERT_EQ(loadMemorySource(qmem, &tavro), LoadStatus::Ok);
    EXPECT_EQ(0, std::memcmp(fromS19, tavro.mainmem.cont, 256));
}

TEST_F(LoaderTest, RecordRules) {
    struct Case {
        const char* name;
        const char* text;
        LoadStatus status;
        std::vector<std::pair<int, int>> memory;  // address, expected byte
    };
    // Every case starts from a reset core, so an expected 0x00 shows that nothing was written
    // there. An error stops the load but keeps bytes from earlier good records, while a record
    // that fails its own checks writes none of its bytes.
    const Case cases[] = {
        {"S0 skipped", "S00600004844521B\nS1040010AA41\n", LoadStatus::Ok, {{0x10, 0xAA}}},
        {"address taken mod 256, wrapping",
         "S10601FE112233CC\n",
         LoadStatus::Ok,
         {{0xFE, 0x11}, {0xFF, 0x22}, {0x00, 0x33}}},
        {"nothing after S9", "S1040010AA41\nS9030000FC\nS1040011BB41\n", LoadStatus::Ok, {{0x10, 0xAA}, {0x11, 0x00}}},
        {"end of file without S9", "S1040010AA41\n", LoadStatus::Ok, {{0x10, 0xAA}}},
        {"CR LF line ends", "S1040010AA41\r\nS9030000FC\r\n", LoadStatus::Ok, {{0x10, 0xAA}}},
        {"blank lines skipped", "\nS1040010AA41\n   \n", LoadStatus::Ok, {{0x10, 0xAA}}},
        {"lower-case hex", "S1040010aa41\n", LoadStatus::Ok, {{0x10, 0xAA}}},
        {"count 3: no data", "S1030010EC\n", LoadStatus::Ok, {{0x10, 0x00}}},
        {"S5 after good records keeps them",
         "S1040010AA41\nS5030001FB\nS1040011BB41\n",
         LoadStatus::BadRecord,
         {{0x10, 0xAA}, {0x11, 0x00}}},
        {"S2 is an error", "S2050000101234\n", LoadStatus::BadRecord, {}},
        {"text line is an error", "S1040010AA41\nhello\n", LoadStatus::BadRecord, {{0x10, 0xAA}}},
        {"bad hex digit loads nothing of the record", "S1050010AAZZ41\n", LoadStatus::BadRecord, {{0x10, 0x00}}},
        {"fewer bytes than the count", "S1060010AABB\n", LoadStatus::BadRecord, {{0x10, 0x00}}},
        {"more bytes than the count", "S1040010AABB41\n", LoadStatus::BadRecord, {{0x10, 0x00}}},
        {"count digits missing", "S1\n", LoadStatus::BadRecord, {}},
    };
    for (const Case& c : cases) {
        resetCore();
        EXPECT_EQ(loadS(c.text), c.status) << c.name;
        for (auto [address, value] : c.memory) EXPECT_EQ(mem(address), value) << c.name << " at " << address;
    }
}

// The count CB is 203: two address bytes, 200 data bytes and one checksum byte. Data byte i lands
// at address i, so 0xC7 holds 199.
TEST_F(LoaderTest, LongRecordIsReadWhole) {
    // 200 data bytes: a 410-character line, longer than any fixed line buffer.
    std::string line = "S1CB0000";
    for (int i = 0; i < 200; ++i) {
        char b[3];
        std::snprintf(b, sizeof b, "%02X", i);
        line += b;
    }
    line += "00\nS1040010EE41\n";
    EXPECT_EQ(loadS(line), LoadStatus::Ok);
    EXPECT_EQ(mem(0xC7), 0xC7);
    EXPECT_EQ(mem(0x10), 0xEE);  // the second record, not the tail of the first
}

// A record at FA with four bytes: the bytes for FB and FC go to outFB and outFC and memory there
// stays 0, while FA and FD are stored normally.
TEST_F(LoaderTest, BytesOnThePortsGoToThePortLatchesNotMemory) {
    EXPECT_EQ(loadS("S10700FA11223344AA\n"), LoadStatus::Ok);
    EXPECT_EQ(mem(0xFA), 0x11);
    EXPECT_EQ(outFB, 0x22);
    EXPECT_EQ(outFC, 0x33);
    EXPECT_EQ(mem(0xFB), 0x00);
    EXPECT_EQ(mem(0xFC), 0x00);
    EXPECT_EQ(mem(0xFD), 0x44);
}

// The clear and register commands change nothing, so unlisted bytes stay 0x77 and A stays 1.
// "#setmemory 21 3F" lacks the '=' and leaves 0x21 as it was.
TEST_F(LoaderTest, MemorySourceAppliesOnlyMemoryCommands) {
    for (int a = 0; a < 256; ++a) tavro.mainmem.cont[a] = 0x77;
    tavro.regA.cval = 0x01;
    std::istringstream in(
        "Mornasm header line\n"
        "#clearallmemory\n"
        "#setregister A = 5\n"
        "#clearallregisters\n"
        "#setmemory 20 = 3F\r\n"
        "wm1234\n"
        "#setmemory 21 3F\n"
        "#s=42\n");  // empty address: 0; shorter than the command it becomes
    EXPECT_EQ(loadMemorySource(in, &tavro), LoadStatus::Ok);
    EXPECT_EQ(mem(0x20), 0x3F);
    EXPECT_EQ(mem(0x00), 0x42);
    EXPECT_EQ(mem(0x12), 0x77);  // a free line that looks like a command is not one
    EXPECT_EQ(mem(0x21), 0x77);
    EXPECT_EQ(tavro.regA.cval, 0x01);
}

// A lone CR ends a line in both formats. The last .qmem line, which has no line end, is still
// applied.
TEST_F(LoaderTest, ALoneCarriageReturnEndsALine) {
    std::istringstream qmem("header\r#setmemory 20 = 3F\r#setmemory 21 = 40\r\n#setmemory 22=41");
    EXPECT_EQ(loadMemorySource(qmem, &tavro), LoadStatus::Ok);
    EXPECT_EQ(mem(0x20), 0x3F);
    EXPECT_EQ(mem(0x21), 0x40);
    EXPECT_EQ(mem(0x22), 0x41);
    std::istringstream s19("S00600004844521B\rS1040010AA41\rS9030000FC\r");
    EXPECT_EQ(loadSRecords(s19, &tavro), LoadStatus::Ok);
    EXPECT_EQ(mem(0x10), 0xAA);
}

// The extension chooses the format without regard to case, and only the last path component
// counts. An unknown extension is reported before any open, so a missing .qcs gives
// UnknownExtension rather than CannotOpen.
TEST_F(LoaderTest, FileNamesAndOpenFailures) {
    EXPECT_EQ(programKindOf("/a/b/prog.S19"), ProgramKind::SRecords);
    EXPECT_EQ(programKindOf("prog.QMem"), ProgramKind::MemorySource);
    EXPECT_EQ(programKindOf("prog.qcs"), ProgramKind::Unknown);
    EXPECT_EQ(programKindOf("dir.s19/prog"), ProgramKind::Unknown);
    EXPECT_EQ(programKindOf(""), ProgramKind::Unknown);

    EXPECT_EQ(loadProgramFile("/nonexistent/x.qcs", &tavro), LoadStatus::UnknownExtension);
    EXPECT_EQ(loadProgramFile("/nonexistent/x.s19", &tavro), LoadStatus::CannotOpen);
    EXPECT_EQ(loadProgramFile(ZX_COMPUTER_DATA "/bars.s19", &tavro), LoadStatus::Ok);
    // A folder opens like a file here but reads nothing: not a load.
    const std::string folder = ::testing::TempDir() + "loader_folder.s19";
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(loadProgramFile(folder, &tavro), LoadStatus::CannotOpen);
    ::rmdir(folder.c_str());
    EXPECT_STREQ(loadMessage(LoadStatus::UnknownExtension), "Don't recognize this extension");
    EXPECT_STREQ(loadMessage(LoadStatus::CannotOpen), "Error's during load");
    EXPECT_STREQ(loadMessage(LoadStatus::BadRecord), "Error's during load");
    // Ok has no message, so nullptr is returned.
    EXPECT_EQ(loadMessage(LoadStatus::Ok), nullptr);
}

// Whatever is picked in the dialog or the file tree, the loader returns with
// "Error's during load", and memory is as it was.
TEST_F(LoaderTest, FilesThatAreNoProgramCannotBeOpened) {
    // For both extensions, every file HostileFiles builds with kProgramFileLimit must be refused
    // with CannotOpen, and for .qmem also by loadMemorySourceFile. The 0x5A marker at 0x10 shows
    // that nothing was written.
    for (const char* extension : {"s19", "qmem"}) {
        HostileFiles hostile(extension, kProgramFileLimit);
        for (const HostileFile& f : hostile.files()) {
            SCOPED_TRACE(f.name + " as ." + extension);
            tavro.mainmem.cont[0x10] = 0x5A;
            EXPECT_EQ(loadProgramFile(f.path, &tavro), LoadStatus::CannotOpen);
            if (std::string(extension) == "qmem") {
                EXPECT_EQ(loadMemorySourceFile(f.path, &tavro), LoadStatus::CannotOpen);
            }
            EXPECT_EQ(mem(0x10), 0x5A);
        }
    }
    EXPECT_STREQ(loadMessage(LoadStatus::CannotOpen), "Error's during load");
}

}  // namespace
