// The connection registry: entries, handles, connecting, closing, dirty marks.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/iosim/fake_device.h"
#include "iosim/iocatalogue.h"
#include "iosim/iolinks.h"

namespace {

// Resets the fake factory before each test and removes the iosim factory afterwards, so no test
// inherits a factory. The global iolinks table is read directly to check entries.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { FakeFactory::reset(); }
    void TearDown() override { SetIosimFactory(nullptr); }
    // Counts entries marked in use across all of iolinks, so a test can confirm that no entry was
    // left taken.
    static int inUse() {
        int n = 0;
        for (const IoLink& e : iolinks) n += e.inUse ? 1 : 0;
        return n;
    }
};

// A handle is the 1-based index of its iolinks entry (entry h is iolinks[h-1]), so IOSIM_ENTRIES
// opens give handles 1 to IOSIM_ENTRIES in order.
TEST_F(Registry, HandlesRunOneToHundredThenFullAndFreedEntriesAreReused) {
    for (int i = 1; i <= IOSIM_ENTRIES; ++i) ASSERT_EQ(OpenSim(IOSIM_BAR8, "outFB"), i);
    // A full registry returns 0 and creates no device, so the device count stays at 100.
    EXPECT_EQ(OpenSim(IOSIM_BAR8, "outFB"), 0);
    EXPECT_EQ(FakeFactory::made().size(), 100u) << "no device for a full registry";
    // GetSimHandle(nullptr) cannot take an entry either when the table is full.
    EXPECT_EQ(GetSimHandle(nullptr), 0);

    // Closing 57 frees that entry, and the next open takes the lowest free entry, which is 57.
    EXPECT_EQ(CloseSim(57), 1);
    EXPECT_EQ(OpenSim(IOSIM_SWITCH8, "inFC"), 57);
}

TEST_F(Registry, TypesOutsideTheTableOpenNothing) {
    // Covers zero, negative and too-large types, plus numbers inside the span that have no
    // catalogue entry. Neither open path takes an entry or creates a device for any of them.
    for (int type : {0, -5, 21, 1000, 7, 13, 20, 15}) {
        EXPECT_EQ(OpenSim(type, "x"), 0) << type;
        EXPECT_EQ(IosimConnect(type, 0, "x", 0xFB, 2), 0) << type;
    }
    EXPECT_EQ(inUse(), 0);
    EXPECT_TRUE(FakeFactory::made().empty());
}

// Whether the factory fails or is missing, the open returns 0 and the entry it took is released.
TEST_F(Registry, FailedOrMissingFactoryGivesTheEntryBack) {
    FakeFactory::failing() = true;
    EXPECT_EQ(OpenSim(IOSIM_BAR8, "outFB"), 0);
    SetIosimFactory(nullptr);
    EXPECT_EQ(OpenSim(IOSIM_BAR8, "outFB"), 0);
    EXPECT_EQ(inUse(), 0);
}

TEST_F(Registry, OpenSimPassesTitleAndSizeAndLeavesTheConnectionEmpty) {
    // OpenSim creates the device with the given title and a 346 by 230 size, but leaves type and
    // range at 0. HasConnection therefore cannot find it.
    SimHandle h = OpenSim(IOSIM_FLIPFLOP, "outFB/inFC");
    ASSERT_NE(h, 0);
    FakeDevice* d = FakeFactory::device(h);
    EXPECT_EQ(d->title, "outFB/inFC");
    EXPECT_EQ(d->width, 346);
    EXPECT_EQ(d->height, 230);
    const IoLink& e = iolinks[h - 1];
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.range, 0);
    EXPECT_EQ(HasConnection(0xFB, 8), 0) << "an open device is not connected";
    // A null title is accepted, and the next free entry is used.
    EXPECT_EQ(OpenSim(IOSIM_CONSOLE, nullptr), h + 1) << "a null title reads as empty";
}

TEST_F(Registry, ConnectRecordsTheConnection) {
    // Range comes from the device type: 2 for the console here, so HasConnection finds it at both
    // 0xFB and 0xFC, and 1 for a bar. The mask is stored as passed.
    SimHandle h = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
    ASSERT_NE(h, 0);
    const IoLink& e = iolinks[h - 1];
    EXPECT_EQ(e.inUse, 1);
    EXPECT_EQ(e.dirty, 0);
    EXPECT_EQ(e.mask, 8);
    EXPECT_EQ(e.type, IOSIM_CONSOLE);
    EXPECT_EQ(e.address, 0xFBu);
    EXPECT_EQ(e.range, 2);
    EXPECT_STREQ(e.name, "outFB/inFC");
    EXPECT_EQ(getTypeFromSimHandle(h), IOSIM_CONSOLE);

    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFC", 0xFC, 2);
    EXPECT_EQ(iolinks[bar - 1].range, 1);
}

