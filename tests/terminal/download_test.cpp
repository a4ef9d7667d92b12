// Memory-source lines as board commands, and a whole download to the board.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/portlink.h"
#include "tests/terminal/simboard.h"
#include "terminal/core/download.h"

namespace {

using Commands = std::vector<std::string>;

// Passes the string's pointer and length to boardCommandsForLine, so the table below can compare
// whole command vectors with EXPECT_EQ.
Commands convert(const std::string& line) { return boardCommandsForLine(line.data(), line.size()); }

// Builds the 256 commands a memory clear is expected to produce, one per address from 00 to FF,
// each writing 00; for example a = 0x3C gives "wm3C00".
Commands clearMemory() {
    Commands c;
    // Six characters plus the terminator fit in 8 bytes, and snprintf truncates rather than
    // writing past the buffer.
    char buf[8];
    for (int a = 0; a < 256; ++a) {
        std::snprintf(buf, sizeof buf, "wm%02X00", a);
        c.push_back(buf);
    }
    return c;
}

// The commands expected for a clear-all-registers line, in the order a, x, y, p, s, c; c is set to
// 10 while the others get 00.
const Commands kClearRegisters = {"wra00", "wrx00", "wry00", "wrp00", "wrs00", "wrc10"};

// The cases fix the converter's rules: each field keeps its first two characters ("123=4567" gives
// wm1245), a non-hex character reads as 0 ("G1=zz" gives wm0100), and one digit is padded ("ff=e"
// gives wmFF0E). Keywords match in any case and by prefix, and a malformed or unknown line gives
// no commands.
TEST(BoardCommandsForLine, Table) {
    struct Case {
        std::string line;
        Commands commands;
    } const cases[] = {
        {"#setmemory 10 = 5", {"wm1005"}},
        {"#SETMEM 3=4", {"wm0304"}},
        {"#setmemory 123=4567", {"wm1245"}},
        {"#setmemory G1=zz", {"wm0100"}},
        {"  \t#setmemory ff=e\n", {"wmFF0E"}},
        {"#s 1=2", {"wm0102"}},  // "s" is setmemory in both readers
        {"#setregister pc=1f", {"wrp1F"}},
        {"#setregister sp=FF", {"wrsFF"}},
        {"#setregister CC = 10", {"wrc10"}},
        {"#setr a=7", {"wra07"}},
        {"#setregister x=1", {"wrx01"}},
        {"#setregister Y=2", {"wry02"}},
        {"#setregister B=1", {}},
        {"#setregister AB=1", {}},
        {"#setregister a 1", {}},  // no "="
        {"#setregister", {}},
        {"#setmemory 10 5", {}},
        {"#setmemory 10 =", {}},
        {"#clearallr", kClearRegisters},
        {"#ClearAllRegisters junk", kClearRegisters},
        {"; a comment", {}},
        {"setmemory 1=2", {}},
        {"", {}},
        {"#", {}},
        {"#=5", {}},  // an empty keyword must not wipe the board
        {"#bogus 1=2", {}},
        {"#setmemory" + std::string(40, '1') + " 1=2", {}},  // keyword over 32 characters
    };
    // The streamed line names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(convert(c.line), c.commands) << c.line;

    // The board's order: c, clear and clearall clear memory, ascending.
    for (const char* line : {"#clear", "#c", "#clearall", "#CLEARALLMEMORY"})
        EXPECT_EQ(convert(line), clearMemory()) << line;
}

// Before each test, the PortLink's serial port is opened on the simulated board at 115200 8N1.
struct Download : ::testing::Test {
    SimBoard board;
    PortLink link;
    void SetUp() override {
        ASSERT_TRUE(board.Ok());
        ASSERT_EQ(link.port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    }
    bool run(const std::string& text) { return downloadMemorySource(text, link); }
    // Waits until the board has seen the closing "id".
    Commands seen() {
        // Reads the board's command log every 5 ms until its last entry is "id" or the patience
        // runs out. On a timeout it returns the partial log, so the comparison fails instead of
        // hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SimBoard::kPatienceMs);
        Commands c;
        while (std::chrono::steady_clock::now() < end) {
            c = board.CommandTexts();
            if (!c.empty() && c.back() == "id") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return c;
    }
};

// Even an empty source is framed: "q" goes first and "id" last, and the board's raw input is just
// "qid".
TEST_F(Download, EmptyFileSendsOnlyTheFrame) {
    EXPECT_TRUE(run(""));
    EXPECT_EQ(seen(), (Commands{"q", "id"}));
    EXPECT_EQ(board.Received(), "qid");
}

TEST_F(Download, SendsEveryCommandAfterAPauseAndSetsTheBoard) {
    const std::string qmem =
        "; memory source of count.stavro\n"
        "#clearallmemory\r\n"
        "#clearallregisters\n"
        "#setmemory 00 = 3A\n"
        "#setmemory 01 = 0F\n"
        "#setmemory 10 = 5\n"
        "#setregister PC = 00\n"
        "#setregister A = 42\n"
        "#=00\n";
    // A non-zero byte at 0x80 lets the final check show that the clear-all-memory line really
    // reached that address.
    board.SetMemory(0x80, 0x77);
    // The one pause comes right after "q": what the board has heard when it
    // begins (the next write only follows the pause).
    std::vector<std::string> heardAtPause;
    // The hook waits until the board has at least one byte and records what it has heard at that
    // moment; the expected result is only "q".
    link.beforeWait = [&] {
        board.WaitForReceived(1);
        heardAtPause.push_back(board.Received());
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run(qmem));
    // The run lasts at least the 200 ms pause, and the next check proves it was the only pause.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(link.waits, std::vector<int>{200});
    EXPECT_EQ(heardAtPause, std::vector<std::string>{"q"});

    // The expected order is q, then 256 memory clears, then six register clears, then the set
    // lines in source order, then id. The comment line and "#=00" add nothing.
    Commands expected = {"q"};
    for (const std::string& c : clearMemory()) expected.push_back(c);
    expected.insert(expected.end(), kClearRegisters.begin(), kClearRegisters.end());
    for (const char* c : {"wm003A", "wm010F", "wm1005", "wrp00", "wra42", "id"}) expected.push_back(c);
    const Commands got = seen();
    ASSERT_EQ(got, expected);

    const auto memory = board.Memory();
    EXPECT_EQ(memory[0x00], 0x3A);
    EXPECT_EQ(memory[0x01], 0x0F);
    EXPECT_EQ(memory[0x10], 0x05);
    EXPECT_EQ(memory[0x80], 0x00);  // cleared
    EXPECT_EQ(board.Register('a'), 0x42);
    // The 10 in register c comes from the register clear, since no line sets c.
    EXPECT_EQ(board.Register('c'), 0x10);
}

// "#setmemory 01 = 02" is 18 characters; 493 spaces pad it to 511. The reader cuts the line there,
// so the following "#setmemory 03=04" still becomes its own command.
TEST_F(Download, ALongLineIsReadAsSeveralLines) {
    // 511 characters make one line; the rest of the text is a line of its own.
    const std::string line = "#setmemory 01 = 02" + std::string(511 - 18, ' ') + "#setmemory 03=04\n";
    EXPECT_TRUE(run(line));
    EXPECT_EQ(seen(), (Commands{"q", "wm0102", "wm0304", "id"}));
}

TEST_F(Download, ALoneCarriageReturnEndsALine) {
    // A lone CR, an LF and a CR LF pair each end a line, and the CR LF pair gives no extra
    // command.
    EXPECT_TRUE(run("; header\r#setmemory 01 = 02\r#setmemory 03=04\r\n#setregister A = 5\r"));
    EXPECT_EQ(seen(), (Commands{"q", "wm0102", "wm0304", "wra05", "id"}));
}

TEST_F(Download, StopsAtAFailedWriteAndNeedsAnOpenPort) {
    // The board stops reading, so the line fills up; the 100 ms write timeout makes the download
    // fail instead of blocking.
    board.SetListening(false);
    link.port.SetWriteTimeout(100);
    std::string big;
    // 200 lines of 256 six-character commands come to 307,200 bytes, far more than the line holds.
    for (int i = 0; i < 200; ++i) big += "#clearallmemory\n";  // 300 KiB of commands
    EXPECT_FALSE(run(big));

    // Once the port is closed, OpenPort returns nullptr, and even a one-line download reports
    // failure.
    link.port.CloseDevice();
    EXPECT_FALSE(run("#setmemory 1=2\n"));
}

}  // namespace
