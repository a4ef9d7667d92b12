// Lever positions and lamp tables of the combinational and transistor pages.
#include "exercises/logic/gatepages.h"

#include "sim/alu.h"

namespace {

using L = std::vector<int>;

// Levers A, B and C. The lamp groups show NOT, AND, OR, NAND, NOR and a three-input NAND, with
// each red lamp echoing an input and each diode giving the gate's output.
Marks elementary(const L& v) {
    const bool A = v[0], B = v[1], C = v[2];
    return {
        red(254, 38, A),
        diode(350, 38, 1, !A),
        red(254, 98, A),
        red(254, 122, B),
        diode(350, 110, 1, A && B),
        red(254, 170, A),
        red(254, 193, B),
        diode(350, 181, 1, A || B),
        red(254, 243, A),
        red(254, 267, B),
        diode(350, 254, 1, !(A && B)),
        red(254, 314, A),
        red(254, 339, B),
        diode(350, 327, 1, !(A || B)),
        red(254, 386, A),
        red(254, 411, B),
        red(254, 434, C),
        diode(350, 409, 1, !(A && B && C)),
    };
}

// Builds two XOR circuits. The first uses four NANDs: n1 is shared, and upper and lower feed the
// last NAND. For A=1, B=0: n1=1, upper=1, lower=0, output 1. The second NORs the terms "neither"
// and "both", which is also XOR. The first two diodes show XOR and XNOR directly.
Marks xorGates(const L& v) {
    const bool A = v[0], B = v[1];
    const bool n1 = !(A && B);
    const bool upper = !(B && n1), lower = !(A && n1);
    const bool andNot = !A && !B, andBoth = A && B;
    return {
        red(184, 26, B),
        red(184, 50, A),
        red(184, 99, B),
        red(184, 123, A),
        red(184, 195, B),
        red(184, 267, A),
        red(286, 328, B),
        red(286, 352, A),
        red(286, 218, !B),
        red(286, 242, !A),
        red(388, 272, andNot),
        red(388, 297, andBoth),
        red(186, 434, B),
        red(186, 460, A),
        red(300, 399, B),
        red(300, 423, n1),
        red(300, 472, n1),
        red(300, 495, A),
        red(416, 435, upper),
        red(416, 459, lower),
        diode(270, 39, 1, A != B),
        diode(270, 110, 1, A == B),
        diode(477, 284, 1, !(andNot || andBoth)),
        diode(513, 448, 1, !(upper && lower)),
    };
}

Marks converter(const L& v) {
    // Lever 0 weighs 8 and lever 3 weighs 1. Levers 0,1,1,0 give code 6, which decodeXs3Gray maps
    // to digit 1.
    const int code = v[0] * 8 + v[1] * 4 + v[2] * 2 + v[3];
    const Xs3Gray g = decodeXs3Gray(code);
    const int seg = glyphSegments(g.digit);
    Marks m = {
        red(155, 100, v[3]),
        red(155, 121, v[2]),
        red(155, 142, v[1]),
        red(155, 163, v[0]),
        red(255, 163, (g.abcd >> 3) & 1),
        red(255, 142, (g.abcd >> 2) & 1),
        red(255, 121, (g.abcd >> 1) & 1),
        red(255, 100, g.abcd & 1),
    };
    static const int ends[7][4] = {
        {335, 80, 384, 80},   {330, 85, 325, 125},  {390, 85, 385, 125},  {330, 130, 380, 130},
        {325, 135, 320, 175}, {385, 135, 380, 175}, {325, 180, 375, 180},
    };
    for (int i = 0; i < 7; ++i)
        m.push_back({MarkKind::Segment, ends[i][0], ends[i][1], 5, (seg >> i) & 1, ends[i][2], ends[i][3]});
    return m;
}

int nibble(const L& v, int first)  // levers first..first+3 hold bits 3..0
{
    // Levers 1,0,1,1 from first onward give 11.
    return v[first] * 8 + v[first + 1] * 4 + v[first + 2] * 2 + v[first + 3];
}

// The left half adds x, y and the carry in, and the right half adds or subtracts by lever 17.
// Input lamps list bit 0 at the top, while sum diodes put bit 3 at the left. The right half's
// second operand lamps show b.q, the operand after inversion: y2=3 with subtract shows 12.
Marks fullAdder(const L& v) {
    const int x = nibble(v, 0), y = nibble(v, 4), ci = v[8];
    const int x2 = nibble(v, 9), y2 = nibble(v, 13), sub = v[17];
    const Add4 a = adder4(x, y, ci);
    const Add4 b = addSub4(x2, y2, sub);
    Marks m;
    static const int iy[4] = {48, 69, 90, 111}, yy[4] = {147, 168, 188, 209};
    static const int sx[4] = {296, 322, 347, 371}, sx2[4] = {728, 754, 779, 803};
    for (int i = 0; i < 4; ++i) m.push_back(red(155, iy[i], (x >> i) & 1));
    for (int i = 0; i < 4; ++i) m.push_back(red(155, yy[i], (y >> i) & 1));
    m.push_back(red(155, 245, ci));
    for (int i = 0; i < 4; ++i) m.push_back(diode(sx[i], 178, 1, (a.s >> (3 - i)) & 1));
    m.push_back(diode(280, 245, 1, a.c));
    for (int i = 0; i < 4; ++i) m.push_back(red(595, iy[i], (x2 >> i) & 1));
    for (int i = 0; i < 4; ++i) m.push_back(red(595, yy[i], (b.q >> i) & 1));
    m.push_back(red(600, 270, sub));
    for (int i = 0; i < 4; ++i) m.push_back(diode(sx2[i], 178, 1, (b.s >> (3 - i)) & 1));
    m.push_back(diode(770, 250, 1, b.c));
    return m;
}

// Levers: Cin, F0..F3, D7..D0, E7..E0 (creation order).
Marks alu8(const L& v) {
    // The function takes F0 from lever 1 at weight 1 up to F3 at weight 8. D and E are built most
    // significant bit first, so lever 5 is D7 and lever 13 is E7.
    const int func = v[1] + 2 * v[2] + 4 * v[3] + 8 * v[4];
    int d = 0, e = 0;
    for (int i = 0; i < 8; ++i) {
        d = d << 1 | v[5 + i];
        e = e << 1 | v[13 + i];
    }
    const AluResult r = aluEval(func, uint8_t(d), uint8_t(e), v[0]);
    Marks m;
    // Result bit 7 is drawn leftmost, followed by four diodes for flag bits 0x08 down to 0x01.
    for (int i = 0; i < 8; ++i) m.push_back(diode(160 + 20 * i, 278, 0, (r.u >> (7 - i)) & 1));
    m.push_back(diode(347, 272, 0, r.flags & 0x08));
    m.push_back(diode(362, 272, 0, r.flags & 0x04));
    m.push_back(diode(377, 272, 0, r.flags & 0x02));
    m.push_back(diode(392, 272, 0, r.flags & 0x01));
    return m;
}

// Levers: inverter input, two NAND inputs, two NOR inputs. The inverter's diode shows !I. The
// other groups show the NAND and NOR node as red lamps and the AND and OR output as diodes.
Marks nmos(const L& v) {
    const bool I = v[0], A1 = v[1], A2 = v[2], O1 = v[3], O2 = v[4];
    return {
        red(51, 127, I),
        diode(98, 95, 1, !I),
        red(185, 123, A1),
        red(185, 187, A2),
        red(244, 124, !(A1 && A2)),
        diode(298, 100, 1, A1 && A2),
        red(385, 163, O1),
        red(485, 163, O2),
        red(520, 131, !(O1 || O2)),
        diode(577, 99, 1, O1 || O2),
    };
}

// Levers in creation order: inverter, NAND 1, 2, AND 1, 2, NOR 1, 2, OR 1, 2.
Marks cmos(const L& v) {
    // The inverter, NAND and NOR groups show their output on a diode. The AND and OR groups show
    // the inner NAND or NOR node in red and the final output as a diode.
    const bool I = v[0], N1 = v[1], N2 = v[2], A1 = v[3], A2 = v[4];
    const bool R1 = v[5], R2 = v[6], O1 = v[7], O2 = v[8];
    return {
        red(562, 245, I),
        diode(616, 245, 1, !I),
        red(122, 181, N1),
        red(122, 133, N2),
        diode(190, 101, 1, !(N1 && N2)),
        red(359, 181, A1),
        red(359, 133, A2),
        red(399, 101, !(A1 && A2)),
        diode(487, 101, 1, A1 && A2),
        red(50, 420, R1),
        red(122, 420, R2),
        diode(187, 389, 1, !(R1 || R2)),
        red(284, 421, O1),
        red(356, 421, O2),
        red(397, 389, !(O1 || O2)),
        diode(484, 389, 1, O1 || O2),
    };
}

// Levers: A, EN, A (driver), OE_A, B, OE_B.
Marks transmission(const L& v) {
    const int A = v[0], EN = v[1], Ad = v[2], oeA = v[3], B = v[4], oeB = v[5];
    // The gate's ext mark is 0 for a passed 1, 1 for a passed 0 and 2 when EN is off, the same
    // codes twoDrivers gives for the shared wire.
    return {
        ext(211, 77, EN ? (A ? 0 : 1) : 2),
        red(106, 28, !EN),
        red(106, 125, EN),
        red(73, 77, A),
        red(398, 81, Ad),
        red(398, 98, oeA),
        red(398, 193, B),
        red(398, 210, oeB),
        ext(487, 145, twoDrivers(Ad, oeA, B, oeB)),
    };
}

// gatePage indexes this array by GatePageId's value, so the order here must match that enum. Each
// entry gives a title, two numbers, the lever positions in creation order and the paint function.
// The lever count must cover every index its function reads: the full adder reads v[0..17] and has
// eighteen positions.
const GatePage kPages[] = {
    {"nMOS gates", 620, 260, {{35, 127}, {171, 123}, {171, 187}, {371, 163}, {470, 163}}, nmos},
    {"CMOS gates",
     640,
     480,
     {{545, 246}, {30, 70}, {30, 134}, {267, 69}, {267, 133}, {30, 293}, {30, 357}, {271, 293}, {271, 357}},
     cmos},
    {"CMOS transmission gate",
     530,
     310,
     {{59, 77}, {59, 205}, {363, 65}, {363, 113}, {363, 177}, {363, 225}},
     transmission},
    {"Elementary logic functions", 400, 460, {{52, 154}, {87, 154}, {123, 154}}, elementary},
    {"XOR-function", 540, 520, {{51, 333}, {86, 333}}, xorGates},
    {"EXCESS-3/GRAY to NBCD converter", 450, 230, {{46, 56}, {76, 56}, {106, 56}, {136, 56}}, converter},
    {"Full adder",
     830,
     300,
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
     fullAdder},
    {"8-bits ALU",
     700,
     340,
     {{55, 179}, {87, 260}, {69, 260}, {51, 260}, {35, 260}, {60, 70},  {80, 70},
      {100, 70}, {120, 70}, {140, 70}, {160, 70}, {180, 70}, {200, 70}, {255, 70},
      {275, 70}, {295, 70}, {315, 70}, {335, 70}, {355, 70}, {375, 70}, {395, 70}},
     alu8},
};

}  // namespace

