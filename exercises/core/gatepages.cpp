// The combinational and transistor pages: their logic, and their lamps at
// the positions of pagepositions.h.
#include "exercises/core/gatepages.h"

#include <iterator>

#include "exercises/core/pagepositions.h"
#include "sim/alu.h"

namespace {

using L = std::vector<int>;

// The lamps at their places, each showing its value: 0 or 1, or the kind
// of a four-state lamp.  Values that do not fit the lamps give no lamps,
// which the tests' lamp counts catch.
template <std::size_t N>
Marks place(const LampPos (&at)[N], const L& on) {
    Marks m;
    if (on.size() != N) return m;
    for (std::size_t i = 0; i < N; ++i) {
        const LampLook look = at[i].look;
        m.push_back({look.kind, at[i].x, at[i].y, look.size, look.kind == MarkKind::Ext ? on[i] : on[i] != 0});
    }
    return m;
}

Marks elementary(const L& v) {
    const bool A = v[0], B = v[1], C = v[2];
    return place(kElementaryLamps,
                 {A, !A, A, B, A && B, A, B, A || B, A, B, !(A && B), A, B, !(A || B), A, B, C, !(A && B && C)});
}

Marks xorGates(const L& v) {
    const bool A = v[0], B = v[1];
    const bool n1 = !(A && B);
    const bool upper = !(B && n1), lower = !(A && n1);
    const bool andNot = !A && !B, andBoth = A && B;
    // clang-format off
    const L on = {
        B, A, B, A,                                               // XOR and XNOR inputs
        B, A,                                                     // inverter inputs
        B, A, !B, !A,                                             // the two ANDs' inputs
        andNot, andBoth,                                          // NOR inputs
        B, A,                                                     // first NAND's inputs
        B, n1, n1, A,                                             // middle NANDs' inputs
        upper, lower,                                             // last NAND's inputs
        A != B, A == B, !(andNot || andBoth), !(upper && lower),  // XOR, XNOR, NOR, NAND
    };
    // clang-format on
    return place(kXorLamps, on);
}

static_assert(std::size(kConverterSegments) == 7, "seven segments");

Marks converter(const L& v) {
    const int code = v[0] * 8 + v[1] * 4 + v[2] * 2 + v[3];
    const Xs3Gray g = decodeXs3Gray(code);
    const int seg = glyphSegments(g.digit);
    Marks m = place(kConverterLamps,
                    {v[3], v[2], v[1], v[0], (g.abcd >> 3) & 1, (g.abcd >> 2) & 1, (g.abcd >> 1) & 1, g.abcd & 1});
    for (int i = 0; i < 7; ++i) {
        const SegmentPos& s = kConverterSegments[i];
        m.push_back({MarkKind::Segment, s.x1, s.y1, 5, (seg >> i) & 1, s.x2, s.y2});
    }
    return m;
}

int nibble(const L& v, int first)  // levers first..first+3 hold bits 3..0
{
    return v[first] * 8 + v[first + 1] * 4 + v[first + 2] * 2 + v[first + 3];
}

Marks fullAdder(const L& v) {
    const int x = nibble(v, 0), y = nibble(v, 4), ci = v[8];
    const int x2 = nibble(v, 9), y2 = nibble(v, 13), sub = v[17];
    const Add4 a = adder4(x, y, ci);
    const Add4 b = addSub4(x2, y2, sub);
    L on;
    for (int i = 0; i < 4; ++i) on.push_back((x >> i) & 1);
    for (int i = 0; i < 4; ++i) on.push_back((y >> i) & 1);
    on.push_back(ci);
    for (int i = 0; i < 4; ++i) on.push_back((a.s >> (3 - i)) & 1);
    on.push_back(a.c);
    for (int i = 0; i < 4; ++i) on.push_back((x2 >> i) & 1);
    for (int i = 0; i < 4; ++i) on.push_back((b.q >> i) & 1);
    on.push_back(sub);
    for (int i = 0; i < 4; ++i) on.push_back((b.s >> (3 - i)) & 1);
    on.push_back(b.c);
    return place(kFullAdderLamps, on);
}

// Levers: Cin, F0..F3, D7..D0, E7..E0 (creation order).
Marks alu8(const L& v) {
    const int func = v[1] + 2 * v[2] + 4 * v[3] + 8 * v[4];
    int d = 0, e = 0;
    for (int i = 0; i < 8; ++i) {
        d = d << 1 | v[5 + i];
        e = e << 1 | v[13 + i];
    }
    const AluResult r = aluEval(func, uint8_t(d), uint8_t(e), v[0]);
    L on;
    for (int i = 0; i < 8; ++i) on.push_back((r.u >> (7 - i)) & 1);
    for (int flag : {0x08, 0x04, 0x02, 0x01}) on.push_back(r.flags & flag);
    return place(kAlu8Lamps, on);
}

Marks nmos(const L& v) {
    const bool I = v[0], A1 = v[1], A2 = v[2], O1 = v[3], O2 = v[4];
    return place(kNmosLamps, {I, !I, A1, A2, !(A1 && A2), A1 && A2, O1, O2, !(O1 || O2), O1 || O2});
}

// Levers in creation order: inverter, NAND 1, 2, AND 1, 2, NOR 1, 2, OR 1, 2.
Marks cmos(const L& v) {
    const bool I = v[0], N1 = v[1], N2 = v[2], A1 = v[3], A2 = v[4];
    const bool R1 = v[5], R2 = v[6], O1 = v[7], O2 = v[8];
    return place(kCmosLamps, {I, !I, N1, N2, !(N1 && N2), A1, A2, !(A1 && A2), A1 && A2, R1, R2, !(R1 || R2), O1, O2,
                              !(O1 || O2), O1 || O2});
}

// Levers: A, EN, A (driver), OE_A, B, OE_B.
Marks transmission(const L& v) {
    const int A = v[0], EN = v[1], Ad = v[2], oeA = v[3], B = v[4], oeB = v[5];
    return place(kTransmissionLamps, {EN ? (A ? 0 : 1) : 2, !EN, EN, A, Ad, oeA, B, oeB, twoDrivers(Ad, oeA, B, oeB)});
}

using Id = GatePageId;
constexpr GatePage kPages[] = {
    {Id::Nmos, "nMOS gates", 620, 260, kNmosLevers, nmos},
    {Id::Cmos, "CMOS gates", 640, 480, kCmosLevers, cmos},
    {Id::Transmission, "CMOS transmission gate", 530, 310, kTransmissionLevers, transmission},
    {Id::Elementary, "Elementary logic functions", 400, 460, kElementaryLevers, elementary},
    {Id::Xor, "XOR-function", 540, 520, kXorLevers, xorGates},
    {Id::Converter, "EXCESS-3/GRAY to NBCD converter", 450, 230, kConverterLevers, converter},
    {Id::FullAdder, "Full adder", 830, 300, kFullAdderLevers, fullAdder},
    {Id::Alu8, "8-bits ALU", 700, 340, kAlu8Levers, alu8},
};

// gatePage indexes the table by id: row i must be the page of id i, and
// every id must have its row.
constexpr bool rowsInIdOrder() {
    for (std::size_t i = 0; i < std::size(kPages); ++i)
        if (static_cast<std::size_t>(kPages[i].id) != i) return false;
    return true;
}
static_assert(rowsInIdOrder(), "kPages: row i is the page of GatePageId i");
static_assert(std::size(kPages) == static_cast<std::size_t>(kLastGatePage) + 1, "kPages: one row for every GatePageId");

}  // namespace

