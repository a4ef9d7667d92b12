// The 8-bit ALU written out from the exercise's function table, as a
// reference for the tests: independent of sim/alu.h (integer arithmetic,
// the flag rules as the table states them).
#pragma once

#include <cstdint>

// u holds the byte result as 0..255, with the four condition flags beside it.
struct AluReference {
    int u;
    bool n, z, v, c;
};

// Operands are expected in 0..255 and cin in 0..1. Any f outside 0..14 falls to the default case.
inline AluReference aluReference(int f, int d, int e, int cin) {
    const int d7 = d >> 7 & 1, e7 = e >> 7 & 1;
    int u = 0, c = 0, v = 0;
    auto bit7 = [](int x) { return x >> 7 & 1; };
    switch (f) {
        case 0: u = 0x00; break;
        case 1: u = 0xFD; break;
        case 2: u = 0xFE; break;
        case 3: u = 0xFF; break;
        case 4: u = e; break;
        case 5:
            // With cin=1 this is the two's-complement negation; for example, d=01 gives FE+1 = FF.
            u = ((255 - d) + cin) % 256;
            c = d != 0;
            v = d == 0x80;
            break;
        case 6: u = d | e; break;
        case 7: u = d & e; break;
        case 8: u = d ^ e; break;
        case 9:
            u = (d + cin) % 256;
            c = d + cin >= 256;
            // The overflow rule uses e's sign bit even though e does not enter u.
            v = (d7 && e7 && !bit7(u)) || (!d7 && !e7 && bit7(u));
            break;
        case 10:
            // Adding 255 modulo 256 is d-1; for example, d=00 gives FF.
            u = (d + 255) % 256;
            c = d != 0;
            v = d7 && !bit7(u);
            break;
        case 11:
            u = (d + e + cin) % 256;
            c = d + e + cin >= 256;
            v = (d7 && e7 && !bit7(u)) || (!d7 && !e7 && bit7(u));
            break;
        case 12:
            u = (d + (255 - e) + cin) % 256;
            // C is set when the sum with the inverted e stays below 256, which marks a borrow.
            c = d + (255 - e) + cin < 256;
            v = (d7 && !e7 && !bit7(u)) || (!d7 && e7 && bit7(u));
            break;
        case 13:
            u = (d * 2 + cin) % 256;
            c = d7;
            v = bit7(u) != d7;
            break;
        case 14:
            // cin enters bit 7 and d's bit 0 leaves as C; for example, d=00 with cin=1 gives 80.
            u = cin * 128 + d / 2;
            c = d & 1;
            v = cin != d7;
            break;
        default:
            // Bit 7 is kept while the rest shifts right; for example, 81 gives 80+40 = C0 with
            // C=1.
            u = (d & 0x80) + d / 2;
            c = d & 1;
            v = 0;
            break;
    }
    // N is taken from bit 7 and Z from a zero result, the same for every function.
    return {u, bit7(u) != 0, u == 0, v != 0, c != 0};
}
