// What the I/O setup dialog lists and connects, and the dirty marks that its
// OK and Cancel act on.
#include <gtest/gtest.h>

#include "iosim/iocatalogue.h"
#include "tests/iosim/devices/model_devices.h"
#include "iosim/devices/models/slotchoice.h"

namespace {

using Rows = std::vector<std::string>;

class SlotChoice : public ::testing::Test {
protected:
    // Every case starts from an empty model bus. TearDown reinitialises the simulator, so no
    // connection leaks into the next case.
    void SetUp() override { ResetModelBus(); }
    void TearDown() override { InitIosimulator(); }
};

TEST_F(SlotChoice, DeviceRowsPerSlot) {
    // Slot -1 lists all eight devices. Each row is the two-digit type, two spaces, then the name.
    EXPECT_EQ(DeviceRowsForSlot(-1),
              (Rows{"01  Bargraph", "02  DIL-switch", "03  Hexadecimal display", "04  7-segment display", "12  Keypad",
                    "06  Terminal", "05  IRQ flip flop", "14  Stepper motor"}));
    const Rows outputs{"01  Bargraph", "03  Hexadecimal display", "04  7-segment display", "14  Stepper motor"};
    const Rows inputs{"02  DIL-switch"};
    EXPECT_EQ(DeviceRowsForSlot(0), outputs);
    EXPECT_EQ(DeviceRowsForSlot(1), outputs);
    EXPECT_EQ(DeviceRowsForSlot(2), inputs);
    EXPECT_EQ(DeviceRowsForSlot(3), inputs);
    // Slot 4 is the one labelled with both an input and an output (see SlotForLabel below). It
    // offers only the keypad, terminal and flip flop.
    EXPECT_EQ(DeviceRowsForSlot(4), (Rows{"12  Keypad", "06  Terminal", "05  IRQ flip flop"}));
}

TEST_F(SlotChoice, RowTypesAndSlotLabels) {
    // The type is the row's leading number. An empty row, or one without the number, gives -1.
    EXPECT_EQ(DeviceRowType("01  Bargraph"), 1);
    EXPECT_EQ(DeviceRowType("12  Keypad"), 12);
    EXPECT_EQ(DeviceRowType(""), -1);
    EXPECT_EQ(DeviceRowType("Keypad"), -1);
    EXPECT_EQ(SlotForLabel("Paralell inport at FC"), 3);
    EXPECT_EQ(SlotForLabel("8 bit in from FC, 8 bit out to FB"), 4);
    EXPECT_EQ(SlotForLabel(""), -1);
    // Labels are matched whole, so any spelling other than the slot's own label gives -1.
    EXPECT_EQ(SlotForLabel("Parallel inport at FC"), -1);
}

TEST_F(SlotChoice, EveryDeviceConnectsToEverySlotItFits) {
    for (int slot = 0; slot < IOSIM_PORT_SLOTS; ++slot) {
        for (const std::string& row : DeviceRowsForSlot(slot)) {
            // Each row tries the slot from empty. Otherwise the first device connected would keep
            // the slot taken for the rest.
            ResetModelBus();
            const int type = DeviceRowType(row);
            const SimHandle h = ConnectToSlot(slot, type);
            ASSERT_NE(h, 0) << ports[slot].name << " " << row;
            // A handle is one more than its index in iolinks, which leaves 0 to mean that nothing
            // was connected.
            const IoLink& e = iolinks[h - 1];
            EXPECT_EQ(e.type, type);
            // A fresh connection is marked dirty, so a Cancel (removeDirty) would undo it.
            EXPECT_EQ(e.dirty, 1);
            EXPECT_STREQ(e.name, ports[slot].name);
            EXPECT_EQ(ModelDevices().back()->title, ports[slot].name);
            EXPECT_FALSE(SlotIsFree(slot)) << ports[slot].name << " " << row;
            EXPECT_EQ(ConnectToSlot(slot, type), 0) << "a taken slot takes no second device";
        }
    }
}

TEST_F(SlotChoice, CancelClosesWhatWasConnectedOkKeepsIt) {
    // Kept from an earlier dialog.
    ASSERT_NE(ConnectToSlot(0, IOSIM_BAR8), 0);
    // Clearing the marks keeps the bargraph, as an earlier OK would.
    cleanDirty();
    // This dialog's connections.
    ASSERT_NE(ConnectToSlot(3, IOSIM_SWITCH8), 0);
    ASSERT_NE(ConnectToSlot(4, IOSIM_KEYPAD), 0);
    // Acts as Cancel: the two dirty connections are closed and their slots freed, while the clean
    // one stays.
    removeDirty();
    EXPECT_FALSE(SlotIsFree(0));
    EXPECT_TRUE(SlotIsFree(3));
    EXPECT_TRUE(SlotIsFree(4));
    // Closed devices stay in ModelDevices in creation order, so their closed flags can still be
    // read.
    ASSERT_EQ(ModelDevices().size(), 3u);
    EXPECT_FALSE(ModelDevices()[0]->closed);
    EXPECT_TRUE(ModelDevices()[1]->closed);
    EXPECT_TRUE(ModelDevices()[2]->closed);

    ASSERT_NE(ConnectToSlot(1, IOSIM_STEPPER), 0);
    // OK clears the mark, so the following removeDirty has nothing left to close.
    cleanDirty();
    removeDirty();
    EXPECT_FALSE(SlotIsFree(1)) << "OK made it permanent";
}

}  // namespace
