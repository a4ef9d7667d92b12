// Truth tables and lamp lists of the lever-and-lamp pages, against
// expectations written out independently of the page tables.
#include <gtest/gtest.h>

#include <string>

#include "exercises/core/gatepages.h"

namespace {

std::vector<int> bits(int value, int count)  // lever 0 = most significant
{
    std::vector<int> v(count);
    for (int i = 0; i < count; ++i) v[i] = (value >> (count - 1 - i)) & 1;
    return v;
}

// The values of the lamps as a string of 0/1 (Ext lamps as their kind).
std::string values(const Marks& m) {
    std::string s;
    for (const Mark& k : m) s += char('0' + k.value);
    return s;
}

Marks run(GatePageId id, const std::vector<int>& levers) { return gatePage(id).marks(levers); }

TEST(GatePages, SizesTitlesAndLeverCounts) {
    struct Row {
        GatePageId id;
        const char* title;
        int w, h, levers, lamps;
    };
    const Row rows[] = {
        {GatePageId::Nmos, "nMOS gates", 620, 260, 5, 10},
        {GatePageId::Cmos, "CMOS gates", 640, 480, 9, 16},
        {GatePageId::Transmission, "CMOS transmission gate", 530, 310, 6, 9},
        {GatePageId::Elementary, "Elementary logic functions", 400, 460, 3, 18},
        {GatePageId::Xor, "XOR-function", 540, 520, 2, 24},
        {GatePageId::Converter, "EXCESS-3/GRAY to NBCD converter", 450, 230, 4, 15},
        {GatePageId::FullAdder, "Full adder", 830, 300, 18, 28},
        {GatePageId::Alu8, "8-bits ALU", 700, 340, 21, 12},
    };
    for (const Row& r : rows) {
        const GatePage& p = gatePage(r.id);
        EXPECT_STREQ(p.title, r.title);
        EXPECT_EQ(p.width, r.w) << r.title;
        EXPECT_EQ(p.height, r.h) << r.title;
        EXPECT_EQ(int(p.levers.size()), r.levers) << r.title;
        EXPECT_EQ(int(p.marks(std::vector<int>(r.levers, 0)).size()), r.lamps) << r.title;
    }
}

// Outputs only: NOT, AND, OR, NAND, NOR, NAND3 for every A B C.
TEST(GatePages, ElementaryTruthTable) {
    // A B C in lever order, A the most significant bit of the index.
    const char* expected[8] = {"100111", "100111", "101101", "101101", "001101", "001101", "011001", "011000"};
    const int outIndex[6] = {1, 4, 7, 10, 13, 17};
    for (int abc = 0; abc < 8; ++abc) {
        const Marks m = run(GatePageId::Elementary, bits(abc, 3));
        std::string out;
        for (int i : outIndex) out += char('0' + m[i].value);
        EXPECT_EQ(out, expected[abc]) << "ABC=" << abc;
        EXPECT_EQ(m[0].x, 254);
        EXPECT_EQ(m[1].kind, MarkKind::Diode);
        EXPECT_EQ(m[1].size, 1);
    }
    const Marks fresh = run(GatePageId::Elementary, {0, 0, 0});
    EXPECT_EQ(fresh[1].x, 350);
    EXPECT_EQ(fresh[1].y, 38);
}

TEST(GatePages, XorFourWays) {
    for (int ab = 0; ab < 4; ++ab) {
        const int A = ab >> 1, B = ab & 1;
        const Marks m = run(GatePageId::Xor, {A, B});
        EXPECT_EQ(m[20].value, A ^ B) << ab;  // order 21
        EXPECT_EQ(m[21].value, !(A ^ B)) << ab;
        EXPECT_EQ(m[22].value, A ^ B) << ab;
        EXPECT_EQ(m[23].value, A ^ B) << ab;
        EXPECT_EQ(m[15].value, !(A && B)) << ab;  // N1
    }
    const Marks both = run(GatePageId::Xor, {1, 1});
    EXPECT_EQ(values(both).substr(15, 5), "00111");  // orders 16..20
    EXPECT_EQ(both[23].value, 0);
}

TEST(GatePages, ConverterEveryCode) {
    // code -> digit, -1 for error
    const int digit[16] = {-1, -1, 0, -1, 4, 3, 1, 2, -1, -1, 9, -1, 5, 6, 8, 7};
    for (int code = 0; code < 16; ++code) {
        const Xs3Gray g = decodeXs3Gray(code);
        EXPECT_EQ(g.digit, digit[code]) << code;
        EXPECT_EQ(g.abcd, digit[code] < 0 ? 0xE : digit[code]) << code;
        const Marks m = run(GatePageId::Converter, bits(code, 4));
        // inputs w z y x, then outputs a b c d
        const std::string in = {char('0' + (code & 1)), char('0' + (code >> 1 & 1)), char('0' + (code >> 2 & 1)),
                                char('0' + (code >> 3))};
        const std::string out = {char('0' + (g.abcd >> 3 & 1)), char('0' + (g.abcd >> 2 & 1)),
                                 char('0' + (g.abcd >> 1 & 1)), char('0' + (g.abcd & 1))};
        EXPECT_EQ(values(m).substr(0, 4), in);
        EXPECT_EQ(values(m).substr(4, 4), out);
    }
    // Segments in drawing order: top, UL, UR, middle, LL, LR, bottom.
    EXPECT_EQ(values(run(GatePageId::Converter, {0, 0, 0, 0})).substr(8), "1101101");  // E
    EXPECT_EQ(values(run(GatePageId::Converter, {0, 0, 1, 0})).substr(8), "1110111");  // 0
    EXPECT_EQ(values(run(GatePageId::Converter, {1, 0, 1, 0})).substr(8), "1111011");  // 9
    EXPECT_EQ(values(run(GatePageId::Converter, {1, 1, 0, 1})).substr(8), "1101111");  // 6
    EXPECT_EQ(values(run(GatePageId::Converter, {0, 1, 1, 0})).substr(8), "0010010");  // 1
    const Marks m = run(GatePageId::Converter, {0, 0, 0, 0});
    EXPECT_EQ(m[8].kind, MarkKind::Segment);
    EXPECT_EQ(m[8].x2, 384);
}

TEST(GatePages, FullAdderExhaustive) {
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int c = 0; c < 2; ++c) {
                const Add4 a = adder4(x, y, c);
                EXPECT_EQ(a.s, (x + y + c) % 16);
                EXPECT_EQ(a.c, x + y + c >= 16 ? 1 : 0);
                const Add4 s = addSub4(x, y, c);
                if (c) {
                    EXPECT_EQ(s.s, ((x - y) % 16 + 16) % 16);
                    EXPECT_EQ(s.c, x < y ? 1 : 0);
                } else {
                    EXPECT_EQ(s.s, (x + y) % 16);
                    EXPECT_EQ(s.c, x + y >= 16 ? 1 : 0);
                }
            }
}

