// The board memory monitor through the Console page's connection to the
// simulated board, on a private display.
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

#include "tests/terminal/guitest.h"
#include "tests/terminal/portlink.h"
#include "terminal/kx2monitor.h"

namespace {

// Each address a holds a ^ 0x5A, so the bytes are all distinct and differ from their addresses
// (0x00 holds 5A, 0x5A holds 00). This lets a misplaced cell show up in the checks.
struct MonitorTest : TerminalTest {
    kx2Monitor* monitor = nullptr;
    void SetUp() override {
        TerminalTest::SetUp();
        for (int a = 0; a < 256; ++a) board->SetMemory(a, static_cast<unsigned char>(a ^ 0x5A));
        monitor = new kx2Monitor(&host, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    }
    // What the shell's command does on every request.
    bool request() {
        // Init fails without a connected board link; update and show run only after it succeeds.
        if (!monitor->Init()) return false;
        monitor->UpdateMemoryWindow();
        monitor->Show();
        return true;
    }
    // The grid is 16 rows by 16 columns; for example, address 0x34 is row 3, column 4.
    wxString cell(int address) { return monitor->m_grid->GetCellValue(address / 16, address % 16); }
    bool gridShowsBoard() {
        const auto memory = board->Memory();
        for (int a = 0; a < 256; ++a)
            if (cell(a) != wxString::Format("%02X", memory[a])) return false;
        return true;
    }
    bool allUnknown() {
        for (int a = 0; a < 256; ++a)
            if (cell(a) != "XX") return false;
        return true;
    }
    // Sets the value and then sends the CELL_CHANGED event the grid would send after its editor
    // closes, so the monitor's handler runs at once without an editor.
    void edit(int row, int col, const wxString& text) {
        monitor->m_grid->SetCellValue(row, col, text);
        wxGridEvent changed(monitor->m_grid->GetId(), wxEVT_GRID_CELL_CHANGED, monitor->m_grid, row, col);
        monitor->m_grid->GetEventHandler()->ProcessEvent(changed);
    }
    void press(int id) {
        // The event goes straight to the monitor's handler with the button's id, so it does not
        // depend on the real buttons' position or focus.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(monitor);
        monitor->GetEventHandler()->ProcessEvent(click);
    }
    // Counts the monitor's direct children of one class; it is used to show that a second request
    // reuses the grid and buttons.
    int count(const wxClassInfo* kind) {
        int n = 0;
        for (wxWindow* w : monitor->GetChildren()) n += w->IsKindOf(kind) ? 1 : 0;
        return n;
    }
};

TEST_F(MonitorTest, NeedsAConnectedConsole) {
    // Without a connection, the request shows one box, builds no grid, stays hidden and sends
    // nothing to the board.
    EXPECT_FALSE(request());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Connect KX2 to Console and try again.");
    EXPECT_EQ(dialogs.boxes[0].caption, "Message");
    EXPECT_FALSE(monitor->IsShown());
    EXPECT_EQ(monitor->m_grid, nullptr);
    EXPECT_TRUE(board->Received().empty());

    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    EXPECT_TRUE(monitor->IsShown());
    EXPECT_EQ(monitor->GetTitle(), "KX2 Memory monitor");
    // Above the main window, not above the main window's dialogs.
    EXPECT_FALSE(monitor->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(monitor->HasFlag(wxFRAME_FLOAT_ON_PARENT));
}

TEST_F(MonitorTest, ShowsTheBoardsMemoryOnceEachRequest) {
    ASSERT_TRUE(connectTo(board->Path()));
    // Bytes already waiting before the dump must reach the console, not the grid; 335 waits until
    // all 14 of them are readable.
    board->Send("boot message\r\n");  // waiting on the line: must not spoil the dump
    ASSERT_TRUE(board->WaitReadable(14));
    ASSERT_TRUE(request());
    wxGrid* grid = monitor->m_grid;
    ASSERT_EQ(grid->GetNumberRows(), 16);
    ASSERT_EQ(grid->GetNumberCols(), 16);
    EXPECT_TRUE(gridShowsBoard());
    EXPECT_EQ(grid->GetColLabelValue(0), "$0");
    EXPECT_EQ(grid->GetColLabelValue(15), "$F");
    EXPECT_EQ(grid->GetRowLabelValue(0), "00");
    EXPECT_EQ(grid->GetRowLabelValue(15), "F0");
    EXPECT_EQ(grid->GetColSize(7), 25);
    EXPECT_EQ(grid->GetRowLabelSize(), 25);
    EXPECT_EQ(monitor->m_updateButton->GetId(), ID_KX2_UPDATE);
    EXPECT_EQ(monitor->m_zerofillButton->GetLabel(), "Zerofill");
    // The boot message reaches the console with its CR LF turned into LF.
    EXPECT_TRUE(RunUntil([&] { return console()->GetValue().StartsWith("boot message\n"); }, kPatienceMs));

    // A second request reads the board again: the changed byte shows, and the same grid object is
    // kept.
    board->SetMemory(0x42, 0x99);
    ASSERT_TRUE(request());
    EXPECT_EQ(monitor->m_grid, grid);
    EXPECT_EQ(count(wxCLASSINFO(wxGrid)), 1);
    EXPECT_EQ(count(wxCLASSINFO(wxButton)), 2);
    EXPECT_EQ(cell(0x42), "99");
}

TEST_F(MonitorTest, EditedCellsAreWrittenToTheBoardAndShowWhatWasWritten) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    board->ClearLog();
    struct Case {
        int row, col;
        const char* text;
        const char* command;
        const char* shown;
    } const cases[] = {
        {2, 3, "7F", "wm237F", "7F"}, {0, 1, "1G", "wm0101", "01"}, {15, 15, "100", "wmFF00", "00"},
        {4, 0, "", "wm4000", "00"},   {5, 5, "ZZ", "wm5500", "00"}, {6, 6, "ab", "wm66AB", "AB"},
    };
    for (const Case& c : cases) {
        edit(c.row, c.col, c.text);
        EXPECT_EQ(cell(c.row * 16 + c.col), c.shown) << c.text;
    }
    // Waits for the last write, then expects exactly one write per edit, in the order of the
    // edits.
    ASSERT_TRUE(board->WaitForCommand("wm66AB"));
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.command);
    EXPECT_EQ(board->CommandTexts(), expected);
    EXPECT_EQ(board->Memory()[0x23], 0x7F);
    EXPECT_EQ(board->Memory()[0x01], 0x01);
    EXPECT_EQ(board->Memory()[0x55], 0x00);
}

// Typed into the cell editor: the editor's own text must not be what stays.
TEST_F(MonitorTest, ATypedEditShowsTheByteWritten) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    ASSERT_TRUE(WaitShown(monitor));
    board->ClearLog();
    wxGrid* grid = monitor->m_grid;
    monitor->Raise();
    wxUIActionSimulator keys;
    // Moves the pointer 8 pixels into cell (3,4), converting from grid-window coordinates to
    // screen coordinates.
    keys.MouseMove(grid->GetGridWindow()->ClientToScreen(grid->CellToRect(3, 4).GetPosition() + wxPoint(8, 8)));
    RunPending();
    keys.MouseClick();
    // The click arrives through the event loop, so this waits until the grid has focus and its
    // cursor is on row 3, column 4.
    ASSERT_TRUE(RunUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return (focus == grid || focus == grid->GetGridWindow()) && grid->GetGridCursorRow() == 3 &&
                   grid->GetGridCursorCol() == 4;
        },
        kPatienceMs));
    // Enter commits "zz", which is written as 00 at address 0x34.
    keys.Text("zz");
    keys.Char(WXK_RETURN);
    // The keys arrive through the event loop.
    ASSERT_TRUE(RunUntil([&] { return !board->CommandTexts().empty(); }, kPatienceMs));
    EXPECT_EQ(board->CommandTexts(), (std::vector<std::string>{"wm3400"}));
    EXPECT_TRUE(RunUntil([&] { return !grid->IsCellEditControlEnabled(); }, kPatienceMs));
    EXPECT_EQ(cell(0x34), "00");
    EXPECT_EQ(board->Memory()[0x34], 0x00);
}

