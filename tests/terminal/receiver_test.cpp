// The receive decoder and one receive poll: every byte the board sends ends
// up in the console, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/terminal/portlink.h"
#include "tests/terminal/simboard.h"
#include "terminal/core/receiver.h"

namespace {

std::string feed(const std::string& before, std::initializer_list<std::string> chunks) {
    TextSink sink;
    sink.text = before;
    ReceiveDecoder d;
    for (const std::string& c : chunks) d.Feed(c.data(), c.size(), sink);
    return sink.text;
}

TEST(ReceiveDecoder, ControlBytes) {
    struct Case {
        const char* name;
        std::string before;
        std::string bytes;
        std::string after;
    } const cases[] = {
        {"CR LF is one line break", "", "A\r\nB", "A\nB"},
        {"NUL never shows", "", std::string("a\0b\0", 4), "ab"},
        {"BS blank BS removes one character", "xyz", "\b \b", "xy"},
        {"bytes before a BS are kept", "q", "xy\b", "qx"},
        {"bytes after a BS are kept", "q", "\bxy", "xy"},
        {"BS on an empty console", "", "\b\bA", "A"},
        {"tab and bell pass", "", "\t\a", "\t\a"},
    };
    for (const Case& c : cases) EXPECT_EQ(feed(c.before, {c.bytes}), c.after) << c.name;
}

TEST(ReceiveDecoder, Utf8AcrossChunksAndInvalidBytesAsLatin1) {
    // "é" and "€" cut between two polls show once each.
    EXPECT_EQ(feed("", {"caf\xc3", "\xa9!"}), "caf\xc3\xa9!");
    EXPECT_EQ(feed("", {"\xe2", "\x82", "\xac"}), "\xe2\x82\xac");
    // Invalid: a lone 0xE9 (ISO-8859-1 é), a stray continuation, an overlong
    // form, a lead cut by an ASCII byte; each byte shows as its Latin-1 char.
    EXPECT_EQ(feed("", {"\xe9t\xe9 "}), "\xc3\xa9t\xc3\xa9 ");
    EXPECT_EQ(feed("", {"\x80"}), "\xc2\x80");
    EXPECT_EQ(feed("", {"\xc0\xaf"}), "\xc3\x80\xc2\xaf");
    EXPECT_EQ(feed("", {"\xc3", "A"}),
              "\xc3\x83"
              "A");
    EXPECT_EQ(feed("", {"\xed\xa0\x80"}), "\xc3\xad\xc2\xa0\xc2\x80");  // a surrogate
    // A CR inside a sequence: the lead shows as Latin-1, the CR is dropped.
    EXPECT_EQ(feed("", {"\xc3\r\n"}), "\xc3\x83\n");

    ReceiveDecoder d;
    TextSink sink;
    d.Feed("\xf0\x9f", 2, sink);
    EXPECT_EQ(sink.text, "");
    EXPECT_EQ(d.Pending(), 2u);
    d.Feed("\x98\x80", 2, sink);
    EXPECT_EQ(sink.text, "\xf0\x9f\x98\x80");
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(ReceiveWaiting, A64KiBBurstArrivesWholeAndInOrder) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    PortLink link;
    ASSERT_EQ(link.port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    std::string burst;
    for (size_t i = 0; burst.size() < 65536; ++i) burst += "line " + std::to_string(i) + "\r\n";
    burst.resize(65536);
    std::string expected;
    for (char c : burst)
        if (c != '\r') expected += c;

    board.Send(burst);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SimBoard::kPatienceMs);
    while (link.shown.text.size() < expected.size() && std::chrono::steady_clock::now() < end) {
        ASSERT_GE(receiveWaiting(link.port, link.decoder, link.shown, 65536), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(link.shown.text.size(), expected.size());
    EXPECT_TRUE(link.shown.text == expected);
}

// A sequence cut between two polls that both bring bytes is one character;
// a cut one that nothing follows shows once a poll finds the line quiet.
TEST(ReceiveWaiting, ACutSequenceWaitsOnlyWhileBytesKeepComing) {
    SimBoard board;
    PortLink link;
    ASSERT_EQ(link.port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    auto poll = [&](const std::string& bytes) {
        if (!bytes.empty()) {
            board.Send(bytes);
            if (!board.WaitReadable(bytes.size())) return -2L;
        }
        return receiveWaiting(link.port, link.decoder, link.shown, 65536);
    };
    EXPECT_EQ(poll("caf\xc3"), 4);
    EXPECT_EQ(link.shown.text, "caf");
    EXPECT_EQ(poll("\xa9!"), 2);
    EXPECT_EQ(link.shown.text, "caf\xc3\xa9!");

    EXPECT_EQ(poll("\xe2\x82"), 2);
    EXPECT_EQ(link.shown.text, "caf\xc3\xa9!");
    EXPECT_EQ(poll(""), 0);
    EXPECT_EQ(link.shown.text, "caf\xc3\xa9!\xc3\xa2\xc2\x82");  // U+00E2 U+0082
    EXPECT_EQ(link.decoder.Pending(), 0u);
    EXPECT_EQ(poll(""), 0);
    EXPECT_EQ(link.shown.text, "caf\xc3\xa9!\xc3\xa2\xc2\x82");
}

TEST(ReceiveWaiting, StopsAtItsLimitAndLeavesTheRestWaiting) {
    SimBoard board;
    PortLink link;
    ASSERT_EQ(link.port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    board.Send(std::string(3000, 'z'));
    ASSERT_TRUE(board.WaitReadable(3000));
    EXPECT_EQ(receiveWaiting(link.port, link.decoder, link.shown, 1000), 1000);
    EXPECT_EQ(receiveWaiting(link.port, link.decoder, link.shown, 10000), 2000);
    EXPECT_EQ(receiveWaiting(link.port, link.decoder, link.shown, 10000), 0);
    ASSERT_TRUE(board.HangUp());
    EXPECT_LT(receiveWaiting(link.port, link.decoder, link.shown, 10000), 0);
}

}  // namespace
