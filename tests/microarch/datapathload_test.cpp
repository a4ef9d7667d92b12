// What the datapath window reads and writes: memory-source files with all
// four command kinds in file order, and its data display's reads.
#include <cstring>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "iosim/iolinks.h"
#include "microarch/core/memorypeek.h"
#include "sim/programloader.h"
#include "sim/tavro.h"

namespace {

TEST(DatapathLoadTest, AllCommandKindsInFileOrder) {
    InitIosimulator();
    DATAPATH dp;
    std::memset(&dp, 0, sizeof dp);
    dp.regT.cval = 9;
    dp.Q = 7;
    std::istringstream in(
        "; header\r\n#setmemory 20 = 3F\r\n#setmemory 21=40\r\n#clearallmemory\r\n#setmemory 22 = 41\r\n"
        "#setregister A = 5\r\n#setregister cc = ff\r\n#setregister PC = 80\r\n#setregister sp = 7F\r\n"
        "#setregister X = 11\r\n#setregister Y = 12\r\nwm3099\r\n#setregister B = 5\r\n");
    EXPECT_EQ(loadMemorySource(in, &dp, MemorySourceScope::AllCommands), LoadStatus::Ok);
    EXPECT_EQ(dp.mainmem.cont[0x20], 0);
    EXPECT_EQ(dp.mainmem.cont[0x21], 0);
    EXPECT_EQ(dp.mainmem.cont[0x22], 0x41);
    EXPECT_EQ(dp.mainmem.cont[0x30], 0);  // not a command
    EXPECT_EQ(uint8_t(dp.regA.cval), 5);
    EXPECT_EQ(uint8_t(dp.regCC.cval), 0x1F);
    EXPECT_EQ(uint8_t(dp.regPC.cval), 0x80);
    EXPECT_EQ(uint8_t(dp.regSP.cval), 0x7F);
    EXPECT_EQ(uint8_t(dp.regX.cval), 0x11);
    EXPECT_EQ(uint8_t(dp.regY.cval), 0x12);
    EXPECT_EQ(dp.regB.cval, 0);
    EXPECT_EQ(dp.regT.cval, 9);  // neither reset nor T, R, TA, I, Q
    EXPECT_EQ(dp.Q, 7);

    std::istringstream clear("#setregister b = 1\n#clear\n");
    dp.regB.cval = 3;
    loadMemorySource(clear, &dp, MemorySourceScope::AllCommands);
    EXPECT_EQ(dp.regA.cval | dp.regB.cval | dp.regCC.cval | dp.regPC.cval | dp.regSP.cval | dp.regX.cval | dp.regY.cval,
              0);

    // The computer's scope keeps to the memory lines.
    std::istringstream computer("#setregister A = 5\n#setmemory 20 = 3F\n#clearallmemory\n");
    loadMemorySource(computer, &dp);
    EXPECT_EQ(dp.regA.cval, 0);
    EXPECT_EQ(dp.mainmem.cont[0x20], 0x3F);

    EXPECT_EQ(loadMemorySourceFile("/tmp/x.s19", &dp), LoadStatus::UnknownExtension);
    EXPECT_EQ(loadMemorySourceFile("/nonexistent/x.QMEM", &dp), LoadStatus::CannotOpen);
}

}  // namespace

namespace {

// A terminal that offers one key and records the bytes written to it (0 is
// the acknowledge that drops the key).
struct Terminal : IosimDevice {
    std::vector<unsigned char> writes;
    void PortWrite(unsigned char value, int) override { writes.push_back(value); }
    unsigned char PortRead(int) override { return 'k'; }
    void RequestClose() override { destroySHWindowHandle(this); }
};
Terminal* g_terminal = nullptr;
IosimDevice* makeTerminal(int, const char*, int, int) { return g_terminal; }

TEST(DatapathDisplayTest, ShowingAPortNeverAcknowledgesTheTerminal) {
    InitIosimulator();
    Terminal terminal;
    g_terminal = &terminal;
    SetIosimFactory(makeTerminal);
    ASSERT_NE(IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR), 0);
    DATAPATH dp;
    std::memset(&dp, 0, sizeof dp);
    dp.mainmem.mr = 1;  // as in a state that reads the port
    dp.memadd = static_cast<char>(0xFC);
    dp.mainmem.cont[0x30] = 0x99;
    for (int repaint = 0; repaint < 5; ++repaint) EXPECT_EQ(peekMemory(&dp, 0xFC), 'k');
    EXPECT_EQ(peekMemory(&dp, 0x30), 0x99);
    EXPECT_EQ(peekMemory(&dp, 0xFB), 0);  // a pair is not read at FB
    EXPECT_TRUE(terminal.writes.empty());
    // The program's own pair of reads does acknowledge.
    getMemory(0xFC, &dp);
    getMemory(0xFC, &dp);
    EXPECT_EQ(terminal.writes, std::vector<unsigned char>{0});
    SetIosimFactory(nullptr);
    InitIosimulator();
}

}  // namespace