TEST_F(MonitorTest, ZerofillClearsAndReadsBack) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    // Without the board's echo: an echo of "e" that a loaded machine holds
    // up past the pause would become the start of the dump's reply.
    board->SetEcho(false);
    board->ClearLog();
    // Zerofill is expected to send "e" and then "d", and the grid fills from the reply.
    press(ID_KX2_ZEROFILL);
    EXPECT_EQ(board->CommandTexts(), (std::vector<std::string>{"e", "d"}));
    for (int a = 0; a < 256; ++a) ASSERT_EQ(cell(a), "00") << a;

    // Update reads the board again, so a byte changed behind the monitor's back shows up.
    board->SetMemory(7, 0xAB);
    press(ID_KX2_UPDATE);
    EXPECT_EQ(cell(7), "AB");
}

TEST_F(MonitorTest, UnknownCellsShowXX) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    // With a cut-short reply and a 1000 ms timeout, the update gives up soon and marks every cell
    // unknown.
    board->SetDumpLength(400);  // a reply cut short
    console()->m_replyTimeoutMs = 1000;
    press(ID_KX2_UPDATE);
    EXPECT_TRUE(allUnknown());
    // The short reply is off the line before the next dump begins.
    ASSERT_TRUE(board->WaitSent());
    ASSERT_TRUE(RunUntil([&] { return board->Unread() == 0; }));

    console()->m_replyTimeoutMs = kPatienceMs;
    // At this length the dump is whole again, and the grid matches the board.
    board->SetDumpLength(514);
    press(ID_KX2_UPDATE);
    EXPECT_TRUE(gridShowsBoard());

    // Disconnected: Zerofill sends nothing, an edit cannot look written.
    terminal->disconnect();
    board->ClearLog();
    press(ID_KX2_ZEROFILL);
    EXPECT_EQ(cell(0), "5A");
    edit(1, 1, "33");
    EXPECT_EQ(cell(0x11), "XX");
    press(ID_KX2_UPDATE);
    EXPECT_TRUE(allUnknown());
    EXPECT_TRUE(board->Received().empty());
}

