// The I/O setup dialog, shown modally as the main window shows it.
#include "tests/iosim/devices/device_fixture.h"

#include <functional>

#include "iosim/iocatalogue.h"
#include "iosim/devices/models/slotchoice.h"
#include "iosim/devices/windows/bar8window.h"
#include "iosim/devices/windows/iodialog.h"
#include "iosim/devices/windows/switch8window.h"

namespace {

class SetupDialog : public DeviceWindows {
protected:
    // Runs the dialog modally with `script` inside its loop; the result.
    int RunDialog(const std::function<void(ioDialog&)>& script) {
        ioDialog dialog(shell, -1, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
        dialog.Init();
        dialog.CallAfter([&dialog, &script] {
            WaitShown(&dialog);
            script(dialog);
            if (dialog.IsModal()) dialog.EndModal(-1);  // the script forgot to end it
        });
        return dialog.ShowModal();
    }

    static void Select(ioDialog& d, wxListBox* list, int n) {
        list->SetSelection(n);
        wxCommandEvent ev(wxEVT_LISTBOX, list->GetId());
        ev.SetEventObject(list);
        ev.SetInt(n);
        d.GetEventHandler()->ProcessEvent(ev);
    }
    static void Press(ioDialog& d, int id) {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        d.GetEventHandler()->ProcessEvent(ev);
        RunPending();
    }
    static wxArrayString Items(wxListBox* list) { return list->GetStrings(); }
};

TEST_F(SetupDialog, OpensWithEverySlotAndDeviceAndNothingChosen) {
    RunDialog([](ioDialog& d) {
        ASSERT_EQ(d.portList->GetCount(), 5u);
        for (int i = 0; i < IOSIM_PORT_SLOTS; ++i) EXPECT_EQ(d.portList->GetString(i), ports[i].label);
        ASSERT_EQ(d.deviceList->GetCount(), 8u);
        EXPECT_EQ(d.deviceList->GetString(0), "01  Bargraph");
        EXPECT_EQ(d.deviceList->GetString(4), "12  Keypad");
        EXPECT_EQ(d.deviceList->GetString(7), "14  Stepper motor");
        EXPECT_EQ(d.portList->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(d.deviceList->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(d.connectButton->IsEnabled());
        EXPECT_EQ(d.BannerType(), -1);

        Select(d, d.deviceList, 0);
        EXPECT_FALSE(d.connectButton->IsEnabled()) << "a device without a slot";
        Select(d, d.portList, 4);
        const wxArrayString rows = Items(d.deviceList);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], "12  Keypad");
        EXPECT_EQ(rows[1], "06  Terminal");
        EXPECT_EQ(rows[2], "05  IRQ flip flop");
        EXPECT_EQ(d.deviceList->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(d.connectButton->IsEnabled());
        Select(d, d.deviceList, 2);
        EXPECT_TRUE(d.connectButton->IsEnabled());
        EXPECT_NE(d.BannerType(), -1);
        Press(d, ID_IODIALOG_OK);
    });
}

// Both lists show all their entries at GTK's row height, which is taller
// than the lists' 140-pixel minimum allows for eight devices.
TEST_F(SetupDialog, ListsShowEveryEntryWithoutScrolling) {
    RunDialog([](ioDialog& d) {
        // RunDialog has waited for the lists' sizes to settle.
        for (wxListBox* list : {d.portList, d.deviceList}) {
            SCOPED_TRACE(list == d.portList ? "ports" : "devices");
            ASSERT_GT(list->GetCount(), 0u);
            EXPECT_GE(list->GetCountPerPage(), static_cast<int>(list->GetCount()));
            EXPECT_EQ(list->GetTopItem(), 0);
            EXPECT_GE(list->GetSize().y, 140);
        }
        EXPECT_EQ(d.deviceList->GetCount(), static_cast<unsigned>(IOSIM_CATALOGUE));
        // The last device row is hit inside the list, above its bottom edge.
        const wxSize size = d.deviceList->GetClientSize();
        const int rowHeight = size.y / d.deviceList->GetCountPerPage();
        EXPECT_EQ(d.deviceList->HitTest(wxPoint(size.x / 2, IOSIM_CATALOGUE * rowHeight - rowHeight / 2)),
                  IOSIM_CATALOGUE - 1);
        Press(d, ID_IODIALOG_OK);
    });
}

// Every device type to every slot it fits, then Cancel: all gone again.
TEST_F(SetupDialog, ConnectsEachTypeToEachSlotItFitsAndCancelClosesThem) {
    for (int slot = 0; slot < IOSIM_PORT_SLOTS; ++slot) {
        const size_t rows = DeviceRowsForSlot(slot).size();
        for (size_t row = 0; row < rows; ++row) {
            int type = 0;
            const int rc = RunDialog([&](ioDialog& d) {
                Select(d, d.portList, slot);
                Select(d, d.deviceList, static_cast<int>(row));
                type = DeviceRowType(d.deviceList->GetStringSelection().utf8_string());
                ASSERT_TRUE(d.connectButton->IsEnabled());
                Press(d, ID_IODIALOG_CONNECT);
                EXPECT_FALSE(d.connectButton->IsEnabled());
                const SimHandle h = HasConnection(ports[slot].address, static_cast<uint32_t>(ports[slot].mask));
                ASSERT_NE(h, 0) << ports[slot].name << " type " << type;
                EXPECT_EQ(getTypeFromSimHandle(h), type);
                EXPECT_EQ(iolinks[h - 1].dirty, 1);
                Select(d, d.portList, slot);
                Select(d, d.deviceList, static_cast<int>(row));
                EXPECT_FALSE(d.connectButton->IsEnabled()) << "the slot is taken now";
                EXPECT_NE(d.BannerType(), -1) << "the picture still changes";
                Press(d, ID_IODIALOG_CANCEL);
            });
            EXPECT_EQ(rc, 0);
            EXPECT_TRUE(SlotIsFree(slot)) << ports[slot].name << " type " << type;
            RunPending();
        }
    }
    // Only the shell and terminal pages that Cancel leaves behind remain.
    for (wxWindow* w : wxTopLevelWindows) EXPECT_TRUE(w == shell || !w->IsShown()) << w->GetLabel();
}

TEST_F(SetupDialog, OkAndEscapeKeepTheDevices) {
    int rc = RunDialog([](ioDialog& d) {
        Select(d, d.portList, 0);
        Select(d, d.deviceList, 0);  // bar graph at outFB
        Press(d, ID_IODIALOG_CONNECT);
        Press(d, ID_IODIALOG_OK);
    });
    EXPECT_EQ(rc, 1);
    EXPECT_NE(HasConnection(0xFB, IOSIM_KIND_OUT), 0);

    rc = RunDialog([](ioDialog& d) {
        Select(d, d.portList, 3);
        Select(d, d.deviceList, 0);  // DIL switches at inFC
        Press(d, ID_IODIALOG_CONNECT);
        d.okButton->SetFocus();
        RunUntil([&d] { return wxWindow::FindFocus() == d.okButton; });
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
        RunUntil([&d] { return !d.IsModal(); });
    });
    EXPECT_EQ(rc, 1) << "Escape acts as OK";
    EXPECT_NE(HasConnection(0xFC, IOSIM_KIND_IN), 0);
    for (const IoLink& e : iolinks) EXPECT_EQ(e.dirty, 0);

    RunDialog([](ioDialog& d) {
        Select(d, d.portList, 0);
        Select(d, d.deviceList, 0);
        EXPECT_FALSE(d.connectButton->IsEnabled()) << "outFB is taken since the last OK";
        Press(d, ID_IODIALOG_CANCEL);
    });
    EXPECT_NE(HasConnection(0xFB, IOSIM_KIND_OUT), 0) << "Cancel leaves earlier connections";
}

// A device opened from the dialog takes the mouse while the dialog runs, and
// closing it drops the dialog's device choice.
TEST_F(SetupDialog, DevicesOpenedFromTheDialogTakeClicksAndClose) {
    RunDialog([](ioDialog& d) {
        Select(d, d.portList, 3);
        Select(d, d.deviceList, 0);
        Press(d, ID_IODIALOG_CONNECT);
        const SimHandle h = HasConnection(0xFC, IOSIM_KIND_IN);
        ASSERT_NE(h, 0);
        auto* dil = dynamic_cast<IosimSwitch8*>(iolinks[h - 1].window);
        ASSERT_NE(dil, nullptr);
        dil->Move(10, 10);
        ASSERT_TRUE(WaitShown(dil));
        ClickCentre(dil->canvas->switches[6]);
        EXPECT_EQ(Read(0xFC, IOSIM_KIND_IN), 0x40) << "the click reached the switch";

        Select(d, d.deviceList, 0);
        EXPECT_NE(d.BannerType(), -1);
        dil->Close();
        RunPending();
        EXPECT_EQ(d.deviceList->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(d.BannerType(), -1);
        EXPECT_FALSE(d.connectButton->IsEnabled());
        Select(d, d.portList, 3);
        Select(d, d.deviceList, 0);
        EXPECT_TRUE(d.connectButton->IsEnabled()) << "the slot is free again";
        Press(d, ID_IODIALOG_OK);
    });
    EXPECT_EQ(HasConnection(0xFC, IOSIM_KIND_IN), 0);
}

// The toolkit ignores the close box of every window but a dialog while a
// modal dialog runs; a device opened from the dialog still closes by it.
TEST_F(SetupDialog, TheCloseBoxClosesADeviceOpenedFromTheDialog) {
    RunDialog([](ioDialog& d) {
        Select(d, d.portList, 4);
        Select(d, d.deviceList, 2);  // flip-flops at outFB/inFC
        Press(d, ID_IODIALOG_CONNECT);
        const SimHandle h = HasConnection(0xFB, IOSIM_KIND_PAIR);
        ASSERT_NE(h, 0);
        auto* ff = dynamic_cast<wxFrame*>(iolinks[h - 1].window);
        ASSERT_NE(ff, nullptr);
        ASSERT_TRUE(WaitShown(ff));
        Select(d, d.deviceList, 2);
        PressCloseBox(ff);
        EXPECT_EQ(HasConnection(0xFB, IOSIM_KIND_PAIR), 0) << "the close box was ignored";
        EXPECT_EQ(d.BannerType(), -1);
        Press(d, ID_IODIALOG_OK);
    });
}

// The toolkit drops menu commands of every window but a dialog while a modal
// dialog runs; the menus of a device opened from the dialog still work.
TEST_F(SetupDialog, MenusOfDevicesOpenedFromTheDialogWork) {
    RunDialog([](ioDialog& d) {
        Select(d, d.portList, 0);
        Select(d, d.deviceList, 0);  // bar graph at outFB
        Press(d, ID_IODIALOG_CONNECT);
        const SimHandle h = HasConnection(0xFB, IOSIM_KIND_OUT);
        ASSERT_NE(h, 0);
        auto* bar = dynamic_cast<IosimBar8*>(iolinks[h - 1].window);
        ASSERT_NE(bar, nullptr);
        bar->Move(600, 400);
        ASSERT_TRUE(WaitShown(bar));
        // The menu bar lies between the frame's top and its canvas.
        const wxPoint title(bar->GetScreenPosition().x + 20,
                            (bar->GetScreenPosition().y + bar->canvas->GetScreenPosition().y) / 2);
        wxUIActionSimulator sim;
        auto openMenu = [&] {
            sim.MouseMove(title);
            RunPending();
            sim.MouseClick();
            RunUntil([bar] { return IsMenuOpen(bar->menu); });
        };
        openMenu();
        sim.Char(WXK_DOWN);  // KLV
        RunPending();
        sim.Char(WXK_DOWN);  // PQ4
        RunPending();
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(RunUntil([bar] { return bar->model.variant == IOSIM_PQ4; })) << "the menu command was lost";
        EXPECT_EQ(bar->GetClientSize(), wxSize(214, 255));
        openMenu();
        EXPECT_FALSE(bar->menu->IsChecked(ID_VARIANT_KLV)) << "the check marks follow the look";
        EXPECT_TRUE(bar->menu->IsChecked(ID_VARIANT_PQ4));
        sim.Char(WXK_ESCAPE);
        RunUntil([bar] { return !IsMenuOpen(bar->menu); });
        Press(d, ID_IODIALOG_OK);
    });
}

}  // namespace
