// The terminal page in the messages notebook: opening, typing, output, and
// what stays after the connection ends.
#include "tests/iosim/devices/device_fixture.h"

#include "iosim/devices/windows/consolepage.h"

namespace {

// Connects a terminal at the outFB/inFC pair only after the shell is shown, then waits until its
// page is shown too.
class TerminalPage : public DeviceWindows {
protected:
    IosimConsole* page = nullptr;

    void SetUp() override {
        DeviceWindows::SetUp();
        ASSERT_TRUE(WaitShown(shell));
        page = ConnectWindow<IosimConsole>(IOSIM_CONSOLE, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitShown(page));
    }
    // Reads one byte at inFC; 0 means no byte was produced, so a key with value 0 cannot be told
    // apart from no key.
    unsigned char Key() {
        unsigned char v = 0;
        return InputSim(HasConnection(0xFC, IOSIM_KIND_PAIR), 0, 1, &v) ? v : 0;
    }
};

// Page 0 is the fixture's Output page, so the terminal becomes page 1, is labelled with its
// connection name and is selected.
TEST_F(TerminalPage, OpensAsTheSelectedPage) {
    ASSERT_EQ(messages->GetPageCount(), 2u);
    EXPECT_EQ(messages->GetPage(1), page);
    EXPECT_EQ(messages->GetPageText(1), "outFB/inFC");
    EXPECT_EQ(messages->GetSelection(), 1);
    EXPECT_EQ(GetSimHandle(page), HasConnection(0xFB, IOSIM_KIND_PAIR));
}

TEST_F(TerminalPage, TypedKeysReachTheProgramOnce) {
    page->canvas->SetFocus();
    // Keys go to the focused window, so the test waits for focus before typing.
    ASSERT_TRUE(RunUntil([this] { return wxWindow::FindFocus() == page->canvas; }));
    wxUIActionSimulator sim;
    sim.Char('a');
    ASSERT_TRUE(RunUntil([this] { return Key() != 0; })) << "no key arrived";
    // A second read returns the same key: reading does not consume it, and only the write below
    // acknowledges it.
    EXPECT_EQ(Key(), 'a');
    sim.Char('q', wxMOD_SHIFT);
    EXPECT_TRUE(RunUntil([this] { return Key() == 'Q'; })) << "got " << int(Key());
    Write(0xFB, IOSIM_KIND_PAIR, 0);
    EXPECT_EQ(Key(), 0) << "acknowledged";
    EXPECT_TRUE(page->canvas->GetValue().empty()) << "typing shows nothing by itself";
}

TEST_F(TerminalPage, ProgramOutputShowsEveryByte) {
    // 72 and 105 show as "Hi", and 13 followed by 10 gives a single line break. 0x41 is removed by
    // the backspace (8), and 0xE9 and 0xB5 show as their Latin-1 characters.
    for (unsigned char b : {72, 105, 13, 10, 0x41, 8, 0xE9, 0xB5}) Write(0xFB, IOSIM_KIND_PAIR, b);
    EXPECT_EQ(page->canvas->GetValue(), wxString::FromUTF8("Hi\n\u00E9\u00B5"));
    page->canvas->SetInsertionPoint(1);
    Write(0xFB, IOSIM_KIND_PAIR, 8);
    EXPECT_EQ(page->canvas->GetValue(), wxString::FromUTF8("Hi\n\u00E9"))
        << "backspace removes at the output position, not at a clicked one";
}

// setDirty followed by removeDirty ends the connection as Cancel would. The registry entry goes,
// but the notebook page is kept.
TEST_F(TerminalPage, CancelEndsTheConnectionButKeepsThePage) {
    setDirty(GetSimHandle(page));
    removeDirty();
    EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_PAIR), 0);
    ASSERT_EQ(messages->GetPageCount(), 2u);
    EXPECT_EQ(messages->GetPage(1), page);
    // The main window deletes such a page; the registry stays clean.
    const SimHandle again = IosimConnect(IOSIM_CONSOLE, 0, "outFB/inFC", 0xFB, IOSIM_KIND_PAIR);
    ASSERT_NE(again, 0);
    auto* second = dynamic_cast<IosimConsole*>(iolinks[again - 1].window);
    ASSERT_NE(second, nullptr);
    messages->DeletePage(static_cast<size_t>(messages->FindPage(second)));
    EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_PAIR), 0) << "a deleted page leaves the registry";
}

}  // namespace
