// Where a new device window opens beside the I/O setup dialog, and where it
// goes once the toolkit knows its frame.
#include <vector>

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

// A bar graph (client 190 x 220, 25 more with its menu bar) placed by its
// size without a frame, which the window manager makes 2 px wider and 21 px
// taller.  The other windows leave the screen free only in its bottom right
// corner, which the framed bar graph fills.  The toolkit tells of the frame
// by a change of size, by the window manager's report, or both.
TEST(DevicePlace, AWindowGrownByItsFrameIsPlacedAgainOnceWhereItStands) {
    const DeviceDesk desk{kScreen, {}, {}, {{0, 0, 1024, 502}, {0, 502, 832, 266}}};
    // The dialog closed, one device left in the top left corner.
    const DeviceDesk emptied{kScreen, {}, {}, {{0, 0, 143, 229}}};
    const IosimSize client{190, 220}, look{143, 231};
    struct Step {
        enum Kind { resized, framed, moving } kind;
        IosimRect now;  // moving: only where it stands
        IosimSize client;
        bool moves;  // resized: a place is given; moving: the move is made
        int x, y;    // where to, when a place is given
    };
    const auto resized = [](IosimRect now, IosimSize inside, bool moves = false, int x = 0, int y = 0) {
        return Step{Step::resized, now, inside, moves, x, y};
    };
    const auto framed = [](IosimSize size, IosimSize inside) {
        return Step{Step::framed, {0, 0, size.width, size.height}, inside, false, 0, 0};
    };
    const auto moving = [](int x, int y, bool moves) { return Step{Step::moving, {x, y, 0, 0}, {}, moves, 0, 0}; };
    const struct {
        const char* name;
        const DeviceDesk& desk;
        IosimRect placed;
        std::vector<Step> steps;
        bool watching;  // after the steps
    } cases[] = {
        {"framed by a change of size: into the corner, and only once",
         desk,
         {834, 523, 190, 245},
         {resized({834, 523, 192, 266}, client, true, 832, 502), framed({192, 266}, client), moving(834, 523, true),
          resized({832, 502, 190, 245}, client)},
         false},
        {"reported framed in another frame: placed by the change of size that brings it",
         desk,
         {834, 523, 190, 245},
         {framed({192, 266}, client), resized({834, 523, 192, 266}, client, true, 832, 502), moving(834, 523, true)},
         false},
        {"no change yet", desk, {834, 523, 190, 245}, {resized({834, 523, 190, 245}, client)}, true},
        {"a new look first, the same frame round it",
         desk,
         {834, 523, 190, 245},
         {resized({834, 523, 143, 256}, look), resized({834, 523, 145, 277}, look, true, 832, 491),
          moving(834, 523, true)},
         false},
        {"moved first: left where the student put it",
         desk,
         {834, 523, 190, 245},
         {resized({600, 300, 190, 245}, client), resized({600, 300, 192, 266}, client)},
         false},
        {"framed where it fits: stays", desk, {832, 502, 190, 245}, {resized({832, 502, 192, 266}, client)}, false},
        // Placed again by the desk as it is now, it would go to 143,0.
        {"guessed right: stays where it stands when its frame goes later",
         emptied,
         {832, 502, 192, 266},
         {resized({832, 502, 192, 266}, client), framed({192, 266}, client), resized({832, 502, 192, 247}, client),
          framed({192, 247}, client), resized({832, 502, 192, 266}, client)},
         false},
        {"dragged between the change of size and the move: stays where dropped",
         desk,
         {834, 523, 190, 245},
         {resized({834, 523, 192, 266}, client, true, 832, 502), moving(700, 400, false),
          resized({700, 400, 192, 266}, client)},
         false},
    };
    for (const auto& c : cases) {
        DeviceFrameWatch watch(c.placed, client);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.kind == Step::framed) {
                watch.Framed({s.now.width, s.now.height}, s.client);
                continue;
            }
            if (s.kind == Step::moving) {
                EXPECT_EQ(watch.MayMove(s.now.x, s.now.y), s.moves) << c.name << ", step " << i;
                continue;
            }
            const std::optional<IosimRect> to = watch.Resized(c.desk, s.now, s.client);
            ASSERT_EQ(to.has_value(), s.moves) << c.name << ", step " << i;
            if (!to) continue;
            EXPECT_EQ(to->x, s.x) << c.name << ", step " << i;
            EXPECT_EQ(to->y, s.y) << c.name << ", step " << i;
            EXPECT_EQ(to->width, s.now.width) << c.name << ", step " << i;
            EXPECT_EQ(to->height, s.now.height) << c.name << ", step " << i;
        }
        EXPECT_EQ(watch.Watching(), c.watching) << c.name;
    }
}

}  // namespace
