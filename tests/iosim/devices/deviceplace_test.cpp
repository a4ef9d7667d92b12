// Where a new device window opens beside the I/O setup dialog.
#include <gtest/gtest.h>

#include "iosim/devices/models/deviceplace.h"

namespace {

// A 1024x768 screen with the dialog in its middle and its buttons along
// the dialog's bottom left.
const IosimRect kScreen{0, 0, 1024, 768};
const IosimRect kDialog{147, 209, 730, 350};
const IosimRect kButtons{157, 514, 260, 40};

TEST(DevicePlace, TheFirstPlaceThatCoversLeast) {
    const struct {
        const char* name;
        DeviceDesk desk;
        IosimSize size;
        int x, y;
    } cases[] = {
        {"below a panel, no dialog", {{0, 24, 1280, 1000}, {}, {}, {}}, {190, 247}, 0, 24},
        {"beside the first device", {{0, 0, 1280, 1024}, {}, {}, {{0, 0, 190, 247}}}, {190, 247}, 190, 0},
        {"beside the dialog, where it fits", {kScreen, kDialog, kButtons, {}}, {143, 229}, 0, 0},
        {"beside the dialog, on the other side of a device",
         {kScreen, kDialog, kButtons, {{0, 0, 143, 229}}},
         {143, 229},
         877,
         0},
        {"beside the dialog, under a device",
         {kScreen, kDialog, kButtons, {{0, 0, 143, 229}, {877, 0, 143, 229}}},
         {143, 229},
         0,
         229},
        {"no room: the corner that covers the dialog least", {kScreen, kDialog, kButtons, {}}, {236, 309}, 0, 0},
        {"no room: never over the buttons, though that corner covers as little",
         {kScreen, kDialog, kButtons, {{0, 0, 236, 309}, {788, 0, 236, 309}}},
         {236, 309},
         788,
         459},
        // The dialog a little higher: its bottom right corner, which it
        // would cover least, is a device's.
        {"no room: a little more of the dialog rather than a whole device",
         {kScreen, {147, 205, 730, 350}, {157, 510, 260, 40}, {{881, 0, 143, 229}, {881, 539, 143, 229}}},
         {192, 266},
         0,
         0},
        // Outside the dialog only a slice of the top right is free.
        {"no room: over a device rather than the dialog",
         {{0, 0, 600, 400},
          {100, 100, 400, 200},
          {110, 260, 200, 30},
          {{0, 0, 540, 100}, {500, 100, 100, 200}, {0, 100, 100, 200}, {0, 300, 600, 100}}},
         {100, 100},
         500,
         0},
        {"larger than the screen", {{10, 20, 300, 200}, {}, {}, {}}, {400, 300}, 10, 20},
    };
    for (const auto& c : cases) {
        const IosimRect r = PlaceDeviceWindow(c.desk, c.size);
        EXPECT_EQ(r.x, c.x) << c.name;
        EXPECT_EQ(r.y, c.y) << c.name;
        EXPECT_EQ(r.width, c.size.width) << c.name;
        EXPECT_EQ(r.height, c.size.height) << c.name;
    }
}

}  // namespace
