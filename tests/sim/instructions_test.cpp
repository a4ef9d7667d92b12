// Every instruction class in each of its forms, run through the built-in
// control unit: bytes in, registers, flags and memory out, clocks counted.
// Each case starts from A=00 X=40 Y=50 SP=80 CC=00 with the code at 0x10.
#include <gtest/gtest.h>

#include "tests/sim/machine.h"

namespace {

// One row of the table. runCase loads code at 0x10, applies before on top of that, and expects the
// same state changed only by after, within exactly clocks clocks.
struct InsnCase {
    const char* name;
    // The first byte is the opcode whose table length sets the default PC; the operand, if any,
    // follows it.
    std::vector<uint8_t> code;
    // Applied after the code is loaded, so an M10 or M11 word here would overwrite the instruction
    // bytes.
    const char* before;  // changes to the start state
    // Applied to a copy of the start state, so every register, flag and memory byte not named must
    // come out as it went in. An empty string means only PC moves.
    const char* after;   // changes expected; PC defaults to the next instruction
    // The number of doTavroClk calls from the fetch state until Q is back at 3, the fetch value
    // clockOneInstruction stops on.
    int clocks;
};

// The conditional-branch test below shows the CC bits as N=08, Z=04, V=02 and C=01, with I_FLAG
// apart. Traced rows: BRA F0 from next PC 12 gives 12-10=02. STY n,X wraps because F0+40=130 keeps
// only 30. PSHA with SP=00 stores at FF. BSR and JSR n push the 12 that follows a two-byte
// instruction, while one-byte JSR A,X pushes 11.
const InsnCase kCases[] = {
    {"NOP", {0x00}, "", "", 2},
    {"ANDCC #n", {0x01, 0xEF}, "CC=1F", "CC=0F", 4},
    {"ORCC #n", {0x02, 0x10}, "CC=01", "CC=11", 4},
    {"CLRA", {0x05}, "A=55 CC=0B", "A=00 CC=04", 3},
    {"NEGA", {0x06}, "A=01", "A=FF CC=09", 3},
    {"NEGA 80", {0x06}, "A=80", "A=80 CC=0B", 3},
    {"NEGA 0", {0x06}, "A=00 CC=01", "A=00 CC=04", 3},
    {"INCA overflow", {0x07}, "A=7F", "A=80 CC=0A", 3},
    {"INCA keeps C", {0x07}, "A=FF CC=01", "A=00 CC=05", 3},
    {"DECA 80", {0x08}, "A=80", "A=7F CC=02", 3},
    {"DECA 0 keeps C", {0x08}, "A=00 CC=01", "A=FF CC=09", 3},
    {"TSTA", {0x09}, "A=80 CC=03", "CC=08", 2},
    {"TSTA keeps I", {0x09}, "A=00 CC=1B", "CC=14", 2},
    {"COMA", {0x0A}, "A=0F CC=01", "A=F0 CC=09", 3},
    {"LSLA", {0x0B}, "A=81", "A=02 CC=03", 3},
    {"LSRA", {0x0C}, "A=81", "A=40 CC=03", 3},
    {"ROLA", {0x0D}, "A=80 CC=01", "A=01 CC=03", 3},
    {"RORA", {0x0E}, "A=01 CC=01", "A=80 CC=0B", 3},
    {"ASRA", {0x0F}, "A=81", "A=C0 CC=09", 3},

    {"PSHA", {0x10}, "A=42", "SP=7F M7F=42", 3},
    {"PSHX", {0x11}, "", "SP=7F M7F=40", 3},
    {"PSHY", {0x12}, "", "SP=7F M7F=50", 3},
    {"PSHC", {0x13}, "CC=15", "SP=7F M7F=15", 3},
    {"PULA", {0x14}, "SP=7F M7F=99", "A=99 SP=80", 3},
    {"PULX", {0x15}, "SP=7F M7F=99", "X=99 SP=80", 3},
    {"PULY", {0x16}, "SP=7F M7F=99", "Y=99 SP=80", 3},
    {"PULC", {0x17}, "SP=7F M7F=FF", "CC=1F SP=80", 3},
    {"PSHA wraps below 0", {0x10}, "A=42 SP=00", "SP=FF MFF=42", 3},

    {"TFR A,CC", {0x18}, "A=FF", "CC=1F", 2},
    {"TFR CC,A", {0x19}, "CC=15", "A=15", 2},
    {"TFR X,Y", {0x1A}, "", "Y=40", 2},
    {"TFR Y,X", {0x1B}, "", "X=50", 2},
    {"TFR X,SP", {0x1C}, "", "SP=40", 2},
    {"TFR SP,X", {0x1D}, "", "X=80", 2},
    {"TFR Y,SP", {0x1E}, "", "SP=50", 2},
    {"TFR SP,Y", {0x1F}, "", "Y=80", 2},

    {"BSR", {0x20, 0x05}, "", "SP=7F M7F=12 PC=17", 5},
    {"BRA", {0x21, 0x05}, "", "PC=17", 4},
    {"BRA to itself", {0x21, 0xFE}, "", "PC=10", 4},
    {"BRA backwards", {0x21, 0xF0}, "", "PC=02", 4},

    {"STX n", {0x30, 0x30}, "CC=0B", "M30=40", 3},
    {"STY n,SP", {0x41, 0x05}, "", "M85=50", 3},
    {"STSP n,X", {0x52, 0x05}, "", "M45=80", 3},
    {"STX A,X", {0x60}, "A=03", "M43=40", 3},
    {"STY n,Y", {0x71, 0x05}, "", "M55=50", 3},
    {"STSP A,Y", {0x82}, "A=03", "M53=80", 3},
    {"STX n,X negative offset", {0x50, 0xF0}, "", "M30=40", 3},
    {"STY n,X wraps", {0x51, 0x40}, "X=F0", "M30=50", 3},

    {"JMP n", {0x33, 0x60}, "", "PC=60", 2},
    {"JMP n,X", {0x53, 0x05}, "", "PC=45", 4},
    {"JMP A,X", {0x63}, "A=03", "PC=43", 4},
    {"JMP n,Y", {0x73, 0x05}, "", "PC=55", 4},
    {"JMP A,Y", {0x83}, "A=03", "PC=53", 4},
    {"JSR n", {0x34, 0x60}, "", "PC=60 SP=7F M7F=12", 4},
    {"JSR n,X", {0x54, 0x05}, "", "PC=45 SP=7F M7F=12", 5},
    {"JSR A,X", {0x64}, "A=03", "PC=43 SP=7F M7F=11", 5},
    {"JSR n,Y", {0x74, 0x05}, "", "PC=55 SP=7F M7F=12", 5},
    {"JSR A,Y", {0x84}, "A=03", "PC=53 SP=7F M7F=11", 5},
    {"RTS", {0x43}, "SP=7F M7F=33", "PC=33 SP=80", 2},
    {"RTI", {0x44}, "SP=7B M7B=1F M7C=11 M7D=22 M7E=33 M7F=44", "CC=1F A=11 X=22 Y=33 PC=44 SP=80", 6},

    {"INC n", {0x37, 0x30}, "M30=41", "M30=42", 4},
    {"INC n,SP", {0x47, 0x05}, "M85=41", "M85=42", 4},
    {"INC n,X", {0x57, 0x05}, "M45=41", "M45=42", 4},
    {"INC A,X", {0x67}, "A=03 M43=41", "M43=42", 4},
    {"INC n,Y", {0x77, 0x05}, "M55=41", "M55=42", 4},
    {"INC A,Y", {0x87}, "A=03 M53=41", "M53=42", 4},
    // The overflow of INC looks at T, which holds the offset.
    {"INC n,X offset 80: no V", {0x57, 0x80}, "X=C5 M45=7F", "M45=80 CC=08", 4},
    {"INC n,X offset 0: V", {0x57, 0x00}, "X=45 M45=7F", "M45=80 CC=0A", 4},
    {"CLR n", {0x35, 0x30}, "M30=55 CC=0B", "M30=00 CC=04", 3},
    {"CLR A,X", {0x65}, "A=03 M43=12", "M43=00 CC=04", 3},
    {"NEG n", {0x36, 0x30}, "M30=01", "M30=FF CC=09", 4},
    {"NEG A,Y", {0x86}, "A=03 M53=01", "M53=FF CC=09", 4},
    {"DEC n", {0x38, 0x30}, "M30=80 CC=01", "M30=7F CC=03", 4},
    {"TST n", {0x39, 0x30}, "M30=00 CC=0B", "CC=04", 3},
    {"TST n,Y", {0x79, 0x05}, "M55=80", "CC=08", 3},
    {"COM n", {0x3A, 0x30}, "M30=FF CC=01", "M30=00 CC=05", 4},
    {"LSL n", {0x3B, 0x30}, "M30=40", "M30=80 CC=0A", 4},
    {"LSR n", {0x3C, 0x30}, "M30=01", "M30=00 CC=05", 4},
    {"ROL n", {0x3D, 0x30}, "M30=00 CC=01", "M30=01 CC=00", 4},
    {"ROR n", {0x3E, 0x30}, "M30=00 CC=01", "M30=80 CC=0A", 4},
    {"ASR n", {0x3F, 0x30}, "M30=80", "M30=C0 CC=08", 4},

    {"LDX #n", {0x90, 0x80}, "CC=03", "X=80 CC=09", 2},
    {"LDY n", {0xA1, 0x30}, "M30=00", "Y=00 CC=04", 3},
    {"LDSP n,SP", {0xB2, 0x05}, "M85=7F", "SP=7F", 3},
    {"LDX n,X", {0xC0, 0x05}, "M45=11", "X=11", 3},
    {"LDY n,Y", {0xD1, 0x05}, "M55=22", "Y=22", 3},
    {"LDSP #n", {0x92, 0x20}, "", "SP=20", 2},
    {"LDA #n", {0xF0, 0x00}, "A=05 CC=0B", "A=00 CC=05", 2},
    {"LDA n", {0xF1, 0x30}, "M30=81", "A=81 CC=08", 3},
    {"LDA n,SP", {0xF2, 0x05}, "M85=01", "A=01", 3},
    {"LDA n,X", {0xF3, 0x05}, "M45=02", "A=02", 3},
    {"LDA A,X", {0xF4}, "A=03 M43=04", "A=04", 3},
    {"LDA n,Y", {0xF9, 0x05}, "M55=05", "A=05", 3},
    {"LDA A,Y", {0xFA}, "A=03 M53=06", "A=06", 3},
    {"LDA ,X+", {0xF5}, "M40=11", "A=11 X=41", 4},
    {"LDA ,X-", {0xF6}, "M40=11", "A=11 X=3F", 4},
    {"LDA ,+X", {0xF7}, "M41=11", "A=11 X=41", 4},
    {"LDA ,-X", {0xF8}, "M3F=11", "A=11 X=3F", 4},
    {"LDA ,Y+", {0xFB}, "M50=81", "A=81 Y=51 CC=08", 4},
    {"LDA ,Y-", {0xFC}, "M50=11", "A=11 Y=4F", 4},
    {"LDA ,+Y", {0xFD}, "M51=11", "A=11 Y=51", 4},
    {"LDA ,-Y", {0xFE}, "M4F=11", "A=11 Y=4F", 4},
    {"LDA ,X+ wraps", {0xF5}, "X=FF MFF=33", "A=33 X=00", 4},

    {"STA n", {0xE1, 0x30}, "A=77 CC=0B", "M30=77", 3},
    {"STA n,SP", {0xE2, 0x05}, "A=77", "M85=77", 3},
    {"STA n,X", {0xE3, 0x05}, "A=77", "M45=77", 3},
    {"STA A,X", {0xE4}, "A=03", "M43=03", 3},
    {"STA ,X+", {0xE5}, "A=77", "M40=77 X=41", 4},
    {"STA ,X-", {0xE6}, "A=77", "M40=77 X=3F", 4},
    {"STA ,+X", {0xE7}, "A=77", "M41=77 X=41", 4},
    {"STA ,-X", {0xE8}, "A=77", "M3F=77 X=3F", 4},
    {"STA n,Y", {0xE9, 0x05}, "A=77", "M55=77", 3},
    {"STA A,Y", {0xEA}, "A=03", "M53=03", 3},
    {"STA ,Y+", {0xEB}, "A=77", "M50=77 Y=51", 4},
    {"STA ,Y-", {0xEC}, "A=77", "M50=77 Y=4F", 4},
    {"STA ,+Y", {0xED}, "A=77", "M51=77 Y=51", 4},
    {"STA ,-Y", {0xEE}, "A=77", "M4F=77 Y=4F", 4},

    {"SUBA #n", {0x94, 0x20}, "A=10", "A=F0 CC=09", 4},
    {"SBCA #n", {0x93, 0x01}, "A=10 CC=01", "A=0E CC=00", 4},
    {"SBCA #n borrow", {0x93, 0x10}, "A=10 CC=01", "A=FF CC=09", 4},
    {"ADCA #n", {0x95, 0x01}, "A=7F CC=01", "A=81 CC=0A", 4},
    {"ADDA #n carry", {0x96, 0x01}, "A=FF", "A=00 CC=05", 4},
    {"ADDA #n overflow", {0x96, 0x01}, "A=7F", "A=80 CC=0A", 4},
    {"SUBA #n overflow", {0x94, 0x01}, "A=80", "A=7F CC=02", 4},
    {"CMPA #n equal", {0x97, 0x42}, "A=42 CC=01", "CC=04", 3},
    {"CMPA #n below", {0x97, 0x43}, "A=42", "CC=09", 3},
    {"BITA #n", {0x98, 0x0F}, "A=F0 CC=03", "CC=05", 3},
    {"ANDA #n", {0x99, 0x0F}, "A=3C CC=03", "A=0C CC=01", 4},
    {"ORA #n", {0x9A, 0x80}, "A=01", "A=81 CC=08", 4},
    {"EORA #n", {0x9B, 0xFF}, "A=FF", "A=00 CC=04", 4},
    {"CMPX #n", {0x9C, 0x40}, "", "CC=04", 3},
    {"CMPY #n", {0x9D, 0x60}, "", "CC=09", 3},
    {"CMPSP #n", {0x9E, 0x80}, "", "CC=04", 3},
    {"ADDA n", {0xA6, 0x30}, "A=01 M30=02", "A=03", 5},
    {"SUBA n,SP", {0xB4, 0x05}, "A=05 M85=05", "A=00 CC=04", 5},
    {"ADCA n,X", {0xC5, 0x05}, "A=01 M45=01 CC=01", "A=03 CC=00", 5},
    {"SBCA n,X", {0xC3, 0x05}, "A=10 M45=01 CC=01", "A=0E CC=00", 5},
    {"EORA n,Y", {0xDB, 0x05}, "A=0F M55=0F", "A=00 CC=04", 5},
    {"ORA n", {0xAA, 0x30}, "A=01 M30=02", "A=03", 5},
    {"CMPA n", {0xA7, 0x30}, "A=05 M30=05", "CC=04", 4},
    {"BITA n,Y", {0xD8, 0x05}, "A=01 M55=03", "", 4},
    {"CMPX n,SP", {0xBC, 0x05}, "M85=40", "CC=04", 4},
    {"CMPY n", {0xAD, 0x30}, "M30=50", "CC=04", 4},
    {"CMPSP n", {0xAE, 0x30}, "M30=81", "CC=09", 4},

    {"EXG A,CC", {0x9F}, "A=1F CC=03", "A=03 CC=1F", 4},
    {"EXG X,Y", {0xAF}, "", "X=50 Y=40", 4},
    {"EXG X,SP", {0xBF}, "", "X=80 SP=40", 4},
    {"EXG Y,SP", {0xCF}, "", "Y=80 SP=50", 4},

    {"LEASP n,SP", {0xBE, 0xFC}, "CC=0B", "SP=7C", 4},
    {"LEAX n,X", {0xCC, 0x05}, "", "X=45", 4},
    {"LEAY n,Y", {0xCD, 0x05}, "", "Y=55", 4},
    {"LEASP n,X", {0xCE, 0x05}, "", "SP=45", 4},
    {"LEAX n,SP", {0xDC, 0x05}, "", "X=85", 4},
    {"LEAY n,SP", {0xDD, 0x05}, "", "Y=85", 4},
    {"LEASP n,Y", {0xDE, 0x05}, "", "SP=55", 4},

    {"E0 idles", {0xE0}, "A=12 CC=0B", "", 13},
    {"FF idles", {0xFF}, "", "", 13},
};

// Checks one instruction twice from the same start: once clock by clock for the count, once by a
// whole step for the resulting state.
void runCase(const std::string& name, const std::vector<uint8_t>& code, const char* before, const char* after,
             int clocks) {
    SCOPED_TRACE(name);
    Visible start;
    start.load(code, 0x10);
    start.apply(before);
    // The copy is taken after before is applied, so the loaded code and the changed start values
    // are also expected to be unchanged unless after names them.
    Visible expect = start;
    // For BRA, length 2 gives 12, and after then overrides it with PC=17 (12+05).
    expect.pc = static_cast<uint8_t>(0x10 + tavroOpcode(code[0]).length);
    expect.apply(after);

    // Each run starts from resetCore so latches and devices left by the clocked run do not carry
    // into the stepped run.
    resetCore();
    put(start);
    // clockOneInstruction gives up at 100, so an instruction that never returns to fetch fails
    // here as 100 rather than hanging.
    EXPECT_EQ(clockOneInstruction(), clocks);

    resetCore();
    put(start);
    doStepInstruction();
    const Visible got = get();
    // describe prints only nonzero memory bytes, so a wrong store shows as an extra or missing Mxx
    // word.
    EXPECT_TRUE(same(got, expect)) << "got    " << describe(got) << "\nexpect " << describe(expect);
}

TEST(Instructions, EachFormGivesItsResultFlagsAndClocks) {
    // EXPECT checks and SCOPED_TRACE keep the loop going after a failure, and each report carries
    // the row's name.
    for (const InsnCase& c : kCases) runCase(c.name, c.code, c.before, c.after, c.clocks);
}

// Each branch uses offset 05 from 0x10, so taken lands at 12+05=17 and not taken stays at 12.
TEST(Instructions, ConditionalBranchesTakenAndNot) {
    struct Branch {
        uint8_t op;
        const char* name;
        // CC set before a branch that must be taken; every other flag is zero.
        const char* taken;
        // CC under which the same branch must fall through to 12.
        const char* notTaken;
    } branches[] = {
        {0x22, "BMI", "CC=08", "CC=00"}, {0x23, "BPL", "CC=00", "CC=08"}, {0x24, "BEQ", "CC=04", "CC=00"},
        {0x25, "BNE", "CC=00", "CC=04"}, {0x26, "BVS", "CC=02", "CC=00"}, {0x27, "BVC", "CC=00", "CC=02"},
        {0x28, "BCS", "CC=01", "CC=00"}, {0x29, "BCC", "CC=00", "CC=01"}, {0x2A, "BHI", "CC=00", "CC=04"},
        {0x2B, "BLS", "CC=01", "CC=00"}, {0x2C, "BGT", "CC=0A", "CC=08"}, {0x2D, "BGE", "CC=0A", "CC=02"},
        {0x2E, "BLE", "CC=08", "CC=0A"}, {0x2F, "BLT", "CC=02", "CC=0A"},
    };
    for (const Branch& b : branches) {
        runCase(std::string(b.name) + " taken", {b.op, 0x05}, b.taken, "PC=17", 4);
        runCase(std::string(b.name) + " not taken", {b.op, 0x05}, b.notTaken, "PC=12", 4);
        // The I flag takes no part in any condition.
        unsigned cc = 0;
        std::sscanf(b.taken, "CC=%x", &cc);
        char withI[16];
        std::snprintf(withI, sizeof withI, "CC=%02X", cc | I_FLAG);
        runCase(std::string(b.name) + " taken with I", {b.op, 0x05}, withI, "PC=17", 4);
    }
}

}  // namespace