const GatePage& gatePage(GatePageId id) { return kPages[static_cast<int>(id)]; }

Xs3Gray decodeXs3Gray(int code) {
    static const int digitOf[16] = {-1, -1, 0, -1, 4, 3, 1, 2, -1, -1, 9, -1, 5, 6, 8, 7};
    const int d = digitOf[code & 15];
    return {d, d < 0 ? 0xE : d};
}

int glyphSegments(int digit) {
    // top 1, UL 2, UR 4, mid 8, LL 16, LR 32, bottom 64
    static const int glyph[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
    if (digit < 0 || digit > 9) return 0x5B;  // E: top, upper left, middle, lower left, bottom
    return glyph[digit];
}

Add4 adder4(int x, int y, int ci) {
    const int sum = x + y + ci;
    return {sum & 15, sum >> 4 & 1, y};
}

Add4 addSub4(int x, int y, int sub) {
    const int q = sub ? (~y & 15) : y;
    const int sum = x + q + sub;
    return {sum & 15, (sum >> 4 & 1) ^ sub, q};
}

int twoDrivers(int a, int oeA, int b, int oeB) {
    if (!oeA && !oeB) return 2;
    if (oeA && oeB && a != b) return 3;
    const int value = oeA ? a : b;
    return value ? 0 : 1;
}
