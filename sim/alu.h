// alu: the TAVRO's eight-bit ALU as a pure function.
//
//   AluResult r = aluEval(func, d, e, cin);
//
// func is the function code 0..15 (8*f3 + 4*f2 + 2*f1 + f0; higher bits are
// ignored), d the D input (the bus), e the E input (register T), cin the
// carry input (any non-zero value is 1).  The result holds U, the flags N Z V
// C at their condition-code positions (N_FLAG ... C_FLAG of sim/datapath.h)
// and the E input as the datapath shows it afterwards: function 10 forces it
// to 0xFF, every other function leaves it as given.
//
// The datapath's evaluation and the 8-bit ALU exercise use this one function,
// so the exercise cannot drift from the processor.  Deliberate quirks of the
// processor's ALU are kept: function 5's C and V depend on D alone, function
// 9's V looks at E although E is not added, function 10 ignores cin.
#pragma once

#include <stdint.h>

struct AluResult {
    uint8_t u;      // result
    uint8_t flags;  // N Z V C at their CC bit positions
    uint8_t e;      // E input afterwards (0xFF for function 10)
};

namespace tavro_alu {

// Condition-code positions, as in sim/datapath.h (which is C and keeps them
// as macros); repeated here so that this file stands alone.
constexpr uint8_t kN = 0x08, kZ = 0x04, kV = 0x02, kC = 0x01;

// Overflow of a sum D + W (+ cin): operands agree in sign, result differs.
inline bool sumOverflow(uint8_t d, uint8_t w, uint8_t u) { return ((d ^ w) & 0x80) == 0 && ((u ^ d) & 0x80) != 0; }

struct Raw {
    uint8_t u;
    bool carry;
    bool overflow;
};

inline Raw compute(int func, uint8_t d, uint8_t e, unsigned cin) {
    unsigned s;
    uint8_t u;
    switch (func & 15) {
        case 0: return {0x00, false, false};
        case 1: return {0xFD, false, false};
        case 2: return {0xFE, false, false};
        case 3: return {0xFF, false, false};
        case 4: return {e, false, false};
        case 5: u = static_cast<uint8_t>(static_cast<uint8_t>(~d) + cin); return {u, d != 0, d == 0x80};
        case 6: return {static_cast<uint8_t>(d | e), false, false};
        case 7: return {static_cast<uint8_t>(d & e), false, false};
        case 8: return {static_cast<uint8_t>(d ^ e), false, false};
        case 9:
            // The overflow rule looks at E although E is not added.
            s = d + cin;
            u = static_cast<uint8_t>(s);
            return {u, (s & 0x100) != 0, sumOverflow(d, e, u)};
        case 10:
            s = d + 0xFFu;
            u = static_cast<uint8_t>(s);
            return {u, (s & 0x100) != 0, sumOverflow(d, 0xFF, u)};
        case 11:
            s = d + e + cin;
            u = static_cast<uint8_t>(s);
            return {u, (s & 0x100) != 0, sumOverflow(d, e, u)};
        case 12: {
            const uint8_t ne = static_cast<uint8_t>(~e);
            s = d + ne + cin;
            u = static_cast<uint8_t>(s);
            return {u, s < 0x100, sumOverflow(d, ne, u)};  // carry holds the borrow
        }
        case 13:
            u = static_cast<uint8_t>((d << 1) | cin);
            return {u, (d & 0x80) != 0, ((d & 0x80) != 0) != ((u & 0x80) != 0)};
        case 14:
            u = static_cast<uint8_t>((d >> 1) | (cin << 7));
            return {u, (d & 1) != 0, (cin != 0) != ((d & 0x80) != 0)};
        default:  // 15
            u = static_cast<uint8_t>((d >> 1) | (d & 0x80));
            return {u, (d & 1) != 0, false};
    }
}

}  // namespace tavro_alu

// Inline: the datapath evaluates it at every clock.
inline AluResult aluEval(int func, uint8_t d, uint8_t e, int cin) {
    using namespace tavro_alu;
    const Raw r = compute(func, d, e, cin ? 1u : 0u);
    uint8_t flags = 0;
    if (r.u & 0x80) flags |= kN;
    if (r.u == 0) flags |= kZ;
    if (r.overflow) flags |= kV;
    if (r.carry) flags |= kC;
    return {r.u, flags, (func & 15) == 10 ? uint8_t{0xFF} : e};
}