TEST(GatePages, FullAdderLamps) {
    std::vector<int> v(18, 0);
    // Adder X = 15, Y = 0, CI = 1: sum dark, C lit.
    v[0] = v[1] = v[2] = v[3] = 1;
    v[8] = 1;
    Marks m = run(GatePageId::FullAdder, v);
    EXPECT_EQ(values(m).substr(0, 14),
              "11110000"
              "1"
              "0000"
              "1");
    // Only SUB: Q and carry-in lit, sum 0, C dark.
    v.assign(18, 0);
    v[17] = 1;
    m = run(GatePageId::FullAdder, v);
    EXPECT_EQ(values(m).substr(14),
              "0000"
              "1111"
              "1"
              "0000"
              "0");
    // SUB, X = 0, Y = 1: sum 15, C lit.
    v[16] = 1;  // y0
    m = run(GatePageId::FullAdder, v);
    EXPECT_EQ(values(m).substr(23), "11111");
    // Sum bits left to right are s3..s0: adder 1 + 2 = 3.
    v.assign(18, 0);
    v[3] = 1;
    v[6] = 1;
    m = run(GatePageId::FullAdder, v);
    EXPECT_EQ(values(m).substr(9, 4), "0011");
    EXPECT_EQ(m[9].x, 296);
}