// No range check: the id must name one of the eight entries.
const GatePage& gatePage(GatePageId id) { return kPages[static_cast<int>(id)]; }

Xs3Gray decodeXs3Gray(int code) {
    static const int digitOf[16] = {-1, -1, 0, -1, 4, 3, 1, 2, -1, -1, 9, -1, 5, 6, 8, 7};
    const int d = digitOf[code & 15];
    // An unused code gives digit -1 and abcd 0xE, while a valid code gives abcd equal to its
    // digit. Code 2 gives 0; code 0 gives -1 and 0xE.
    return {d, d < 0 ? 0xE : d};
}

int glyphSegments(int digit) {
    // top 1, UL 2, UR 4, mid 8, LL 16, LR 32, bottom 64
    static const int glyph[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
    // 0x5B is 1+2+8+16+64.
    if (digit < 0 || digit > 9) return 0x5B;  // E: top, upper left, middle, lower left, bottom
    return glyph[digit];
}

Add4 adder4(int x, int y, int ci) {
    const int sum = x + y + ci;
    // x=9, y=8, ci=1 sum to 18, giving s=2 and carry 1. y is returned unchanged as the shown
    // operand.
    return {sum & 15, sum >> 4 & 1, y};
}

Add4 addSub4(int x, int y, int sub) {
    // Subtraction adds the ones' complement plus 1 and inverts the carry, so a carry of 1 means a
    // borrow. 5-3: q=12, sum 18, s=2, carry 0. 3-5: q=10, sum 14, s=14, carry 1.
    const int q = sub ? (~y & 15) : y;
    const int sum = x + q + sub;
    return {sum & 15, (sum >> 4 & 1) ^ sub, q};
}

int twoDrivers(int a, int oeA, int b, int oeB) {
    // Returns 2 when nothing drives and 3 when both drive different values. Otherwise it returns 0
    // for a driven 1 and 1 for a driven 0; both driving the same value counts as one driver.
    if (!oeA && !oeB) return 2;
    if (oeA && oeB && a != b) return 3;
    const int value = oeA ? a : b;
    return value ? 0 : 1;
}
