// Memory-source command lines and a program loaded from a memory-source file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "hwqlib/hwqlib.h"
#include "tests/iosim/fake_device.h"
#include "tests/sim/machine.h"

namespace {

// What convert reports: the return value, the buffer after conversion, and the length output.
struct Converted {
    int result;
    std::string line;
    int length;
};

// Runs convertTavroCommand on a copy of text in a zeroed buffer of the full command-line size.
Converted convert(const std::string& text) {
    char buf[TAVRO_COMMAND_LINE] = {};
    // Copies at most size-1 bytes, so the buffer always ends in a terminator.
    std::strncpy(buf, text.c_str(), sizeof buf - 1);
    // Starts at -1 so that a call which does not store a length shows as -1 in the table.
    int length = -1;
    const int r = convertTavroCommand(buf, &length);
    return {r, buf, length};
}

// Each row gives a source line and the expected result, rewritten buffer and length. For example,
// "#setmemory 20 = 3F" becomes "wm203F", and a line that is no command is left as it was.
TEST(MemorySource, CommandLines) {
    struct Case {
        const char* line;
        int result;
        const char* after;
        // The length of the rewritten text where one is stored, for example 6 for "wm203F" and 4
        // for "wc1F".
        int length;  // -1: not stored
    } cases[] = {
        {"#setmemory 20 = 3F\n", 1, "wm203F", 6},
        {"#SETMEM 20=3F", 1, "wm203F", 6},
        {"#setmemory 123 = 4567", 1, "wm1245", 6},
        {"#setmemory 20 3F", 0, "#setmemory 20 3F", -1},
        {"setmemory 20 = 3F", 0, "setmemory 20 = 3F", -1},
        {"  \t # setmemory 2 = F", 1, "wm020F", 6},
        {"#setregister cc = 1f", 1, "wc1F", 4},
        {"#setregister C = 5", 1, "wc05", 4},
        {"#setregister sp = 80", 1, "ws80", 4},
        {"#setregister Pc=10", 1, "wp10", 4},
        {"#setregister a = 1", 1, "wa01", 4},
        {"#setregister x = 2", 1, "wx02", 4},
        {"#setregister Y = 3", 1, "wy03", 4},
        {"#setregister PCX = 1", 0, "#setregister PCX = 1", -1},
        {"#setregister B = 5", 1, "#setregister B = 5", 4},
        {"#setregister", 1, "#setregister", -1},
        {"#setregister A 5", 0, "#setregister A 5", -1},
        {"#setregister abcdefghijklmnopqrstuvwxyzabcdefg = 1", 0, "#setregister abcdefghijklmnopqrstuvwxyzabcdefg = 1",
         -1},  // too long is no command
        {"#clear", 1, "car", -1},
        {"#clearallm", 1, "cam", -1},
        {"#clearallregisters trailing words", 1, "car", -1},
        {"#s 10 = 1", 1, "wm1001", 6},
        {"#setmemory 20 = G1", 1, "wm2001", 6},
        {"#setmemory 20 =", 0, "#setmemory 20 =", -1},
        {"#setmemory", 0, "#setmemory", -1},
        {"#setmemoryx 1 = 2", 0, "#setmemoryx 1 = 2", -1},
        {"#", 0, "#", -1},
        {"#=5", 0, "#=5", -1},
        {"", 0, "", -1},
        {"; a comment", 0, "; a comment", -1},
        {"#\xA0setmemory\xFF 21=\x80"
         "07",
         1, "wm2107", 6},  // high bytes separate
        {" #setMemory  1A=C3\r\n", 1, "wm1AC3", 6},
        {" # ClearAllMemory", 1, "cam", -1},
        {" # ClearAllRegisters", 1, "car", -1},
        {"#abcdefghijklmnopqrstuvwxyzabcdefg", 0, "#abcdefghijklmnopqrstuvwxyzabcdefg", -1},
        {"#setmemory abcdefghijklmnopqrstuvwxyzabcdefg = 1", 0, "#setmemory abcdefghijklmnopqrstuvwxyzabcdefg = 1", -1},
        {"#setmemory abcdefghijklmnopqrstuvwxyzabcdef = 1", 1, "wmAB01", 6},
        {"#setmem\n 1 = 2", 1, "wm0102", 6},  // the newline is removed, wherever it is
    };
    // EXPECT checks streamed with the source line keep the loop going and name the failing row.
    for (const Case& c : cases) {
        const Converted got = convert(c.line);
        EXPECT_EQ(got.result, c.result) << c.line;
        EXPECT_EQ(got.line, c.after) << c.line;
        EXPECT_EQ(got.length, c.length) << c.line;
    }
}

// Calls convertTavroCommand with an explicit buffer capacity as the third argument.
TEST(MemorySource, ShortBuffersAreNeverOverrun) {
    // "#c" needs four bytes for "car"; a buffer of three keeps the line.
    char small[3] = {'#', 'c', 0};
    int length = 0;
    // With capacity 3, "car" plus its terminator would need 4 bytes, so the call returns 0 and the
    // line stays "#c".
    EXPECT_EQ(convertTavroCommand(small, &length, sizeof small), 0);
    EXPECT_STREQ(small, "#c");
    char fits[4] = {'#', 'c', 0, 0};
    EXPECT_EQ(convertTavroCommand(fits, &length, sizeof fits), 1);
    EXPECT_STREQ(fits, "car");

    // A line without a terminator inside its capacity is read up to the end.
    char raw[8] = {'#', 's', ' ', '1', '=', '2', ' ', ' '};
    // The eight bytes have no terminator, yet they still convert to "wm0102", whose six characters
    // and terminator fit the capacity of 8.
    EXPECT_EQ(convertTavroCommand(raw, &length, sizeof raw), 1);
    EXPECT_STREQ(raw, "wm0102");
    char nl[4] = {'a', 'b', '\n', 'c'};
    // The newline is removed and the characters after it move left, giving "abc". The last byte
    // becomes the terminator, and the line is still no command, so the result is 0.
    EXPECT_EQ(convertTavroCommand(nl, &length, sizeof nl), 0);
    EXPECT_EQ(std::string(nl, 3), "abc");
    EXPECT_EQ(nl[3], 0);
    // A null line gives 0.
    EXPECT_EQ(convertTavroCommand(nullptr, &length), 0);
}

// Applies a memory-source file to tavro the way a loader does.
void loadMemorySource(const std::string& path) {
    // ASSERT in a void helper returns only from this function, so the test that called it goes on.
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string text;
    while (std::getline(in, text)) {
        // A zeroed buffer with at most size-1 bytes copied in, as in convert, so each line is
        // terminated.
        char line[TAVRO_COMMAND_LINE] = {};
        std::strncpy(line, text.c_str(), sizeof line - 1);
        int length = 0;
        // Lines that are not commands are skipped.
        if (!convertTavroCommand(line, &length)) continue;
        const auto* u = reinterpret_cast<const unsigned char*>(line);
        // "wmAAVV" carries the address in the hex at offset 2 and the value at offset 4, as in
        // "wm203F". "cam" clears memory, and other converted commands are ignored here.
        if (line[0] == 'w' && line[1] == 'm')
            setMemory(static_cast<uint8_t>(hexToBin(u + 2)), static_cast<uint8_t>(hexToBin(u + 4)), &tavro);
        else if (std::strcmp(line, "cam") == 0)
            clearMemory(&tavro);
    }
}

// Loads count.qmem, resets tavro, steps it and checks what the bar graph on port FB received.
TEST(MemorySource, ALoadedProgramCountsOnTheBarGraph) {
    resetCore();
    FakeFactory::reset();
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    // A nonzero byte placed before loading, to show that the file's memory clear reaches it.
    tavro.mainmem.cont[0x80] = 0x55;  // cleared by the file
    loadMemorySource(SIM_TEST_DATA "/count.qmem");
    EXPECT_EQ(tavro.mainmem.cont[0x80], 0);
    // The reset is expected to return 0x00.
    EXPECT_EQ(doTavroResetSequense(), 0x00);
    // One instruction and then five rounds of three, 16 steps in all.
    for (int i = 0; i < 1 + 3 * 5; ++i) doStepInstruction();
    const auto& writes = FakeFactory::device(bar)->writes;
    ASSERT_EQ(writes.size(), 6u) << "the reset's 0, then 1 to 5";
    // Each write's first member must equal its position, so the values go 0, 1, 2, 3, 4, 5 in
    // order.
    for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].first, i);
    EXPECT_EQ(getOutportValue(TAVRO_PORT_FB), 5);
    // Sets the device factory back to null, as the Machine fixture's TearDown does.
    SetIosimFactory(nullptr);
}

}  // namespace
