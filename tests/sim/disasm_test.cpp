// The disassembler on every opcode, its text rules and its buffer contract.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/iosim/fake_device.h"
#include "tests/sim/machine.h"

namespace {

// The buffer is pre-filled with 'x' so that bytes left unwritten stay visible. The returned text
// runs up to the first NUL. When asked, the decoded length is passed out.
std::string decodeAt(uint8_t address, unsigned* length = nullptr) {
    char buf[256];
    std::memset(buf, 'x', sizeof buf);
    const unsigned n = TavroDecode(address, buf, sizeof buf, 1);
    if (length) *length = n;
    return buf;
}

// Each data line is two hex digits of opcode, the length digit at column 3, and the text from
// column 5. For example, "BE 2 LEASP $05,SP" expects that text, with operand 0x05 placed after the
// opcode.
TEST(Disasm, EveryOpcodeMatchesTheTable) {
    std::ifstream in(SIM_TEST_DATA "/disasm.txt");
    ASSERT_TRUE(in) << "missing disasm.txt";
    std::string line;
    int seen = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const int op = std::stoi(line.substr(0, 2), nullptr, 16);
        const unsigned len = static_cast<unsigned>(line[3] - '0');
        const std::string text = line.substr(5);
        resetCore();
        tavro.mainmem.cont[0x10] = static_cast<uint8_t>(op);
        tavro.mainmem.cont[0x11] = 0x05;
        unsigned got = 0;
        EXPECT_EQ(decodeAt(0x10, &got), text) << line;
        EXPECT_EQ(got, len) << line;
        EXPECT_EQ(got, tavroOpcode(static_cast<uint8_t>(op)).length);
        ++seen;
    }
    // Exactly 256 data lines: one per opcode value.
    EXPECT_EQ(seen, 256);
}

// The expected branch targets match address plus two plus the signed offset, kept to eight bits.
// For example, 0xF0 + 2 + 0x20 = 0x112 gives $12.
TEST(Disasm, OperandsAndTargets) {
    struct Case {
        uint8_t address, op, n;
        const char* text;
    } cases[] = {
        {0x40, 0x24, 0xFE, "BEQ   $40"},  {0xF0, 0x20, 0x20, "BSR   $12"},    {0x10, 0x21, 0x05, "BRA   $17"},
        {0x20, 0x02, 0x10, "ORCC #$10"},  {0x20, 0x01, 0xEF, "ANDCC #$EF"},   {0x20, 0xBE, 0x05, "LEASP $05,SP"},
        {0x20, 0xF0, 0xAB, "LDA   #$AB"}, {0x20, 0x42, 0x05, "STSP  $05,SP"}, {0x20, 0xEA, 0x00, "STA   A,Y"},
        {0x20, 0x17, 0x00, "PULC"},       {0x20, 0x1D, 0x00, "TFR   SP,X"},   {0x20, 0xBF, 0x00, "EXG   X,SP"},
        {0x20, 0xFF, 0x00, "FCB   $FF"},
    };
    for (const Case& c : cases) {
        resetCore();
        tavro.mainmem.cont[c.address] = c.op;
        // The byte cast wraps the operand address, so an opcode at 0xFF would take its operand
        // from 0x00.
        tavro.mainmem.cont[static_cast<uint8_t>(c.address + 1)] = c.n;
        EXPECT_EQ(decodeAt(c.address), c.text);
    }
    // At FF the operand comes from 00.
    resetCore();
    tavro.mainmem.cont[0xFF] = 0xF1;
    tavro.mainmem.cont[0x00] = 0x3C;
    EXPECT_EQ(decodeAt(0xFF), "LDA   $3C");
}

// "LEASP $05,SP" is 12 characters. With size 128 the bytes from 12 through 127 must be NUL and
// byte 128 must stay 'x'. A size of 64 returns 0 and writes nothing. With a null buffer the text
// lands in disabuf.
TEST(Disasm, BufferContract) {
    resetCore();
    tavro.mainmem.cont[0x10] = 0xBE;
    tavro.mainmem.cont[0x11] = 0x05;
    char buf[200];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(TavroDecode(0x10, buf, 64, 1), 0u);
    EXPECT_EQ(buf[0], 'x') << "short buffers are not touched";
    EXPECT_EQ(TavroDecode(0x10, nullptr, 0, 1), 2u);
    EXPECT_STREQ(disabuf, "LEASP $05,SP");
    EXPECT_EQ(TavroDecode(0x10, nullptr, 512, 1), 2u) << "a null buffer is never written";
    EXPECT_EQ(TavroDecode(0x10, buf, 128, 1), 2u);
    EXPECT_STREQ(buf, "LEASP $05,SP");
    for (int i = 12; i < 128; ++i) ASSERT_EQ(buf[i], 0) << i;
    EXPECT_EQ(buf[128], 'x');
}

// Each of these out-of-table modes, including negative ones, prints the operand as immediate.
TEST(Disasm, ModesOutsideTheTablePrintAsImmediate) {
    for (int mode : {0, 16, -3, 99}) {
        disabuf[0] = 0;
        prmodeDisass(0x3A, mode);
        EXPECT_STREQ(disabuf, "#$3A") << mode;
    }
}

// Decoding at a port address takes the opcode from the device, not from memory. Memory holds 0x00,
// but the device's 0x43 decodes as RTS, and the device is read exactly once.
TEST(Disasm, PortsShowWhatTheDevicesAnswer) {
    resetCore();
    FakeFactory::reset();
    SimHandle h = IosimConnect(IOSIM_SWITCH8, 0, "inFB", 0xFB, 1);
    FakeFactory::device(h)->readValue = 0x43;  // RTS
    tavro.mainmem.cont[TAVRO_PORT_FB] = 0x00;
    EXPECT_EQ(decodeAt(TAVRO_PORT_FB), "RTS");
    EXPECT_EQ(FakeFactory::device(h)->readOffsets.size(), 1u);
    SetIosimFactory(nullptr);
}

}  // namespace