TEST_F(Registry, ConnectWithoutNameUsesTheAddressAndLongNamesAreCut) {
    // Address 0 with no name gives 0 and no device.
    EXPECT_EQ(IosimConnect(IOSIM_BAR8, 0, nullptr, 0, 2), 0);
    EXPECT_EQ(IosimConnect(IOSIM_BAR8, 0, "", 0, 2), 0);
    EXPECT_TRUE(FakeFactory::made().empty());

    // An empty name is replaced by the address in upper-case hex, both in the entry and in the
    // device title.
    SimHandle h = IosimConnect(IOSIM_BAR8, 0, "", 0xFB, 2);
    ASSERT_NE(h, 0);
    EXPECT_EQ(FakeFactory::device(h)->title, "FB");
    EXPECT_STREQ(iolinks[h - 1].name, "FB");

    const char* longName = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40
    h = IosimConnect(IOSIM_BAR8, 0, longName, 0xFC, 2);
    // The stored name keeps the first 31 characters, while the device title keeps all 40.
    EXPECT_EQ(std::strlen(iolinks[h - 1].name), 31u);
    EXPECT_EQ(std::strncmp(iolinks[h - 1].name, longName, 31), 0);
    EXPECT_EQ(FakeFactory::device(h)->title, longName);
}

TEST_F(Registry, ConnectWorksBeforeAnyDialogFilledTheCatalogue) {
    // Even with an all-zero catalogue after InitIosimulator, the keypad gets a range of 2, since
    // 0xFC finds the entry opened at 0xFB.
    std::memset(iosimtype, 0, sizeof iosimtype);
    InitIosimulator();
    SimHandle h = IosimConnect(IOSIM_KEYPAD, 0, "outFB/inFC", 0xFB, 8);
    EXPECT_EQ(HasConnection(0xFC, 8), h);
}

// Option value 2 is passed to the device as one option only for bar, switch, 7-segment and keypad.
// The other four types receive none.
TEST_F(Registry, OptionReachesOnlyTheDevicesThatTakeOne) {
    struct Case {
        int type;
        bool takes;
    } cases[] = {{IOSIM_BAR8, true},      {IOSIM_SWITCH8, true},  {IOSIM_HEXDISPLAY, false}, {IOSIM_7SEG, true},
                 {IOSIM_FLIPFLOP, false}, {IOSIM_CONSOLE, false}, {IOSIM_KEYPAD, true},      {IOSIM_STEPPER, false}};
    for (const Case& c : cases) {
        SimHandle h = IosimConnect(c.type, 2, "slot", 0xFB, 2);
        ASSERT_NE(h, 0);
        EXPECT_EQ(FakeFactory::device(h)->options.size(), c.takes ? 1u : 0u) << c.type;
        if (c.takes) {
            EXPECT_EQ(FakeFactory::device(h)->options[0], 2);
        }
    }
}

// CloseSim returns 1 and sends one close request. The bar device closes, and the terminal entry is
// freed even though its device ignores the request.
TEST_F(Registry, CloseSimAsksTheDeviceAndFreesTheEntry) {
    SimHandle bar = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    SimHandle term = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
    FakeDevice* b = FakeFactory::device(bar);
    FakeDevice* t = FakeFactory::device(term);

    EXPECT_EQ(CloseSim(bar), 1);
    EXPECT_EQ(b->closeRequests, 1);
    EXPECT_TRUE(b->closed);
    EXPECT_EQ(iolinks[bar - 1].inUse, 0);

    // The terminal page ignores the request; the entry is freed all the same.
    EXPECT_EQ(CloseSim(term), 1);
    EXPECT_EQ(t->closeRequests, 1);
    EXPECT_EQ(HasConnection(0xFC, 8), 0);

    // A freed entry, or one with no window, returns 0, and the bare entry keeps its in-use mark.
    EXPECT_EQ(CloseSim(bar), 0) << "already free";
    SimHandle bare = GetSimHandle(nullptr);
    EXPECT_EQ(CloseSim(bare), 0) << "taken without a device";
    EXPECT_EQ(iolinks[bare - 1].inUse, 1) << "left as it was";
}

