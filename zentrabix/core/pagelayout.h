// Page layout for printing, as plain code: the page and print rectangles in
// screen units, and the table of text positions where each page starts.
#pragma once

#include <functional>
#include <vector>

namespace zx {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct PageSetupMM {
    int paperWidth = 0, paperHeight = 0;  // millimetres
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

struct PageRects {
    Rect page;   // the whole paper
    Rect print;  // the paper less its margins
};

// The margin on every side when the page setup gives none.
constexpr int kDefaultMarginMM = 15;

// Millimetres to screen units at `ppiX` x `ppiY`, truncated.  A paper size of
// 0 (no page setup yet) takes the printer's page size, or A4 if that is 0 too.
// Margins all 0 (no margins given) become kDefaultMarginMM each.
PageRects ComputePageRects(PageSetupMM setup, int printerWidthMM, int printerHeightMM, int ppiX, int ppiY);

// Lays the text out page by page from position 0.  `layOutPage(from)` returns
// the position after the last character that fits on a page starting at
// `from`.  Stops at the end of the text, or at a page that takes nothing
// (margins leaving no room), so it always ends.  Empty text gives no page.
std::vector<int> PageStarts(int textLength, const std::function<int(int from)>& layOutPage);

}  // namespace zx
