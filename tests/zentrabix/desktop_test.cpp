// The main window and its tool windows on a desktop: a window manager
// (openbox) that stacks, places and frames them, on a 1600 x 1000 screen;
// the placement test runs on a 1024 x 600 screen as well, and the devices
// beside the I/O setup dialog on a 1024 x 768 one; and the Console page of
// a narrow main window.
#include <algorithm>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "appface/workarea.h"
#include "computer/computerids.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "iosim/devices/windows/iodialog.h"
#include "iosim/iocatalogue.h"
#include "iosim/iolinks.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "terminal/console.h"
#include "terminal/kx2monitor.h"
#include "terminal/ux64terminal.h"
#include "tests/support/desktop.h"
#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"
#include "zentrabix/tasktree.h"

using zxtest::MainWindowTest;
using zxtest::StackLevel;

namespace {

// The datapath window, the builder, the computer window with its monitor,
// and the board's memory monitor.
void openEveryToolWindow(ZentrabixFrame* frame) {
    frame->OpenTavroDatapath();
    frame->OpenInstructionbuilder();
    frame->OpenTavro();
    frame->ProcessMenuCommand(ID_COMPUTER_MONITOR);
    frame->m_terminal->m_console->m_connected = 1;  // the memory reads "XX" without a board
    frame->ProcessMenuCommand(ID_KX2_MONITOR);
    frame->m_terminal->m_console->m_connected = 0;
}

// The main window's dialogs open above every tool window: none stays on
// top.  The datapath window and the instruction builder have no parent; the
// computer window and the two memory monitors float on the main window.
TEST_F(MainWindowTest, ToolWindowsLeaveTheMainWindowsDialogsOnTop) {
    openEveryToolWindow(frame);
    ASSERT_NE(frame->ComputerWindow(), nullptr);
    wxFrame* tools[] = {static_cast<wxFrame*>(frame->DatapathWindow()), frame->InstructionBuilder(),
                        frame->ComputerWindow(), frame->ComputerWindow()->m_monitor, frame->m_kx2Monitor};
    for (wxFrame* tool : tools) {
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(zxtest::WaitShown(tool));
        EXPECT_FALSE(tool->HasFlag(wxSTAY_ON_TOP)) << tool->GetTitle();
    }
    EXPECT_EQ(frame->DatapathWindow()->GetParent(), nullptr);
    EXPECT_EQ(frame->InstructionBuilder()->GetParent(), nullptr);
    ASSERT_TRUE(zxtest::RunUntil([&] {
        for (wxFrame* tool : tools)
            if (StackLevel(tool) < 0) return false;
        return true;
    }));

    // A modal dialog of the main window, as File > Open and the questions
    // are, looked at from inside its modal loop.
    wxDialog dialog(frame, wxID_ANY, "Question", wxDefaultPosition, wxSize(300, 150));
    int checked = 0;
    frame->CallAfter([&] {
        EXPECT_TRUE(zxtest::RunUntil([&] { return dialog.IsShownOnScreen() && StackLevel(&dialog) >= 0; }));
        // The window manager stacks it as it maps it.
        zxtest::RunUntil([&] {
            for (wxFrame* tool : tools)
                if (StackLevel(&dialog) <= StackLevel(tool)) return false;
            return true;
        });
        zxtest::WaitSettled(&dialog);
        for (wxFrame* tool : tools)
            EXPECT_GT(StackLevel(&dialog), StackLevel(tool)) << "the dialog is beneath " << tool->GetTitle();
        ++checked;
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_EQ(checked, 1);
}

// Each tool window opens inside the work area of the screen, with the size
// it asks for where that fits and cut to the area where it does not.
TEST_F(MainWindowTest, ToolWindowsOpenInsideTheWorkArea) {
    const wxRect area = WorkAreaOf(frame);
    openEveryToolWindow(frame);

    struct Tool {
        wxTopLevelWindow* window;
        wxSize client;  // what it asks for; the board monitor fits its grid
    } const tools[] = {
        {static_cast<wxTopLevelWindow*>(frame->DatapathWindow()), wxSize(870, 600)},
        {frame->InstructionBuilder(), wxSize(970, 300)},
        {frame->ComputerWindow(), wxSize(870, 600)},
        {frame->ComputerWindow() ? frame->ComputerWindow()->m_monitor : nullptr, wxDefaultSize},
        {frame->m_kx2Monitor, wxDefaultSize},
    };
    for (const Tool& tool : tools) {
        ASSERT_NE(tool.window, nullptr);
        ASSERT_TRUE(zxtest::WaitShown(tool.window)) << tool.window->GetTitle();
    }
    // The window manager places and frames them.
    zxtest::RunUntil([&] {
        for (const Tool& tool : tools)
            if (!area.Contains(tool.window->GetScreenRect())) return false;
        return true;
    });
    for (const Tool& tool : tools) zxtest::WaitSettled(tool.window);
    for (const Tool& tool : tools) {
        const wxString title = tool.window->GetTitle();
        const wxRect r = tool.window->GetScreenRect();
        EXPECT_TRUE(area.Contains(r)) << title << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                      << " in " << area.width << "x" << area.height;
        if (tool.client == wxDefaultSize) continue;
        // Cut where it does not fit, to within the frame's few pixels that
        // the window manager adds only after it was placed.
        const wxSize client = tool.window->GetClientSize(), frameOnly = r.GetSize() - client;
        if (tool.client.x + frameOnly.x <= area.width)
            EXPECT_EQ(client.x, tool.client.x) << title;
        else
            EXPECT_GE(r.width, area.width - 8) << title;
        if (tool.client.y + frameOnly.y <= area.height)
            EXPECT_EQ(client.y, tool.client.y) << title;
        else
            EXPECT_GE(r.height, area.height - 8) << title;
    }
}

// Whether a window of `size` fits somewhere in the area clear of every one
// of `away`.
bool roomFor(const wxSize& size, const wxRect& area, const std::vector<wxRect>& away) {
    for (int y = area.y; y + size.y <= area.GetBottom() + 1; ++y)
        for (int x = area.x; x + size.x <= area.GetRight() + 1;) {
            const wxRect r(wxPoint(x, y), size);
            int past = -1;  // the first column clear of what it overlaps
            for (const wxRect& a : away)
                if (r.Intersects(a)) past = std::max(past, a.GetRight() + 1);
            if (past < 0) return true;
            x = past;
        }
    return false;
}

wxString text(const wxRect& r) { return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height); }

// The Console page of a main window narrowed to half a classroom screen and
// less: the port box stays on the screen, narrower, with its label before
// it while the label fits too, and never a label without its box.
TEST_F(MainWindowTest, ConsolePortBoxStaysInANarrowWindow) {
    wxNotebook* book = frame->m_outputNotebook;
    book->SetSelection(size_t(book->FindPage(frame->m_terminal)));
    ux64Terminal* terminal = frame->m_terminal;
    wxComboBox* box = terminal->m_portCombo;
    wxStaticText* label = terminal->m_portLabel;
    const struct {
        int width;
        bool full, labelled;  // the box at its full width, the label beside it
    } widths[] = {{1000, true, true}, {512, false, true}, {440, false, false}, {1000, true, true}};
    for (const auto& w : widths) {
        SCOPED_TRACE(wxString::Format("a window %d wide", w.width).ToStdString());
        frame->SetSize(w.width, 700);
        ASSERT_TRUE(zxtest::RunUntil([&] { return frame->GetSize().x == w.width; }));
        zxtest::WaitSettled(frame);
        // The box settles after the bar.
        wxRect bar;
        zxtest::RunUntil([&] {
            bar = terminal->m_toolbar->GetScreenRect();
            return bar.Contains(box->GetScreenRect()) && label->IsShown() == w.labelled;
        });
        const wxRect c = box->GetScreenRect();
        EXPECT_TRUE(bar.Contains(c)) << "the box at " << text(c) << " beyond the bar at " << text(bar);
        // The box's white field, not the bar behind a box left out.
        EXPECT_TRUE(zxtest::RunUntil([&] {
            const wxImage field = zxtest::PixelsOnDesktop(wxRect(c.x + 8, c.y + c.height / 2, 1, 1));
            return field.GetRed(0, 0) + field.GetGreen(0, 0) + field.GetBlue(0, 0) > 3 * 250;
        })) << "no box on the screen at "
            << text(c);
        EXPECT_EQ(c.width == 300, w.full) << c.width << " wide";
        EXPECT_EQ(label->IsShown(), w.labelled);
        if (label->IsShown()) {
            const wxRect l = label->GetScreenRect();
            EXPECT_TRUE(bar.Contains(l));
            EXPECT_LE(l.GetRight(), c.x) << "the label comes first";
        }
    }
}

// A real click on a row of a list.
void clickRow(wxListBox* list, int row) {
    const wxSize size = list->GetClientSize();
    int first = -1, last = -1;
    for (int y = 0; y < size.y; ++y)
        if (list->HitTest(wxPoint(size.x / 2, y)) == row) {
            if (first < 0) first = y;
            last = y;
        }
    ASSERT_GE(first, 0) << "row " << row << " is not shown";
    zxtest::ClickAt(list, wxPoint(size.x / 2, (first + last) / 2));
    ASSERT_TRUE(zxtest::RunUntil([&] { return list->GetSelection() == row; })) << "row " << row << " not chosen";
}

void clickButton(wxButton* button) {
    zxtest::ClickAt(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
}

// The device of the row connected to the slot of the I/O setup dialog by
// clicks, its window shown, framed by the window manager and settled.
void connectByClicks(ioDialog* d, int slot, int row, wxTopLevelWindow** device) {
    ASSERT_NO_FATAL_FAILURE(clickRow(d->portList, slot));
    ASSERT_NO_FATAL_FAILURE(clickRow(d->deviceList, row));
    ASSERT_TRUE(d->connectButton->IsEnabled());
    clickButton(d->connectButton);
    const auto mask = static_cast<uint32_t>(ports[slot].mask);
    ASSERT_TRUE(zxtest::RunUntil([&] { return HasConnection(ports[slot].address, mask) != 0; }));
    *device = dynamic_cast<wxTopLevelWindow*>(iolinks[HasConnection(ports[slot].address, mask) - 1].window);
    ASSERT_NE(*device, nullptr);
    wxTopLevelWindow* window = *device;
    ASSERT_TRUE(zxtest::WaitShown(window));
    ASSERT_TRUE(zxtest::RunUntil([window] { return !zxtest::FrameOnDesktop(window).IsEmpty(); }));
    zxtest::WaitSettled(window);
}

// Runs a script inside the modal loop of the next I/O setup dialog, which
// it must end; any other dialog fails.
class OnSetupDialog : public wxModalDialogHook {
public:
    explicit OnSetupDialog(std::function<void(ioDialog*)> script) : m_script(std::move(script)) { Register(); }
    ~OnSetupDialog() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        auto* setup = dynamic_cast<ioDialog*>(dialog);
        if (!setup) {
            ADD_FAILURE() << "a dialog that is not the I/O setup";
            return wxID_CANCEL;
        }
        setup->CallAfter([this, setup] {
            m_script(setup);
            if (setup->IsModal()) setup->EndModal(wxID_CANCEL);  // the script failed halfway
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(ioDialog*)> m_script;
};

// The student opens the I/O setup from the navigator.  Once the window
// manager has framed it, `steps` run in its modal loop and OK ends it; true
// once it has ended so.  A step's fatal failure leaves it to the hook.
bool inSetupDialog(ZentrabixFrame* frame, const std::function<void(ioDialog*)>& steps) {
    bool done = false;
    OnSetupDialog script([&](ioDialog* d) {
        ASSERT_TRUE(zxtest::WaitShown(d));
        ASSERT_TRUE(zxtest::RunUntil([d] { return !zxtest::FrameOnDesktop(d).IsEmpty(); }));
        zxtest::WaitSettled(d);
        steps(d);
        if (::testing::Test::HasFatalFailure()) return;
        clickButton(d->okButton);
        zxtest::RunUntil([d] { return !d->IsModal(); });
        done = true;
    });
    zxtest::DoubleClickTreeItem(frame->m_taskTree, "Connect peripherals");
    return zxtest::RunUntil([&] { return done; });
}

// The student opens the I/O setup from the navigator and connects a device
// to every slot by clicks.  Each device window, as the window manager has
// framed and placed it, lies inside the work area, never over the dialog's
// buttons, over the dialog only where no place clear of it was left, and
// over another device only where no place clear of the dialog and the
// devices was left.  On a 1024 x 768 screen the room runs out.
TEST_F(MainWindowTest, DevicesOpenBesideTheSetupDialog) {
    // Slot and device row: DIL switches at inFB and inFC, a bar graph at
    // outFB, the hexadecimal display at outFC, the flip-flops at the pair.
    const struct { int slot, row; } connections[] = {{2, 0}, {3, 0}, {0, 0}, {1, 1}, {4, 2}};
    int withoutRoom = 0;  // devices for which no place clear of the others was left
    const bool ended = inSetupDialog(frame, [&](ioDialog* d) {
        const wxRect area = WorkAreaOf(d), dialog = zxtest::FrameOnDesktop(d);
        wxRect buttons = d->connectButton->GetScreenRect();
        buttons.Union(d->okButton->GetScreenRect());
        buttons.Union(d->cancelButton->GetScreenRect());
        ASSERT_TRUE(area.Contains(dialog)) << text(dialog);
        std::vector<wxRect> devices;
        for (const auto& c : connections) {
            SCOPED_TRACE(ports[c.slot].name);
            wxTopLevelWindow* device = nullptr;
            ASSERT_NO_FATAL_FAILURE(connectByClicks(d, c.slot, c.row, &device));
            const wxRect r = zxtest::FrameOnDesktop(device);
            SCOPED_TRACE(wxString::Format("at %s beside the dialog at %s, its buttons at %s", text(r), text(dialog),
                                          text(buttons))
                             .ToStdString());
            EXPECT_TRUE(area.Contains(r)) << "not inside the work area " << text(area);
            // The first, a DIL switch, fits beside the dialog in the top
            // left corner, whatever place the window manager would choose.
            if (devices.empty()) {
                EXPECT_EQ(r.GetPosition(), area.GetPosition()) << "not in the top left corner";
            }
            EXPECT_FALSE(r.Intersects(buttons)) << "over the dialog's buttons";
            if (roomFor(r.GetSize(), area, {dialog})) {
                EXPECT_FALSE(r.Intersects(dialog)) << "over the dialog";
            }
            std::vector<wxRect> taken = devices;
            taken.push_back(dialog);
            if (roomFor(r.GetSize(), area, taken)) {
                for (const wxRect& other : devices)
                    EXPECT_FALSE(r.Intersects(other)) << "over the device at " << text(other);
            } else {
                ++withoutRoom;
            }
            devices.push_back(r);
        }
    });
    EXPECT_TRUE(ended);
    if (wxDisplay().GetGeometry().height <= 768) {
        EXPECT_GT(withoutRoom, 0) << "the screen never filled";
    }
}

// The student drags a device window away from where it opened, and the
// window manager takes its decorations away (as the item Decorate of its
// window menu does) and gives them back.  It stays where the student left
// it.  Meanwhile the toolkit takes the frame of device windows to be the
// thin one it saw last (a window closing can leave it at none at all), so
// the next device window, placed against the bottom right corner of a
// 1024 x 768 screen, is placed by a size short of its frame; once the window
// manager has framed it, it ends inside the work area all the same, clear
// of the dialog's buttons.
TEST_F(MainWindowTest, DeviceWindowsStayInsideTheScreenWithTheirFrames) {
    const bool ended = inSetupDialog(frame, [&](ioDialog* d) {
        const wxRect area = WorkAreaOf(d);
        wxRect buttons = d->connectButton->GetScreenRect();
        buttons.Union(d->okButton->GetScreenRect());
        buttons.Union(d->cancelButton->GetScreenRect());
        // DIL switches in the top corners beside the dialog, a bar graph
        // (slot outFB) in the bottom right corner.
        wxTopLevelWindow *device = nullptr, *bars = nullptr;
        ASSERT_NO_FATAL_FAILURE(connectByClicks(d, 2, 0, &device));
        ASSERT_NO_FATAL_FAILURE(connectByClicks(d, 3, 0, &device));
        ASSERT_NO_FATAL_FAILURE(connectByClicks(d, 0, 0, &bars));

        // The bar graph dragged by its title bar towards the middle.
        const wxRect before = zxtest::FrameOnDesktop(bars);
        const wxPoint grip(before.x + before.width / 2, before.y + 8), by(-300, -150);
        wxUIActionSimulator mouse;
        mouse.MouseMove(grip);
        zxtest::RunPending();
        mouse.MouseDown();
        for (int step = 1; step <= 10; ++step) {
            mouse.MouseMove(grip + wxPoint(by.x * step / 10, by.y * step / 10));
            zxtest::RunPending();
        }
        mouse.MouseUp();
        ASSERT_TRUE(zxtest::RunUntil([&] {
            return zxtest::FrameOnDesktop(bars).GetPosition() == before.GetPosition() + by;
        })) << "the drag left the bar graph at "
            << text(zxtest::FrameOnDesktop(bars));
        zxtest::WaitSettled(bars);
        const wxRect dropped = zxtest::FrameOnDesktop(bars);
        auto staysWhenDecorated = [&](bool decorated) {
            SCOPED_TRACE(decorated ? "decorated again" : "undecorated");
            const wxSize framed = bars->GetSize();
            zxtest::SetDecoratedOnDesktop(bars, decorated);
            ASSERT_TRUE(zxtest::RunUntil([&] { return bars->GetSize() != framed; }));
            zxtest::WaitSettled(bars);
            // The frame grows or shrinks around a client that stays put.
            const wxRect now = zxtest::FrameOnDesktop(bars);
            EXPECT_LE(std::abs(now.x - dropped.x), std::abs(dropped.width - now.width) + 2) << "at " << text(now);
            EXPECT_LE(std::abs(now.y - dropped.y), std::abs(dropped.height - now.height) + 2) << "at " << text(now);
        };
        ASSERT_NO_FATAL_FAILURE(staysWhenDecorated(false));

        // The hexadecimal display (slot outFC).
        ASSERT_NO_FATAL_FAILURE(connectByClicks(d, 1, 1, &device));
        zxtest::RunUntil([&] { return area.Contains(zxtest::FrameOnDesktop(device)); });
        zxtest::WaitSettled(device);
        const wxRect r = zxtest::FrameOnDesktop(device);
        EXPECT_TRUE(area.Contains(r)) << "the display at " << text(r) << " beyond the work area " << text(area);
        EXPECT_GE(r.GetRight(), area.GetRight() - 2) << "the display at " << text(r) << " not in the corner";
        EXPECT_GE(r.GetBottom(), area.GetBottom() - 2) << "the display at " << text(r) << " not in the corner";
        EXPECT_FALSE(r.Intersects(buttons)) << "the display at " << text(r) << " over the buttons at " << text(buttons);

        ASSERT_NO_FATAL_FAILURE(staysWhenDecorated(true));
    });
    EXPECT_TRUE(ended);
}

// The student connects DIL switches at inFB and inFC and a bar graph at
// outFB, presses OK and moves none of them.  Later the window manager takes
// their decorations away.  The toolkit had their frames right from the
// windows before, so no change of size told it when the window manager
// framed them; none of them moves all the same, neither then nor when its
// frame goes.
TEST_F(MainWindowTest, DeviceWindowsNobodyMovedStayWhenTheirFramesGo) {
    std::vector<wxTopLevelWindow*> devices;
    const bool ended = inSetupDialog(frame, [&](ioDialog* d) {
        const struct { int slot, row; } connections[] = {{2, 0}, {3, 0}, {0, 0}};
        for (const auto& c : connections) {
            wxTopLevelWindow* device = nullptr;
            ASSERT_NO_FATAL_FAILURE(connectByClicks(d, c.slot, c.row, &device));
            devices.push_back(device);
        }
    });
    ASSERT_TRUE(ended);
    ASSERT_EQ(devices.size(), 3u);
    std::vector<wxRect> framed;
    std::vector<wxSize> sizes;
    for (wxTopLevelWindow* w : devices) {
        zxtest::WaitSettled(w);
        framed.push_back(zxtest::FrameOnDesktop(w));
        sizes.push_back(w->GetSize());
    }
    for (wxTopLevelWindow* w : devices) zxtest::SetDecoratedOnDesktop(w, false);
    for (size_t i = 0; i < devices.size(); ++i)
        ASSERT_TRUE(zxtest::RunUntil([&] { return devices[i]->GetSize() != sizes[i]; }))
            << devices[i]->GetTitle() << " kept its decorations";
    for (wxTopLevelWindow* w : devices) zxtest::WaitSettled(w);
    for (size_t i = 0; i < devices.size(); ++i) {
        const wxRect now = zxtest::FrameOnDesktop(devices[i]);
        EXPECT_TRUE(now.GetPosition() == framed[i].GetPosition())
            << devices[i]->GetTitle() << " went from " << text(framed[i]) << " to " << text(now);
    }
}

}  // namespace