// GetSimHandle with a device returns the entry holding that window, or 0 if none does. With
// nullptr it takes the lowest free entry, here 3, marking it in use with a null window.
TEST_F(Registry, GetSimHandleFindsTheLowestEntryOfADevice) {
    SimHandle a = OpenSim(IOSIM_BAR8, "a");
    SimHandle b = OpenSim(IOSIM_BAR8, "b");
    EXPECT_EQ(GetSimHandle(FakeFactory::device(b)), b);
    EXPECT_EQ(GetSimHandle(FakeFactory::device(a)), a);
    FakeDevice stranger;
    EXPECT_EQ(GetSimHandle(&stranger), 0);

    SimHandle taken = GetSimHandle(nullptr);
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(iolinks[taken - 1].inUse, 1);
    EXPECT_EQ(iolinks[taken - 1].window, nullptr);
}

// Counts calls of the dialog update hook.
int g_dialogUpdates = 0;
void countDialogUpdate() { ++g_dialogUpdates; }

TEST_F(Registry, ClosingADeviceWindowDisconnectsItAndTellsTheDialog) {
    g_dialogUpdates = 0;
    SetIoDialogUpdateHook(&countDialogUpdate);
    SimHandle h = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    FakeDevice stranger;
    // Neither an unknown window nor null changes the registry or calls the hook.
    destroySHWindowHandle(&stranger);
    destroySHWindowHandle(nullptr);
    EXPECT_EQ(g_dialogUpdates, 0) << "an unregistered window touches nothing";
    EXPECT_EQ(HasConnection(0xFB, 2), h);

    // Closing through the device frees its entry, drops the connection and calls the hook exactly
    // once.
    FakeFactory::device(h)->RequestClose();  // the close box
    EXPECT_EQ(g_dialogUpdates, 1);
    EXPECT_EQ(HasConnection(0xFB, 2), 0);
    EXPECT_EQ(iolinks[h - 1].inUse, 0);
}

TEST_F(Registry, CancelClosesTheDirtyConnectionsAndOkKeepsThem) {
    SimHandle kept = IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    SimHandle a = IosimConnect(IOSIM_SWITCH8, 0, "inFC", 0xFC, 1);
    SimHandle b = IosimConnect(IOSIM_FLIPFLOP, 0, "outFB/inFC", 0xFB, 8);
    // Handles 0 and 101 lie outside 1..100 and mark nothing, so only a and b are closed. The kept
    // bar gets no close request.
    setDirty(a);
    setDirty(b);
    setDirty(0);
    setDirty(101);
    removeDirty();
    EXPECT_EQ(iolinks[kept - 1].inUse, 1);
    EXPECT_EQ(iolinks[a - 1].inUse, 0);
    EXPECT_EQ(iolinks[b - 1].inUse, 0);
    EXPECT_EQ(FakeFactory::device(kept)->closeRequests, 0);

    SimHandle c = IosimConnect(IOSIM_SWITCH8, 0, "inFC", 0xFC, 1);
    setDirty(c);
    // cleanDirty clears the mark, so the following removeDirty leaves c open.
    cleanDirty();
    removeDirty();
    EXPECT_EQ(iolinks[c - 1].inUse, 1);
    EXPECT_EQ(FakeFactory::device(c)->closeRequests, 0);
}

TEST_F(Registry, DestroyClosesEveryDeviceAndFreesTheTerminalEntry) {
    IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, 2);
    IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, 8);
    // Every device gets exactly one close request, and all entries are freed, including the
    // console's, whose device ignores the request.
    DestroyIosimulator();
    EXPECT_EQ(inUse(), 0);
    for (auto& d : FakeFactory::made()) EXPECT_EQ(d->closeRequests, 1);
}

// The first IOSIM_CATALOGUE entries are copied from iodevices and the rest are zeroed, so the
// planted 99 at index 15 becomes 0. IosimCatalogueRange gives 0 for types not in the catalogue.
TEST(Catalogue, RebuildCopiesTheEightDevicesAndEmptiesTheRest) {
    iosimtype[15].type = 99;
    IosimRebuildCatalogue();
    for (int i = 0; i < IOSIM_CATALOGUE; ++i) EXPECT_EQ(iosimtype[i].type, iodevices[i].type);
    EXPECT_EQ(iosimtype[15].type, 0);
    EXPECT_EQ(IosimCatalogueRange(IOSIM_CONSOLE), 2);
    EXPECT_EQ(IosimCatalogueRange(IOSIM_STEPPER), 1);
    EXPECT_EQ(IosimCatalogueRange(7), 0);
    EXPECT_EQ(IosimCatalogueRange(0), 0);
}

}  // namespace
