// The eight lever-and-lamp exercise pages (elementary gates, XOR, code
// converter, full adder, 8-bit ALU, nMOS, CMOS, transmission gate) as data:
// title, size, picture, lever positions in creation order, and the function
// that turns the lever states into the page's lamps in drawing order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exercises/core/marks.h"

struct LeverPos {
    int x, y;
};

// The levers of a page: its row of pagepositions.h, not a copy.  A table
// row names the array itself, so the count cannot go wrong.
struct LeverList {
    const LeverPos* first;
    std::size_t count;
    template <std::size_t N>
    constexpr LeverList(const LeverPos (&rows)[N]) : first(rows), count(N) {}
    constexpr std::size_t size() const { return count; }
    constexpr const LeverPos& operator[](std::size_t i) const { return first[i]; }
    constexpr const LeverPos* begin() const { return first; }
    constexpr const LeverPos* end() const { return first + count; }
};

// The pages, in the order of their rows in gatepages.cpp, which checks it.
enum class GatePageId { Nmos, Cmos, Transmission, Elementary, Xor, Converter, FullAdder, Alu8 };
// A new page's id goes last, and this names it.
constexpr GatePageId kLastGatePage = GatePageId::Alu8;

struct GatePage {
    GatePageId id;
    const char* title;
    int width, height;                               // page, canvas and picture size
    LeverList levers;                                // creation order
    Marks (*marks)(const std::vector<int>& levers);  // one state per lever, 0 or 1
};

const GatePage& gatePage(GatePageId id);

// The logic behind the pages, for tests and for the mark functions.

// Excess-3 Gray code x y z w (x = bit 3) to a BCD digit; -1 for the six
// codes that stand for none.  abcd is the output pattern (1110 for those).
struct Xs3Gray {
    int digit;
    int abcd;
};
Xs3Gray decodeXs3Gray(int code);
// Seven-segment mask of a digit 0..9, or of E for any other value; bit 0 top,
// 1 upper left, 2 upper right, 3 middle, 4 lower left, 5 lower right, 6 bottom.
int glyphSegments(int digit);

struct Add4 {
    int s;  // 0..15
    int c;  // carry, or borrow when subtracting
    int q;  // second operand as it enters the adder
};
Add4 adder4(int x, int y, int ci);
Add4 addSub4(int x, int y, int sub);

// The two-driver line of the transmission page as a lamp kind.
int twoDrivers(int a, int oeA, int b, int oeB);
