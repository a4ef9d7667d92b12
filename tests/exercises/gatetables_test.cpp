// Every lever-and-lamp page against its table written out here: lever
// positions in creation order, and each lamp in drawing order with its
// painter, size, position and what it shows as a function of the levers,
// checked on every lever combination (a sweep on the 8-bit ALU page).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exercises/core/gatepages.h"
#include "tests/exercises/alu_reference.h"

namespace {

using L = std::vector<int>;

// Expected mark. kind, size, x and y are compared exactly, x2 and y2 only for segments, and
// `shows` computes the expected value from the lever vector.
struct Lamp {
    MarkKind kind;
    int size;  // paintDiode size, colourDiode colour, segment width
    int x, y;
    std::function<int(const L&)> shows;
    int x2 = 0, y2 = 0;  // segments
};

// levers are in the page's creation order. lamps are in drawing order, so lamps[i] is compared
// with marks()[i].
struct Table {
    GatePageId id;
    std::vector<LeverPos> levers;
    std::vector<Lamp> lamps;
};

// Colour mark of colour 2, used for lamps on inputs and inner nodes.
Lamp in(int x, int y, std::function<int(const L&)> f) { return {MarkKind::Colour, 2, x, y, f}; }
// Output lamp: Diode of size 1.
Lamp out(int x, int y, std::function<int(const L&)> f) { return {MarkKind::Diode, 1, x, y, f}; }
// Diode of size 0, used for the 8-bit ALU's output and flag lamps.
Lamp small(int x, int y, std::function<int(const L&)> f) { return {MarkKind::Diode, 0, x, y, f}; }
// Ext mark, whose value is a kind code rather than a 0/1 (see Transmission).
Lamp four(int x, int y, std::function<int(const L&)> f) { return {MarkKind::Ext, 0, x, y, f}; }
// The lamp shows lever i as set.
std::function<int(const L&)> lever(int i) {
    return [i](const L& v) { return v[i]; };
}

// Checks one lever combination against the table.
void check(const Table& t, const L& v, const std::string& what) {
    // The page's real marks for this lever combination.
    const Marks m = gatePage(t.id).marks(v);
    // The mark count is asserted first so indexing t.lamps by i stays in range.
    ASSERT_EQ(m.size(), t.lamps.size()) << what;
    for (size_t i = 0; i < m.size(); ++i) {
        const Lamp& e = t.lamps[i];
        SCOPED_TRACE(what + " lamp " + std::to_string(i + 1));
        ASSERT_EQ(int(m[i].kind), int(e.kind));
        ASSERT_EQ(m[i].size, e.size);
        ASSERT_EQ(m[i].x, e.x);
        ASSERT_EQ(m[i].y, e.y);
        // Only segments carry a second end point.
        if (e.kind == MarkKind::Segment) {
            ASSERT_EQ(m[i].x2, e.x2);
            ASSERT_EQ(m[i].y2, e.y2);
        }
        ASSERT_EQ(m[i].value, e.shows(v)) << "at " << e.x << "," << e.y;
    }
}

// Positions only; lever count is asserted so a missing lever is reported once.
void checkLevers(const Table& t) {
    const GatePage& p = gatePage(t.id);
    ASSERT_EQ(p.levers.size(), t.levers.size()) << p.title;
    for (size_t i = 0; i < t.levers.size(); ++i) {
        EXPECT_EQ(p.levers[i].x, t.levers[i].x) << p.title << " lever " << i;
        EXPECT_EQ(p.levers[i].y, t.levers[i].y) << p.title << " lever " << i;
    }
}

// Every combination of the page's levers.
void checkAll(const Table& t) {
    checkLevers(t);
    const int n = static_cast<int>(t.levers.size());
    // Bit i of bits sets lever i, so lever 0 is least significant, the opposite of
    // gatepages_test's bits(). With three levers, bits = 5 gives v = {1, 0, 1} and the label
    // "levers 101".
    for (int bits = 0; bits < (1 << n); ++bits) {
        L v(n);
        std::string what = gatePage(t.id).title + std::string(" levers ");
        for (int i = 0; i < n; ++i) {
            v[i] = bits >> i & 1;
            what += char('0' + v[i]);
        }
        check(t, v, what);
        // An ASSERT in check only returns from check, so the sweep stops here after the first
        // broken combination.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(GateTables, Elementary) {
    auto A = lever(0), B = lever(1), C = lever(2);
    checkAll({GatePageId::Elementary,
              {{52, 154}, {87, 154}, {123, 154}},
              {in(254, 38, A), out(350, 38, [](const L& v) { return !v[0]; }), in(254, 98, A), in(254, 122, B),
               out(350, 110, [](const L& v) { return v[0] & v[1]; }), in(254, 170, A), in(254, 193, B),
               out(350, 181, [](const L& v) { return v[0] | v[1]; }), in(254, 243, A), in(254, 267, B),
               out(350, 254, [](const L& v) { return !(v[0] & v[1]); }), in(254, 314, A), in(254, 339, B),
               out(350, 327, [](const L& v) { return !(v[0] | v[1]); }), in(254, 386, A), in(254, 411, B),
               in(254, 434, C), out(350, 409, [](const L& v) { return !(v[0] & v[1] & v[2]); })}});
}

TEST(GateTables, Xor) {
    auto A = lever(0), B = lever(1);
    // nA, nB, n1 and x are shared by several lamps; n1 is NAND of A and B.
    auto nA = [](const L& v) { return !v[0]; };
    auto nB = [](const L& v) { return !v[1]; };
    auto n1 = [](const L& v) { return !(v[0] & v[1]); };
    auto x = [](const L& v) { return v[0] ^ v[1]; };
    // Inner-node lamps show the NAND-only XOR built from n1: the two intermediate NANDs at x 416,
    // then XOR at three places and XNOR at (270, 110).
    checkAll({GatePageId::Xor,
              {{51, 333}, {86, 333}},
              {in(184, 26, B),
               in(184, 50, A),
               in(184, 99, B),
               in(184, 123, A),
               in(184, 195, B),
               in(184, 267, A),
               in(286, 328, B),
               in(286, 352, A),
               in(286, 218, nB),
               in(286, 242, nA),
               in(388, 272, [](const L& v) { return !v[0] && !v[1]; }),
               in(388, 297, [](const L& v) { return v[0] & v[1]; }),
               in(186, 434, B),
               in(186, 460, A),
               in(300, 399, B),
               in(300, 423, n1),
               in(300, 472, n1),
               in(300, 495, A),
               in(416, 435, [](const L& v) { return !(v[1] & !(v[0] & v[1])); }),
               in(416, 459, [](const L& v) { return !(v[0] & !(v[0] & v[1])); }),
               out(270, 39, x),
               out(270, 110, [](const L& v) { return !(v[0] ^ v[1]); }),
               out(477, 284, x),
               out(513, 448, x)}});
}

TEST(GateTables, Converter) {
    // Code x y z w (x most significant) to digit, from the conversion table.
    static const std::pair<const char*, int> kCodes[] = {
        {"0010", 0}, {"0110", 1}, {"0111", 2}, {"0101", 3}, {"0100", 4},
        {"1100", 5}, {"1101", 6}, {"1111", 7}, {"1110", 8}, {"1010", 9},
    };
    // Lit segments of each glyph, in the order top, upper left, upper right,
    // middle, lower left, lower right, bottom; index 10 is E.
    static const char* kGlyphs[11] = {"1110111", "0010010", "1011101", "1011011", "0111010", "1101011",
                                      "1101111", "1010010", "1111111", "1111011", "1101101"};
    // The lever string v[0..3] is read as x y z w. Any code missing from kCodes gives -1.
    auto digit = [](const L& v) {
        const std::string code = {char('0' + v[0]), char('0' + v[1]), char('0' + v[2]), char('0' + v[3])};
        for (const auto& c : kCodes)
            if (code == c.first) return c.second;
        return -1;
    };
    // Error codes show 0xE and glyph index 10 (E). Levers 0000 are not a listed code, so abcd
    // gives 0xE, bitOf(3) gives 1 and bitOf(0) gives 0.
    auto abcd = [digit](const L& v) { return digit(v) < 0 ? 0xE : digit(v); };
    auto bitOf = [abcd](int b) { return [abcd, b](const L& v) { return abcd(v) >> b & 1; }; };
    auto seg = [digit](int s) {
        return [digit, s](const L& v) { return kGlyphs[digit(v) < 0 ? 10 : digit(v)][s] - '0'; };
    };
    // Input lamps run top to bottom as lever 3 down to lever 0. Output lamps run top to bottom as
    // bit 0 up to bit 3.
    Table t{GatePageId::Converter,
            {{46, 56}, {76, 56}, {106, 56}, {136, 56}},
            {in(155, 100, lever(3)), in(155, 121, lever(2)), in(155, 142, lever(1)), in(155, 163, lever(0)),
             in(255, 163, bitOf(3)), in(255, 142, bitOf(2)), in(255, 121, bitOf(1)), in(255, 100, bitOf(0))}};
    // End points per segment as x, y, x2, y2, in the same order as the kGlyphs characters.
    const int ends[7][4] = {{335, 80, 384, 80},   {330, 85, 325, 125},  {390, 85, 385, 125}, {330, 130, 380, 130},
                            {325, 135, 320, 175}, {385, 135, 380, 175}, {325, 180, 375, 180}};
    for (int s = 0; s < 7; ++s)
        t.lamps.push_back({MarkKind::Segment, 5, ends[s][0], ends[s][1], seg(s), ends[s][2], ends[s][3]});
    checkAll(t);
}

// Levers 0..8 are the adder's X bits 3..0, Y bits 3..0 and carry-in. Levers 9..17 are the
// adder/subtractor's X, Y and SUB.
TEST(GateTables, FullAdder) {
    auto num = [](int first) {  // levers first..first+3 are bits 3..0
        return [first](const L& v) { return v[first] * 8 + v[first + 1] * 4 + v[first + 2] * 2 + v[first + 3]; };
    };
    auto X = num(0), Y = num(4), X2 = num(9), Y2 = num(13);
    // sum reaches 31 at most (15 + 15 + 1). The lamps show sum % 16, and the carry is sum >= 16.
    auto sum = [=](const L& v) { return X(v) + Y(v) + v[8]; };
    // With SUB, the Y lamps show the four-bit complement. Y2 = 1 shows 14.
    auto q = [=](const L& v) { return v[17] ? 15 - Y2(v) : Y2(v); };
    // The adder/subtractor: X + Y without SUB; X - Y and the borrow with it.
    auto s2 = [=](const L& v) { return v[17] ? ((X2(v) - Y2(v)) % 16 + 16) % 16 : (X2(v) + Y2(v)) % 16; };
    // With SUB, the carry lamp is the borrow. X2 = 0, Y2 = 1 gives s2 = 15 and c2 = 1.
    auto c2 = [=](const L& v) { return v[17] ? X2(v) < Y2(v) : X2(v) + Y2(v) >= 16; };
    auto bit = [](std::function<int(const L&)> f, int b) { return [f, b](const L& v) { return f(v) >> b & 1; }; };
    Table t{GatePageId::FullAdder,
            {{36, 49},
             {68, 49},
             {100, 49},
             {132, 49},
             {36, 147},
             {68, 147},
             {100, 147},
             {132, 147},
             {75, 245},
             {416, 49},
             {448, 49},
             {480, 49},
             {512, 49},
             {416, 140},
             {448, 140},
             {480, 140},
             {512, 140},
             {474, 270}},
            {}};
    // Entry b is bit b, so the lamp at y 48 shows X's bit 0, although lever 0 is X's bit 3.
    const int iy[4] = {48, 69, 90, 111}, yy[4] = {147, 168, 188, 209};
    for (int b = 0; b < 4; ++b) t.lamps.push_back(in(155, iy[b], bit(X, b)));
    for (int b = 0; b < 4; ++b) t.lamps.push_back(in(155, yy[b], bit(Y, b)));
    t.lamps.push_back(in(155, 245, lever(8)));
    const int sx[4] = {296, 322, 347, 371};  // sum bits 3, 2, 1, 0
    // i = 0 puts sum bit 3 at x 296.
    for (int i = 0; i < 4; ++i) t.lamps.push_back(out(sx[i], 178, bit([=](const L& v) { return sum(v) % 16; }, 3 - i)));
    t.lamps.push_back(out(280, 245, [=](const L& v) { return sum(v) >= 16; }));
    for (int b = 0; b < 4; ++b) t.lamps.push_back(in(595, iy[b], bit(X2, b)));
    for (int b = 0; b < 4; ++b) t.lamps.push_back(in(595, yy[b], bit(q, b)));
    // This lamp shows the SUB lever itself.
    t.lamps.push_back(in(600, 270, lever(17)));
    const int sx2[4] = {728, 754, 779, 803};
    for (int i = 0; i < 4; ++i) t.lamps.push_back(out(sx2[i], 178, bit(s2, 3 - i)));
    t.lamps.push_back(out(770, 250, c2));

    // Lever positions only; checkAll is not used here, since 18 levers would mean 262144
    // combinations.
    checkLevers(t);
    // Each circuit on all its combinations, the other one held by a few.
    auto levers = [](int left, int right) {
        // Bit i of left sets lever i and bit i of right sets lever 9 + i, so each circuit's nine
        // levers come from one number.
        L v(18);
        for (int i = 0; i < 9; ++i) {
            v[i] = left >> i & 1;
            v[9 + i] = right >> i & 1;
        }
        return v;
    };
    // Each of the 512 combinations is checked with the other circuit held at 0, 0x155 (alternating
    // levers) and 0x1FF, both ways round, giving 3072 checks.
    for (int all = 0; all < 512; ++all)
        for (int held : {0, 0x155, 0x1FF}) {
            check(t, levers(all, held), "adder " + std::to_string(all) + "/" + std::to_string(held));
            check(t, levers(held, all), "adder/subtractor " + std::to_string(all) + "/" + std::to_string(held));
            if (HasFatalFailure()) return;
        }
}

TEST(GateTables, Alu8) {
    // Levers in creation order: Cin, F0, F1, F2, F3, D7..D0, E7..E0.
    auto F = [](const L& v) { return v[1] + 2 * v[2] + 4 * v[3] + 8 * v[4]; };
    // Eight levers from `first` on, the first being most significant: D starts at lever 5, E at
    // lever 13.
    auto byte = [](const L& v, int first) {
        int b = 0;
        for (int i = 0; i < 8; ++i) b = b * 2 + v[first + i];
        return b;
    };
    // The lamps' expected values come from aluReference on F, D, E and Cin; its u, n, z, v and c
    // fields are used below.
    auto ref = [=](const L& v) { return aluReference(F(v), byte(v, 5), byte(v, 13), v[0]); };
    // Cin lever, then F0..F3 placed right to left at x 87, 69, 51 and 35.
    Table t{GatePageId::Alu8, {{55, 179}, {87, 260}, {69, 260}, {51, 260}, {35, 260}}, {}};
    // D levers run at x 60..200 and E levers at x 255..395, 20 apart.
    for (int i = 0; i < 8; ++i) t.levers.push_back({60 + 20 * i, 70});
    for (int i = 0; i < 8; ++i) t.levers.push_back({255 + 20 * i, 70});
    for (int i = 0; i < 8; ++i)  // U7 at the left
        t.lamps.push_back(small(160 + 20 * i, 278, [=](const L& v) { return ref(v).u >> (7 - i) & 1; }));
    t.lamps.push_back(small(347, 272, [=](const L& v) { return int(ref(v).n); }));
    t.lamps.push_back(small(362, 272, [=](const L& v) { return int(ref(v).z); }));
    t.lamps.push_back(small(377, 272, [=](const L& v) { return int(ref(v).v); }));
    t.lamps.push_back(small(392, 272, [=](const L& v) { return int(ref(v).c); }));
    checkLevers(t);

    // A fixed seed keeps the random pairs the same on every run.
    std::mt19937 rng(12);
    const int edges[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF};
    for (int f = 0; f < 16; ++f)
        for (int cin = 0; cin < 2; ++cin)
            for (int k = 0; k < 36 + 40; ++k) {
                // For k < 36 every edge value of D meets every edge value of E: k / 6 picks D and
                // k % 6 picks E, so k = 7 gives D = E = 0x01. Then 40 random pairs follow, for 16
                // × 2 × 76 = 2432 checks.
                const int d = k < 36 ? edges[k / 6] : int(rng() & 0xFF);
                const int e = k < 36 ? edges[k % 6] : int(rng() & 0xFF);
                // Built in the same order that F and byte read the levers back.
                L v{cin, f & 1, f >> 1 & 1, f >> 2 & 1, f >> 3 & 1};
                for (int i = 7; i >= 0; --i) v.push_back(d >> i & 1);
                for (int i = 7; i >= 0; --i) v.push_back(e >> i & 1);
                check(t, v,
                      "F=" + std::to_string(f) + " D=" + std::to_string(d) + " E=" + std::to_string(e) +
                          " Cin=" + std::to_string(cin));
                if (HasFatalFailure()) return;
            }
}

TEST(GateTables, Nmos) {
    // Each gate's inner node shows the inverse of its output: NAND of levers 1 and 2 at (244,
    // 124), NOR of levers 3 and 4 at (520, 131).
    checkAll({GatePageId::Nmos,
              {{35, 127}, {171, 123}, {171, 187}, {371, 163}, {470, 163}},
              {in(51, 127, lever(0)), out(98, 95, [](const L& v) { return !v[0]; }), in(185, 123, lever(1)),
               in(185, 187, lever(2)), in(244, 124, [](const L& v) { return !(v[1] & v[2]); }),
               out(298, 100, [](const L& v) { return v[1] & v[2]; }), in(385, 163, lever(3)), in(485, 163, lever(4)),
               in(520, 131, [](const L& v) { return !(v[3] | v[4]); }),
               out(577, 99, [](const L& v) { return v[3] | v[4]; })}});
}

TEST(GateTables, Cmos) {
    // Creation order: inverter, NAND 1, 2, AND 1, 2, NOR 1, 2, OR 1, 2.
    checkAll({GatePageId::Cmos,
              {{545, 246}, {30, 70}, {30, 134}, {267, 69}, {267, 133}, {30, 293}, {30, 357}, {271, 293}, {271, 357}},
              {in(562, 245, lever(0)), out(616, 245, [](const L& v) { return !v[0]; }), in(122, 181, lever(1)),
               in(122, 133, lever(2)), out(190, 101, [](const L& v) { return !(v[1] & v[2]); }), in(359, 181, lever(3)),
               in(359, 133, lever(4)), in(399, 101, [](const L& v) { return !(v[3] & v[4]); }),
               out(487, 101, [](const L& v) { return v[3] & v[4]; }), in(50, 420, lever(5)), in(122, 420, lever(6)),
               out(187, 389, [](const L& v) { return !(v[5] | v[6]); }), in(284, 421, lever(7)), in(356, 421, lever(8)),
               in(397, 389, [](const L& v) { return !(v[7] | v[8]); }),
               out(484, 389, [](const L& v) { return v[7] | v[8]; })}});
}

TEST(GateTables, Transmission) {
    // Lamp kinds: 0 logic 1, 1 logic 0, 2 high impedance, 3 conflict.
    auto U = [](const L& v) { return v[1] ? (v[0] ? 0 : 1) : 2; };
    // Neither driver enabled gives 2, and both enabled but disagreeing gives 3. Otherwise the
    // enabled driver's level shows: ad = 1, oeA = 1, oeB = 0 gives 0 (logic 1).
    auto O = [](const L& v) {
        const int ad = v[2], oeA = v[3], b = v[4], oeB = v[5];
        if (!oeA && !oeB) return 2;
        if (oeA && oeB && ad != b) return 3;
        return (oeA ? ad : b) ? 0 : 1;
    };
    checkAll({GatePageId::Transmission,
              {{59, 77}, {59, 205}, {363, 65}, {363, 113}, {363, 177}, {363, 225}},
              {four(211, 77, U), in(106, 28, [](const L& v) { return !v[1]; }), in(106, 125, lever(1)),
               in(73, 77, lever(0)), in(398, 81, lever(2)), in(398, 98, lever(3)), in(398, 193, lever(4)),
               in(398, 210, lever(5)), four(487, 145, O)}});
}

}  // namespace
