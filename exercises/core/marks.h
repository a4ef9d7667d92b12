// What an exercise page draws over its picture: lamps of the panel painters
// and the code converter's thick segments, each with its position and value.
// The models return lists of marks; the pages only draw them.
#pragma once

#include <cstdint>
#include <vector>

enum class MarkKind {
    Diode,    // paintDiode: size 1 (16 px) or 0 (10 px), value 0/1
    Colour,   // colourDiode: size = colour number, value 0/1
    Ext,      // paintExtDiode, 10 px: value = kind 0 (1), 1 (0), 2 (undriven), 3 (conflict)
    Segment,  // 5 px line from (x, y) to (x2, y2), red when value is 1
};

struct Mark {
    MarkKind kind;
    int x, y;
    int size;
    int value;
    int x2 = 0, y2 = 0;
};

using Marks = std::vector<Mark>;

// Shorthands for the tables.
inline Mark diode(int x, int y, int size, bool on) { return {MarkKind::Diode, x, y, size, on ? 1 : 0}; }
inline Mark red(int x, int y, bool on) { return {MarkKind::Colour, x, y, 2, on ? 1 : 0}; }
inline Mark ext(int x, int y, int kind) { return {MarkKind::Ext, x, y, 0, kind}; }

// A byte drawn as two upper-case hex digits with its top left at (x, y).
struct ValueText {
    int x, y;
    uint8_t value;
};
