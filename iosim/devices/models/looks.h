// The three looks of the bar graph, DIL switches and seven-segment display
// (KLV, PQ4, HWQ), chosen in the device's Variant menu or passed as the
// connection option, and the geometry types their tables share.
#pragma once

enum IosimVariant : int {
    IOSIM_KLV = 0,
    IOSIM_PQ4 = 1,
    IOSIM_HWQ = 2,
};
constexpr int IOSIM_VARIANTS = 3;

// Menu identifiers of the Variant menu, the same in all three windows.
constexpr int ID_VARIANT_KLV = 23473;
constexpr int ID_VARIANT_PQ4 = 23474;
constexpr int ID_VARIANT_HWQ = 23475;

// A variant outside 0..2 is taken as KLV, so no per-look table is ever
// indexed out of range.
inline int IosimValidVariant(int option) { return option >= 0 && option < IOSIM_VARIANTS ? option : IOSIM_KLV; }

// The variant a Variant menu command chooses; other identifiers keep
// `current`.
inline int IosimVariantForMenu(int id, int current) {
    if (id >= ID_VARIANT_KLV && id <= ID_VARIANT_HWQ) return id - ID_VARIANT_KLV;
    return current;
}

struct IosimRect {
    int x, y, width, height;
};

struct IosimSize {
    int width, height;
};

struct IosimLine {
    int x1, y1, x2, y2;
};

// Where the titles go: centre - 4n for the bar graph and DIL switches,
// centre - 6 * (n div 2) for the other devices.
inline int IosimTitleX4(int centre, int chars) { return centre - 4 * chars; }
inline int IosimTitleX6(int centre, int chars) { return centre - 6 * (chars / 2); }