// The monitor talks to whatever board connection the shell hands it, with
// that connection's patience, not to the Console page behind the shell.
TEST_F(MonitorTest, ReadsTheBoardThroughTheConnectionTheHostGives) {
    // Only the reply timeout is overridden; pointing host.board at this link makes the monitor use
    // it instead of the Console page.
    struct PatientLink : PortLink {
        int ReplyTimeoutMs() const override { return kPatienceMs; }
    } link;
    host.board = &link;
    // The link's port is still closed, so OpenPort returns nullptr and the request fails with one
    // box.
    EXPECT_FALSE(request());  // no port open yet: not connected
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    ASSERT_EQ(link.port.Open(board->Path().c_str(), 115200, "8N1", 0), 0) << link.port.ErrorText();
    ASSERT_TRUE(request());
    EXPECT_TRUE(gridShowsBoard());
    // Only "d" goes out, the link's polling is paused once, and the console stays empty because
    // the reply never passes through it.
    EXPECT_EQ(board->CommandTexts(), (std::vector<std::string>{"d"}));
    EXPECT_EQ(link.paused, 1);  // its own polling held around the reply
    EXPECT_EQ(console()->GetValue(), "");
    // The link is local, so the host must stop pointing at it before it goes out of scope.
    host.board = nullptr;
}

TEST_F(MonitorTest, ClosingTellsTheShell) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(request());
    // Closing reports BoardMonitor to the host once, and afterwards the frame is the only
    // top-level window left.
    monitor->Close();
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0], ToolWindow::BoardMonitor);
    EXPECT_TRUE(RunUntil([&] { return wxTopLevelWindows.GetCount() == 1; }, kPatienceMs));
}

}  // namespace
