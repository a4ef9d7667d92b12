// Rules of the shell that need no window.
#include <gtest/gtest.h>

#include "appface/workarea.h"
#include "zentrabix/menutable.h"
#include "zentrabix/toolsizes.h"
#include "zentrabix/zentrabixapp.h"

TEST(InstalledMenuLabel, DropsOnlyTheKeysGtkMustNotBind) {
    struct Case {
        const char* label;
        const char* installed;
    } cases[] = {
        {"&Delete\tDel", "&Delete"},
        {"&Indent increase\tTab", "&Indent increase"},
        {"I&ndent reduce\tBksp", "I&ndent reduce"},
        {"&Undo\tCtrl+Z", "&Undo\tCtrl+Z"},
        {"Save all\tAlt+S", "Save all\tAlt+S"},
        {"Close All", "Close All"},
        {"Cut\tCtrl+Del", "Cut\tCtrl+Del"},  // only the bare key is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(installedMenuLabel(c.label), c.installed) << c.label;
}

TEST(ToolWindowSize, GtkMetricsOfMinusOneCountAsZero) {
    const SysMetrics m = clampedMetrics(-1, -1, -1, -1);
    EXPECT_EQ(m.borderX, 0);
    EXPECT_EQ(m.borderY, 0);
    EXPECT_EQ(m.captionY, 0);
    EXPECT_EQ(m.menuY, 0);
    const PixelSize s = toolOuterSize({870, 600}, m);
    EXPECT_EQ(s.width, 870);
    EXPECT_EQ(s.height, 600);
}

TEST(ToolWindowSize, OuterSizeAddsBordersCaptionAndMenu) {
    const SysMetrics m = clampedMetrics(1, 2, 20, 25);  // borders are four times the metric
    EXPECT_EQ(m.borderX, 4);
    EXPECT_EQ(m.borderY, 8);
    const PixelSize s = toolOuterSize({970, 300}, m);
    EXPECT_EQ(s.width, 970 + 2 * 4);
    EXPECT_EQ(s.height, 300 + 20 + 2 * 8 + 25);
}

// Where a tool window opens, in a work area of 1600 x 970 below a 30-pixel
// panel: kept where it is inside, moved in where it sticks out, cut where
// it is larger.
TEST(ToolWindowPlace, InsideTheWorkArea) {
    const wxRect area(0, 30, 1600, 970);
    struct Case {
        const char* what;
        wxRect window, expected;
    } const cases[] = {
        {"inside", {100, 100, 872, 646}, {100, 100, 872, 646}},
        {"under the panel", {0, 0, 872, 646}, {0, 30, 872, 646}},
        {"off the bottom", {0, 500, 972, 646}, {0, 354, 972, 646}},
        {"off the right", {900, 40, 872, 646}, {728, 40, 872, 646}},
        {"left of the screen", {-50, 40, 400, 300}, {0, 40, 400, 300}},
        {"too high", {10, 40, 872, 1200}, {10, 30, 872, 970}},
        {"too large", {10, 40, 2000, 1200}, {0, 30, 1600, 970}},
    };
    for (const Case& c : cases) EXPECT_EQ(RectInArea(c.window, area), c.expected) << c.what;
}

TEST(StartupDirectory, OnlyASingleArgumentCounts) {
    wxArrayString none, one, two;
    none.push_back("zentrabix");
    one.push_back("zentrabix");
    one.push_back("/tmp/work");
    two = one;
    two.push_back("/tmp/other");
    EXPECT_EQ(StartupDirectoryArgument(1, none), "");
    EXPECT_EQ(StartupDirectoryArgument(2, one), "/tmp/work");
    EXPECT_EQ(StartupDirectoryArgument(3, two), "");
}
