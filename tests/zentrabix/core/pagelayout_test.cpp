/*
 * Checks ComputePageRects, which turns a page setup in millimetres into page and printable
 * rectangles in screen units, and PageStarts, which splits a length into pages using a callback
 * that gives where each page ends.
 */
#include <gtest/gtest.h>

#include "zentrabix/core/pagelayout.h"

namespace {

TEST(PageLayout, MillimetresBecomeScreenUnits) {
    // At 96 ppi, 210 mm is 793.7 and 297 mm is 1122.5, cut to 793 and 1122; each 25 mm margin
    // becomes 94.
    const zx::PageRects r = zx::ComputePageRects({210, 297, 25, 25, 25, 25}, 0, 0, 96, 96);
    EXPECT_EQ(r.page, (zx::Rect{0, 0, 793, 1122}));
    EXPECT_EQ(r.print, (zx::Rect{94, 94, 793 - 188, 1122 - 188}));
}

TEST(PageLayout, MissingPaperSizeFallsBack) {
    // With no size in the setup, the printer's 216 by 279 mm gives 816 by 1054; with no printer
    // size either, A4 is used.
    const zx::PageRects printer = zx::ComputePageRects({}, 216, 279, 96, 96);
    EXPECT_EQ(printer.page, (zx::Rect{0, 0, 816, 1054}));
    const zx::PageRects a4 = zx::ComputePageRects({}, 0, 0, 96, 96);
    EXPECT_EQ(a4.page, (zx::Rect{0, 0, 793, 1122}));
}

TEST(PageLayout, NoMarginsGiveFifteenMillimetres) {
    const int m = 56;  // 15 mm at 96 ppi
    struct Case {
        zx::PageSetupMM setup;
        zx::Rect print;
    } const cases[] = {
        {{210, 297, 0, 0, 0, 0}, {m, m, 793 - 2 * m, 1122 - 2 * m}},
        {{}, {m, m, 793 - 2 * m, 1122 - 2 * m}},
        // One margin given: the page setup chose them, zeros included.
        {{210, 297, 0, 10, 0, 0}, {0, 37, 793, 1122 - 37}},
    };
    for (const Case& c : cases) EXPECT_EQ(zx::ComputePageRects(c.setup, 0, 0, 96, 96).print, c.print);
}

TEST(PageLayout, PagesStartWherePreviousEnded) {
    const auto fixed = [](int from) { return from + 100; };
    // A page that starts before the end counts even if partial: 250 gives starts at 0, 100 and
    // 200, but 200 gives none at 200.
    EXPECT_EQ(zx::PageStarts(250, fixed), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(zx::PageStarts(200, fixed), (std::vector<int>{0, 100}));
    EXPECT_TRUE(zx::PageStarts(0, fixed).empty());
}

TEST(PageLayout, LayoutWithoutProgressEnds) {
    EXPECT_TRUE(zx::PageStarts(50, [](int from) { return from; }).empty());
    // A page that takes nothing after some that did stops the count there.
    EXPECT_EQ(zx::PageStarts(50, [](int from) { return from < 20 ? from + 10 : from; }), (std::vector<int>{0, 10}));
}

}  // namespace
