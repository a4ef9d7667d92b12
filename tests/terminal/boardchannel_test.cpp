// Board commands with a reply, against the simulated board.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/terminal/portlink.h"
#include "tests/terminal/simboard.h"
#include "terminal/core/boardchannel.h"

namespace {

// Each test gets a fresh simulated board, a link whose port is open to it, and board memory set so
// every address holds a different byte.
struct Channel : ::testing::Test {
    SimBoard board;
    PortLink link;
    char reply[600];
    void SetUp() override {
        ASSERT_TRUE(board.Ok());
        ASSERT_EQ(link.port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
        // Address a holds 255 - a, so address 0 reads 0xFF, address 0x23 reads 0xDC and address
        // 255 reads 0.
        for (int a = 0; a < 256; ++a) board.SetMemory(a, static_cast<unsigned char>(255 - a));
    }
    // What is left on the line after a command.  The board sends a marker
    // behind everything else it has to send, so once the marker is read
    // nothing of the command's is still on its way.
    std::string rest() {
        static const std::string kMarker = "<end of line>";
        TextSink sink;
        board.Send(kMarker);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SimBoard::kPatienceMs);
        auto marked = [&] {
            return sink.text.size() >= kMarker.size() &&
                   sink.text.compare(sink.text.size() - kMarker.size(), kMarker.size(), kMarker) == 0;
        };
        // Each pass waits briefly for input, then drains up to 64 KiB through the link's decoder
        // into the sink, until the marker ends the text or kPatienceMs runs out.
        while (!marked() && std::chrono::steady_clock::now() < end) {
            board.WaitReadable(1, 20);
            receiveWaiting(link.port, link.decoder, sink, 1 << 16);
        }
        EXPECT_TRUE(marked()) << "the marker never came: " << sink.text;
        // Without the marker the whole text is returned, so a failure shows everything that did
        // arrive.
        return marked() ? sink.text.substr(0, sink.text.size() - kMarker.size()) : sink.text;
    }
    // A reply that is slow to come on a loaded machine still counts.
    int dump() { return doBoardCommand(link, "d", reply, kMemoryDumpLength, SimBoard::kPatienceMs); }
};

TEST_F(Channel, DumpReadsTheBoardsMemory) {
    ASSERT_EQ(dump(), 1);
    unsigned char memory[256];
    ASSERT_TRUE(decodeMemoryDump(reply, kMemoryDumpLength, memory));
    for (int a = 0; a < 256; ++a) ASSERT_EQ(memory[a], 255 - a) << a;
    EXPECT_EQ(link.paused, 1);
    EXPECT_EQ(link.resumed, 1);
    EXPECT_EQ(rest(), "");
}

TEST_F(Channel, BytesWaitingBeforeTheCommandGoToTheConsoleNotTheReply) {
    board.Send("hello\r\n> ");
    ASSERT_TRUE(board.WaitReadable(9));
    ASSERT_EQ(dump(), 1);
    unsigned char memory[256];
    ASSERT_TRUE(decodeMemoryDump(reply, kMemoryDumpLength, memory));
    EXPECT_EQ(memory[0], 0xFF);
    // The console shows the waiting bytes with the carriage return dropped.
    EXPECT_EQ(link.shown.text, "hello\n> ");
}

TEST_F(Channel, AShortReplyFails) {
    board.SetDumpLength(500);
    // Without a patience argument the default deadline applies, and 500 characters fall short of
    // the expected reply length.
    EXPECT_EQ(doBoardCommand(link, "d", reply, kMemoryDumpLength), 0);
    EXPECT_EQ(link.resumed, 1);  // polling runs again
}

TEST_F(Channel, ALongReplyLeavesTheSurplusForTheConsole) {
    board.SetDumpLength(520);
    EXPECT_EQ(dump(), 1);
    EXPECT_EQ(rest(), "######");
}

TEST_F(Channel, ASlowReplyIsWaitedForToTheDeadline) {
    // The board's echo is the reply's first character; the rest comes late.
    board.SetEcho(false);
    // With no echo and no dump of its own, the board sends nothing until the thread below does.
    board.SetDumpLength(0);
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // One echo character, 512 hex digits and the prompt make 514 characters, the same shape
        // the MemoryDump test decodes.
        board.Send("d" + std::string(512, 'A') + ">");
    });
    const int ok = dump();
    late.join();
    EXPECT_EQ(ok, 1);
}

TEST_F(Channel, NoPortOrAHangUpIsAFailure) {
    ASSERT_TRUE(board.HangUp());
    EXPECT_EQ(doBoardCommand(link, "d", reply, kMemoryDumpLength), 0);
    EXPECT_EQ(doBoardCommand(link, "e", nullptr, 0), 0);
    // Every pause is matched by a resume, even when the command fails.
    EXPECT_EQ(link.paused, link.resumed);

    link.port.CloseDevice();
    EXPECT_EQ(doBoardCommand(link, "e", nullptr, 0), 0);
    EXPECT_EQ(link.paused, link.resumed);
}

TEST_F(Channel, CommandsWithoutAReplyPauseAndReachTheBoard) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(doBoardCommand(link, "wm237F", nullptr, 0), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(doBoardCommand(link, "e", nullptr, 0), 1);
    // This one is refused before it is sent, so the board logs three commands, not four.
    EXPECT_EQ(doBoardCommand(link, "e", nullptr, 5), 0);  // a length without a buffer
    ASSERT_TRUE(board.WaitForCommands(3));
    EXPECT_EQ(board.CommandTexts(), (std::vector<std::string>{"wm237F", "e", "e"}));
    EXPECT_EQ(board.Memory()[0x23], 0);  // zero-filled after the write
    EXPECT_EQ(link.paused, 0);
}

TEST(MemoryDump, NeedsTheFullLengthOfHexDigits) {
    std::string good = "d" + std::string(512, '0') + ">";
    // Mixed case is accepted, so the first two bytes decode as 0xA5 and 0xFF.
    good.replace(1, 4, "a5Ff");
    unsigned char memory[256];
    ASSERT_TRUE(decodeMemoryDump(good.data(), good.size(), memory));
    EXPECT_EQ(memory[0], 0xA5);
    EXPECT_EQ(memory[1], 0xFF);
    EXPECT_FALSE(decodeMemoryDump(good.data(), 513, memory));
    std::string bad = good;
    // Position 300 lies among the hex digits, so this one non-hex character spoils the whole dump.
    bad[300] = 'x';
    EXPECT_FALSE(decodeMemoryDump(bad.data(), bad.size(), memory));
}

TEST(CellText, ReadsLikeTheCLibrary) {
    struct Case {
        const char* text;
        int byte;
    } const cases[] = {{"7F", 0x7F},     {"1G", 0x01}, {"100", 0x00}, {"", 0x00},
                       {"  0x2a", 0x2A}, {"zz", 0x00}, {"-1", 0xFF},  {"fff", 0xFF}};
    // The low byte of the parsed value is kept, so "100" (0x100) gives 0 and "fff" gives 0xFF;
    // parsing stops at the first non-hex character, so "1G" gives 1.
    for (const Case& c : cases) EXPECT_EQ(cellTextToByte(c.text), c.byte) << c.text;
    // The address and the value each go out as two hex digits: 2 * 16 + 3 is 0x23.
    EXPECT_EQ(memoryWriteCommand(2 * 16 + 3, 0x7F), "wm237F");
    EXPECT_EQ(memoryWriteCommand(0, 5), "wm0005");
}

}  // namespace