// The page reads Cin, F0..F3, D7..D0, E7..E0 and shows U7..U0, N Z V C.
TEST(GatePages, AluPageWiring) {
    auto levers = [](int f, int d, int e, int cin) {
        std::vector<int> v{cin, f & 1, f >> 1 & 1, f >> 2 & 1, f >> 3 & 1};
        for (int i = 7; i >= 0; --i) v.push_back(d >> i & 1);
        for (int i = 7; i >= 0; --i) v.push_back(e >> i & 1);
        return v;
    };
    struct Row {
        int f, d, e, cin;
        const char* lamps;  // U7..U0 N Z V C
    };
    const Row rows[] = {
        {0, 0, 0, 0,
         "00000000"
         "0100"},
        {1, 0x55, 0xAA, 1,
         "11111101"
         "1000"},
        {5, 0x80, 0, 0,
         "01111111"
         "0011"},
        {5, 0x80, 0, 1,
         "10000000"
         "1011"},
        {10, 0x00, 0, 1,
         "11111111"
         "1000"},
        {10, 0x80, 0, 0,
         "01111111"
         "0011"},
        {11, 0x7F, 0x01, 0,
         "10000000"
         "1010"},
        {12, 0, 0, 0,
         "11111111"
         "1001"},
        {12, 0, 0, 1,
         "00000000"
         "0100"},
        {14, 0, 0, 1,
         "10000000"
         "1010"},
        {4, 0, 0x01, 0,
         "00000001"
         "0000"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(values(run(GatePageId::Alu8, levers(r.f, r.d, r.e, r.cin))), r.lamps) << "F=" << r.f;
}

TEST(GatePages, TransistorPages) {
    // nMOS: inverter, AND (inner node), OR (inner node).
    EXPECT_EQ(values(run(GatePageId::Nmos, {0, 1, 1, 0, 0})),
              "01"
              "1101"
              "0010");
    EXPECT_EQ(values(run(GatePageId::Nmos, {1, 1, 0, 1, 0})),
              "10"
              "1010"
              "1001");
    // CMOS, levers: inverter, NAND 1, 2, AND 1, 2, NOR 1, 2, OR 1, 2.
    EXPECT_EQ(values(run(GatePageId::Cmos, std::vector<int>(9, 0))),
              "01"
              "001"
              "0010"
              "001"
              "0010");
    EXPECT_EQ(values(run(GatePageId::Cmos, {1, 1, 1, 1, 1, 1, 0, 0, 1})),
              "10"
              "110"
              "1101"
              "100"
              "0101");

    // Transmission: A, EN, Ad, OE_A, B, OE_B; lamps U, !EN, EN, A, Ad, OE_A, B, OE_B, O.
    EXPECT_EQ(values(run(GatePageId::Transmission, {0, 0, 0, 0, 0, 0})), "210000002");
    EXPECT_EQ(values(run(GatePageId::Transmission, {1, 0, 0, 0, 0, 0}))[0], '2');
    EXPECT_EQ(values(run(GatePageId::Transmission, {1, 1, 0, 0, 0, 0}))[0], '0');
    EXPECT_EQ(values(run(GatePageId::Transmission, {0, 1, 0, 0, 0, 0}))[0], '1');
    for (int m = 0; m < 16; ++m) {
        const int ad = m >> 3 & 1, oeA = m >> 2 & 1, b = m >> 1 & 1, oeB = m & 1;
        int expected;
        if (!oeA && !oeB)
            expected = 2;
        else if (oeA && oeB)
            expected = ad == b ? (ad ? 0 : 1) : 3;
        else
            expected = (oeA ? ad : b) ? 0 : 1;
        EXPECT_EQ(run(GatePageId::Transmission, {0, 0, ad, oeA, b, oeB})[8].value, expected) << m;
    }
}

}  // namespace
