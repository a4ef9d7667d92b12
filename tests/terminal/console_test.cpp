// The Console page against the simulated board, on a private display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "tests/terminal/guitest.h"
#include "hwqlib/hwqlib.h"
#include "tests/terminal/openwatch.h"
#include "sim/memsource.h"
#include "terminal/core/download.h"
#include "terminal/kx2monitor.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/menucommands.h"
#include "tests/support/runin.h"
#include "tests/support/scratchfolder.h"

namespace {

struct Look {
    bool connected, connectTool, disconnectTool, comboEditable, ticking;
    wxColour console, combo;
};

Look lookOf(ux64Terminal* t) {
    return {t->IsConnected(),
            t->m_toolbar->GetToolEnabled(XRCID("ulvexterminal_connect")),
            t->m_toolbar->GetToolEnabled(XRCID("ulvexterminal_disconnect")),
            t->m_portCombo->IsEditable(),
            t->m_console->m_ticker->IsRunning(),
            t->m_console->GetBackgroundColour(),
            t->m_portCombo->GetBackgroundColour()};
}

void expectDisconnectedLook(ux64Terminal* t) {
    const Look l = lookOf(t);
    EXPECT_FALSE(l.connected);
    EXPECT_TRUE(l.connectTool);
    EXPECT_FALSE(l.disconnectTool);
    EXPECT_TRUE(l.comboEditable);
    EXPECT_FALSE(l.ticking);
    EXPECT_EQ(l.console, *wxWHITE);
    EXPECT_EQ(l.combo, *wxWHITE);
}

std::vector<wxString> menuTexts(wxMenu* menu) {
    std::vector<wxString> texts;
    for (wxMenuItem* item : menu->GetMenuItems()) texts.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText());
    delete menu;
    return texts;
}

void sendKey(Console* console, int code, bool ctrl = false) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    key.m_uniChar = code < 128 ? code : 0;
    key.SetControlDown(ctrl);
    key.SetEventObject(console);
    console->GetEventHandler()->ProcessEvent(key);
}

TEST_F(TerminalTest, ConnectsToTheBoardAndDisconnects) {
    expectDisconnectedLook(terminal);
    EXPECT_GE(terminal->m_portCombo->GetMinSize().x, 300);
    // The two tools, then the port box after its label.
    wxToolBar* bar = terminal->m_toolbar;
    ASSERT_EQ(bar->GetToolsCount(), 4u);
    EXPECT_EQ(bar->GetToolByPos(0)->GetId(), XRCID("ulvexterminal_connect"));
    EXPECT_EQ(bar->GetToolByPos(0)->GetLabel(), "Connect");
    EXPECT_EQ(bar->GetToolShortHelp(XRCID("ulvexterminal_connect")), "Connect to target via serial port");
    EXPECT_EQ(bar->GetToolByPos(1)->GetLabel(), "Disconnect");
    EXPECT_EQ(bar->GetToolShortHelp(XRCID("ulvexterminal_disconnect")), "Disconnect serial port");
    EXPECT_EQ(bar->GetToolByPos(2)->GetControl(), terminal->m_portLabel);
    EXPECT_EQ(bar->GetToolByPos(3)->GetControl(), terminal->m_portCombo);
    EXPECT_EQ(terminal->m_portCombo->GetId(), XRCID("ulvexterminal_select_port"));

    ASSERT_TRUE(connectTo(board->Path()));
    EXPECT_EQ(terminal->m_portName, wxString(board->Path()));
    const Look l = lookOf(terminal);
    EXPECT_TRUE(l.connected);
    EXPECT_FALSE(l.connectTool);
    EXPECT_TRUE(l.disconnectTool);
    EXPECT_FALSE(l.comboEditable);
    EXPECT_TRUE(l.ticking);
    EXPECT_EQ(l.console, wxColour(0, 255, 255));
    EXPECT_EQ(l.combo, wxColour(192, 192, 192));
    EXPECT_TRUE(dialogs.boxes.empty());
    board->Send("> ");
    ASSERT_TRUE(consoleShows("> "));

    // The Disconnect tool, as a click sends it.
    wxCommandEvent click(wxEVT_TOOL, XRCID("ulvexterminal_disconnect"));
    terminal->m_toolbar->GetEventHandler()->ProcessEvent(click);
    expectDisconnectedLook(terminal);
    // The text received while connected turns white with the rest.
    wxTextAttr style;
    ASSERT_TRUE(console()->GetStyle(1, style));
    EXPECT_NE(style.GetBackgroundColour(), wxColour(0, 255, 255));
    // The port is free again.
    SerialPort other;
    EXPECT_EQ(other.Open(board->Path().c_str(), 115200, "8N1", 0), 0);
}

// The port box's label as the screen shows it: the whole text, just before
// the box, clear of its frame, and level with it.  The box keeps its tool
// tip.
TEST_F(TerminalTest, PortBoxIsLabelledOnTheScreen) {
    wxStaticText* label = terminal->m_portLabel;
    wxComboBox* combo = terminal->m_portCombo;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Serial port");
    EXPECT_EQ(combo->GetToolTipText(), "Serial port");
    WaitPainted(frame);
    ASSERT_TRUE(label->IsShownOnScreen());
    const wxRect l = label->GetScreenRect(), c = combo->GetScreenRect();
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    EXPECT_TRUE(client.Contains(l) && terminal->m_toolbar->GetScreenRect().Contains(l));
    EXPECT_LE(l.GetRight(), c.x) << "the label comes first";
    EXPECT_LT(c.x - l.GetRight(), 16) << "and stands beside the box";
    EXPECT_TRUE(l.y + l.height / 2 > c.y && l.y + l.height / 2 < c.GetBottom()) << "level with the box";

    // Ink across the label's width as wide as its text.
    const wxImage image = ScreenPixels(l);
    int left = l.width, right = -1;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int textWidth = label->GetTextExtent("Serial port").x;
    EXPECT_NEAR(right - left + 1, textWidth, 3) << "ink from " << left << " to " << right << " of " << l.width;
    // Apart from the box's frame, as a label stands beside its field.
    EXPECT_GE(c.x - (l.x + right), 5) << "the text ends at " << l.x + right << ", the box starts at " << c.x;
}

TEST_F(TerminalTest, DestroyingThePageReleasesThePort) {
    ASSERT_TRUE(connectTo(board->Path()));
    terminal->Destroy();
    terminal = nullptr;
    host.board = nullptr;
    SerialPort other;
    EXPECT_EQ(other.Open(board->Path().c_str(), 115200, "8N1", 0), 0) << other.ErrorText();
}

TEST_F(TerminalTest, AFailedOpenTellsWhyAndLooksDisconnected) {
    for (const std::string& name : {std::string(""), std::string("/dev/zx-no-such-port")}) {
        dialogs.boxes.clear();
        terminal->m_portCombo->SetValue(wxString(name));
        wxCommandEvent enter(wxEVT_TEXT_ENTER, terminal->m_portCombo->GetId());
        enter.SetEventObject(terminal->m_portCombo);
        terminal->m_portCombo->GetEventHandler()->ProcessEvent(enter);
        ASSERT_EQ(dialogs.boxes.size(), 2u) << name;
        EXPECT_EQ(dialogs.boxes[0].message, "Cannot open serial port, check device availability and permissions.");
        EXPECT_EQ(dialogs.boxes[0].caption, "Message");
        EXPECT_EQ(dialogs.boxes[1].message, "No such file or directory");
        EXPECT_EQ(dialogs.boxes[1].caption, "Cannot open port, system message is:");
        expectDisconnectedLook(terminal);
    }

    // A reconnect that fails leaves nothing looking connected.
    ASSERT_TRUE(connectTo(board->Path()));
    terminal->m_portCombo->SetValue("/dev/zx-no-such-port");
    EXPECT_EQ(terminal->connect(), 0);
    expectDisconnectedLook(terminal);
}

// The page's boxes and its file dialog come up above the page's window
// (the board monitor's box above the window that asked for it), whichever
// window of the program is in front: the poll that finds the line gone
// runs while the student works in another window.
TEST_F(TerminalTest, ItsBoxesBelongToThePagesWindowWhicheverIsInFront) {
    ScratchFolder folder;
    const std::filesystem::path program = folder.dir / "one.qmem";
    std::ofstream(program) << "#setmemory 01 = 02\n";
    auto* front = new wxFrame(nullptr, wxID_ANY, "in front", wxPoint(200, 200), wxSize(300, 200));
    auto* typing = new wxTextCtrl(front, wxID_ANY);
    front->Show();
    ASSERT_TRUE(WaitShown(front));
    const struct {
        const char* what;
        size_t boxes;
        int files;
        std::function<void()> act;
    } cases[] = {
        {"a port that does not open", 2, 0,
         [&] {
             terminal->m_portCombo->SetValue("/dev/zx-no-such-port");
             terminal->connect();
         }},
        // The port gone under a connected page, as when a write fails.
        {"a download the board does not take", 1, 0,
         [&] {
             ASSERT_TRUE(connectTo(board->Path()));
             console()->m_port->CloseDevice();
             console()->load(wxString(program.string()));
             terminal->disconnect();
         }},
        {"the line lost", 1, 0,
         [&] {
             ASSERT_TRUE(connectTo(board->Path()));
             ASSERT_TRUE(board->HangUp());
             RunUntil([&] { return !terminal->IsConnected(); }, kPatienceMs);
         }},
        {"Load after a load", 0, 1,
         [&] {
             console()->m_lastFile = new wxFileName(wxGetCwd(), "count.qmem");
             wxCommandEvent load(wxEVT_MENU, XRCID("ulvexterminal_load"));
             load.SetEventObject(console());
             console()->GetEventHandler()->ProcessEvent(load);
         }},
        {"the board monitor without a connection", 1, 0,
         [&] {
             auto* monitor = new kx2Monitor(&host, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
             monitor->Init();
             monitor->Destroy();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        front->Raise();
        typing->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return front->IsActive() && wxWindow::FindFocus() == typing; }, kPatienceMs));
        dialogs.boxes.clear();
        dialogs.fileDialogs = 0;
        dialogs.fileDialogParent = nullptr;
        c.act();
        ASSERT_EQ(dialogs.boxes.size(), c.boxes);
        ASSERT_EQ(dialogs.fileDialogs, c.files);
        for (const Dialogs::Box& box : dialogs.boxes) EXPECT_EQ(box.parent, frame) << box.message;
        if (c.files > 0) {
            EXPECT_EQ(dialogs.fileDialogParent, frame);
        }
    }
}

TEST_F(TerminalTest, TypedKeysGoToTheBoardAndOnlyItsEchoShows) {
    sendKey(console(), 'x');  // disconnected: swallowed
    ASSERT_TRUE(connectTo(board->Path()));
    console()->SetFocus();
    struct Key {
        int code;
        bool ctrl;
        const char* sent;
    } const keys[] = {
        {'a', false, "a"},     {'C', true, "\x03"},       {3, true, "\x03"},
        {'Z', true, "\x0a"},   {WXK_RETURN, false, "\r"}, {WXK_TAB, false, "\t"},
        {WXK_LEFT, false, ""}, {WXK_LEFT, true, "\x0a"},  {WXK_NUMPAD_ENTER, false, "\r"},
        {WXK_F1, false, ""},   {'b', false, "b"},
    };
    std::string expected;
    for (const Key& k : keys) {
        sendKey(console(), k.code, k.ctrl);
        expected += k.sent;
    }
    ASSERT_TRUE(board->WaitForReceived(expected.size()));
    EXPECT_EQ(board->Received(), expected);
    // Nothing typed shows by itself: the text is the board's echo (a CR as
    // CR LF, of which only the line feed shows).
    EXPECT_TRUE(consoleShows("a\x03\x03\n\n\t\n\nb"));
    EXPECT_EQ(console()->GetValue().Find('x'), wxNOT_FOUND);

    terminal->disconnect();
    const wxString before = console()->GetValue();
    sendKey(console(), 'q');
    RunPending();
    EXPECT_EQ(console()->GetValue(), before);
    // A key typed once connected again marks the end: anything the
    // disconnected console had sent would reach the board before it.
    ASSERT_TRUE(connectTo(board->Path()));
    sendKey(console(), 'm');
    ASSERT_TRUE(board->WaitForReceived(expected.size() + 1));
    EXPECT_EQ(board->Received(), expected + "m");
}

// Real key presses through the display: the text control must not insert
// the keys itself.
TEST_F(TerminalTest, RealKeyPressesShowOnlyTheEcho) {
    ASSERT_TRUE(connectTo(board->Path()));
    console()->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == console(); }, kPatienceMs));
    wxUIActionSimulator keys;
    keys.Text("hi");
    keys.Char(WXK_BACK);
    keys.Char('c', wxMOD_CONTROL);
    keys.Char(WXK_TAB);
    keys.Char(WXK_RETURN);
    keys.Char(WXK_LEFT);  // sends nothing
    keys.Char('z', wxMOD_CONTROL);
    // The keys arrive through the event loop.
    ASSERT_TRUE(RunUntil([&] { return board->Received().size() >= 7; }, kPatienceMs));
    EXPECT_EQ(board->Received(), "hi\b\x03\t\r\x0a");
    // The echoed backspace removes the echoed "i".
    EXPECT_TRUE(consoleShows("h\x03\t\n\n"));
}

TEST_F(TerminalTest, ShowsWhatTheBoardSendsWithBackspaceAndUtf8) {
    ASSERT_TRUE(connectTo(board->Path()));
    board->Send("TAVRO monitor\r\n> ab\b");
    EXPECT_TRUE(consoleShows("TAVRO monitor\n> a"));
    // A burst that ends in the first byte of a sequence: it shows (as
    // ISO-8859-1) once the board has sent nothing more.
    board->Send(std::string("\0caf\xc3", 5));
    EXPECT_TRUE(consoleShows(wxString::FromUTF8("TAVRO monitor\n> acaf\xc3\x83")));
    board->Send("\xc3\xa9\r\n");
    EXPECT_TRUE(consoleShows(wxString::FromUTF8("TAVRO monitor\n> acaf\xc3\x83\xc3\xa9\n")));
}

TEST_F(TerminalTest, PopupMenuFollowsTheConnection) {
    std::set<int> offered;
    auto popUp = [&] {
        wxMenu* menu = console()->BuildPopupMenu();
        for (int id : zxtest::CommandsOffered(*menu)) offered.insert(id);
        return menuTexts(menu);
    };
    EXPECT_EQ(popUp(), (std::vector<wxString>{"Connect"}));
    ASSERT_TRUE(connectTo(board->Path()));
    EXPECT_EQ(popUp(), (std::vector<wxString>{"Load", "-", "Disconnect"}));
    console()->m_lastFile = new wxFileName("/tmp/x.qmem");
    EXPECT_EQ(popUp(), (std::vector<wxString>{"Reload", "Load", "-", "Disconnect"}));
    // Exactly what the page binds: another item would go on to the main window.
    const std::vector<int> taken = zxtest::MenuCommandsTakenBy(*terminal);
    EXPECT_EQ(offered, std::set<int>(taken.begin(), taken.end()));

    // A pop-up item travels from the console up to the page.
    wxCommandEvent item(wxEVT_MENU, XRCID("ulvexterminal_disconnect"));
    item.SetEventObject(console());
    console()->GetEventHandler()->ProcessEvent(item);
    EXPECT_FALSE(terminal->IsConnected());
}

TEST_F(TerminalTest, PortListOffersWhatOpensAndNotTheConnectedPort) {
    SimBoard second;
    terminal->m_portCandidates = [&] {
        return std::vector<std::string>{board->Path(), "/dev/zx-no-such-port", second.Path()};
    };
    auto dropDown = [&] {
        wxCommandEvent drop(wxEVT_COMBOBOX_DROPDOWN, terminal->m_portCombo->GetId());
        drop.SetEventObject(terminal->m_portCombo);
        terminal->m_portCombo->GetEventHandler()->ProcessEvent(drop);
        std::vector<std::string> items;
        for (const wxString& s : terminal->m_portCombo->GetStrings()) items.push_back(s.ToStdString());
        return items;
    };
    terminal->m_portCombo->SetValue("/dev/typed");
    EXPECT_EQ(dropDown(), (std::vector<std::string>{board->Path(), second.Path()}));
    EXPECT_EQ(terminal->m_portCombo->GetValue(), "/dev/typed");  // typing is not lost

    terminal->m_portCombo->SetSelection(1);
    wxCommandEvent closeUp(wxEVT_COMBOBOX_CLOSEUP, terminal->m_portCombo->GetId());
    closeUp.SetEventObject(terminal->m_portCombo);
    terminal->m_portCombo->GetEventHandler()->ProcessEvent(closeUp);
    EXPECT_EQ(terminal->m_portName, wxString(second.Path()));

    ASSERT_TRUE(connectTo(board->Path()));
    EXPECT_EQ(dropDown(), (std::vector<std::string>{second.Path()}));
}

// The ports are probed (each device opened) only when the user drops the
// list down: building the page and a disconnect open no device.  So the list
// is empty until then, and its arrow must open all the same: GTK greys the
// arrow of an empty list and never reports the drop-down then.  The ports
// must be listed before the list opens, for GTK sizes it then: entries that
// come later stay out of sight.
TEST_F(TerminalTest, PortsAreProbedOnlyByARealClickOnTheArrow) {
    SimBoard second;
    OpenWatch boardOpens(board->Path());
    ASSERT_TRUE(boardOpens.Ok());
    std::vector<std::string> candidates{board->Path()};
    terminal->Destroy();
    terminal = new ux64Terminal(frame, &host, wxPoint(0, 0), wxDefaultSize, [&] { return candidates; });
    host.board = terminal->Link();
    frame->SendSizeEvent();
    wxComboBox* combo = terminal->m_portCombo;
    EXPECT_FALSE(boardOpens.Opened()) << "building the page opened the port";
    EXPECT_TRUE(combo->IsListEmpty());

    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(boardOpens.Opened());
    terminal->disconnect();
    EXPECT_FALSE(boardOpens.Opened()) << "the disconnect opened the port again";
    EXPECT_TRUE(combo->IsListEmpty());

    ASSERT_TRUE(RunUntil([&] { return combo->IsShownOnScreen() && combo->GetSize().x >= 300; }, kPatienceMs));
    // The toolkit places the new box a frame later; the click goes by that.
    ASSERT_TRUE(WaitShown(combo));
    auto items = [&] {
        std::vector<std::string> out;
        for (const wxString& s : combo->GetStrings()) out.push_back(s.ToStdString());
        return out;
    };
    EventCounter dropDowns(wxEVT_COMBOBOX_DROPDOWN, combo);
    unsigned listedAsItOpened = 0;
    // Bound after the page's handler, so it runs first.
    combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent& e) {
        listedAsItOpened = combo->GetCount();
        e.Skip();
    });
    auto clickArrowAndClose = [&] {
        const int before = dropDowns.count;
        wxUIActionSimulator mouse;
        const wxSize size = combo->GetSize();
        mouse.MouseMove(combo->ClientToScreen(wxPoint(size.x - 12, size.y / 2)));
        RunPending();
        mouse.MouseClick();
        const bool dropped = RunUntil([&] { return dropDowns.count > before; });
        EventCounter closed(wxEVT_COMBOBOX_CLOSEUP, combo);
        combo->Dismiss();
        RunUntil([&] { return closed.count > 0; });
        return dropped;
    };
    // The arrow of the empty list opens, and the drop-down probes.
    ASSERT_TRUE(clickArrowAndClose());
    EXPECT_EQ(items(), candidates);
    EXPECT_EQ(listedAsItOpened, 1u);
    EXPECT_TRUE(boardOpens.Opened());
    // Every drop-down probes again: a board plugged in since is found.
    candidates.push_back(second.Path());
    ASSERT_TRUE(clickArrowAndClose());
    EXPECT_EQ(items(), candidates);
    EXPECT_EQ(listedAsItOpened, 2u);
}

// However the user drops the list down, with a click on the arrow or from
// the keyboard (Alt+Down in the box), the ports are listed before GTK sizes
// the list, and each port is opened once for it, not twice.
TEST_F(TerminalTest, EveryWayOfDroppingTheListDownListsThePortsOnce) {
    SimBoard second;
    OpenWatch boardOpens(board->Path());
    ASSERT_TRUE(boardOpens.Ok());
    std::vector<std::string> candidates{board->Path()};
    terminal->Destroy();
    terminal = new ux64Terminal(frame, &host, wxPoint(0, 0), wxDefaultSize, [&] { return candidates; });
    host.board = terminal->Link();
    frame->SendSizeEvent();
    wxComboBox* combo = terminal->m_portCombo;
    ASSERT_TRUE(RunUntil([&] { return combo->IsShownOnScreen() && combo->GetSize().x >= 300; }, kPatienceMs));
    ASSERT_TRUE(WaitShown(combo));
    EventCounter dropDowns(wxEVT_COMBOBOX_DROPDOWN, combo);
    unsigned listedAsItOpened = 0;
    // Bound after the page's handler, so it runs first.
    combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent& e) {
        listedAsItOpened = combo->GetCount();
        e.Skip();
    });
    const struct {
        const char* name;
        std::function<void()> dropDown;
    } ways[] = {
        {"Alt+Down",
         [&] {
             combo->SetFocus();
             RunPending();
             wxUIActionSimulator keys;
             keys.KeyDown(WXK_DOWN, wxMOD_ALT);
             keys.KeyUp(WXK_DOWN, wxMOD_ALT);
         }},
        {"a click on the arrow",
         [&] {
             wxUIActionSimulator mouse;
             const wxSize size = combo->GetSize();
             mouse.MouseMove(combo->ClientToScreen(wxPoint(size.x - 12, size.y / 2)));
             RunPending();
             mouse.MouseClick();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const int before = dropDowns.count;
        way.dropDown();
        ASSERT_TRUE(RunUntil([&] { return dropDowns.count > before; }));
        EXPECT_EQ(listedAsItOpened, candidates.size());
        EXPECT_EQ(boardOpens.Opens(), 1);
        EventCounter closed(wxEVT_COMBOBOX_CLOSEUP, combo);
        combo->Dismiss();
        RunUntil([&] { return closed.count > 0; });
        EXPECT_EQ(boardOpens.Opens(), 0) << "closing the list opened the port";
        // A board plugged in since is listed by the next drop-down.
        candidates.push_back(second.Path());
    }
}

TEST_F(TerminalTest, AHangUpDisconnectsAndTellsTheUser) {
    ASSERT_TRUE(connectTo(board->Path()));
    ASSERT_TRUE(board->HangUp());
    ASSERT_TRUE(RunUntil([&] { return !terminal->IsConnected(); }, kPatienceMs));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].message.StartsWith("Connection to target lost, serial port closed."));
    expectDisconnectedLook(terminal);
}

// The board as a process of its own, killed while connected.
TEST_F(TerminalTest, KillingTheBoardProcessDisconnects) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        execl(ZX_SIMBOARD, ZX_SIMBOARD, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string path;
    pollfd p{out[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    char c;
    while (path.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
        if (poll(&p, 1, 100) > 0 && read(out[0], &c, 1) == 1) path += c;
    close(out[0]);
    ASSERT_NE(path.find('\n'), std::string::npos);
    path.pop_back();

    ASSERT_TRUE(connectTo(path));
    sendKey(console(), 'k');
    EXPECT_TRUE(consoleShows("k"));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(RunUntil([&] { return !terminal->IsConnected(); }, kPatienceMs));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

// The memory image the simulator's own reader takes from the file.
std::vector<int> memoryOf(const std::string& path) {
    std::vector<int> memory(256, -1);
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        char buf[TAVRO_COMMAND_LINE] = {};
        line.copy(buf, sizeof buf - 1);
        int length = 0;
        if (convertTavroCommand(buf, &length) && length == 6 && buf[0] == 'w' && buf[1] == 'm')
            memory[hexToBin(reinterpret_cast<unsigned char*>(buf + 2))] =
                hexToBin(reinterpret_cast<unsigned char*>(buf + 4));
    }
    return memory;
}

TEST_F(TerminalTest, DownloadsAMemorySourceMadeByTheAssembler) {
    const ScratchFolder scratch("zx_download_");
    const std::string dir = scratch.dir.string();
    const std::string source = dir + "/count.stavro";
    std::filesystem::copy_file(ZX_EXAMPLES "/count.stavro", source);
    ASSERT_EQ(RunIn(dir, {ZX_MORNASM, "-L", "count.stavro"}), 0);
    const std::string qmem = dir + "/count.qmem";
    const std::vector<int> expected = memoryOf(qmem);
    ASSERT_GT(std::count_if(expected.begin(), expected.end(), [](int v) { return v >= 0; }), 3);

    for (int a = 0; a < 256; ++a) board->SetMemory(a, 0xEE);
    ASSERT_TRUE(connectTo(board->Path()));
    auto doubleClick = [&] {
        wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
        dclick.SetEventObject(console());
        console()->GetEventHandler()->ProcessEvent(dclick);
    };
    doubleClick();  // Reload before any Load: nothing
    const wxString startDir = wxGetCwd();
    dialogs.filePath = wxString(qmem);
    wxCommandEvent load(wxEVT_MENU, XRCID("ulvexterminal_load"));
    load.SetEventObject(console());
    console()->GetEventHandler()->ProcessEvent(load);
    EXPECT_EQ(dialogs.fileDialogs, 1);
    ASSERT_NE(console()->m_lastFile, nullptr);
    EXPECT_EQ(console()->m_lastFile->GetFullPath(), wxString(qmem));
    EXPECT_EQ(wxGetCwd(), wxString(dir));
    ASSERT_TRUE(board->WaitForCommand("id"));

    auto commands = board->CommandTexts();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), "q");  // the double-click before sent nothing
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "q"), 1);
    EXPECT_EQ(commands.back(), "id");
    const auto memory = board->Memory();
    for (int a = 0; a < 256; ++a)
        if (expected[a] >= 0) {
            EXPECT_EQ(memory[a], expected[a]) << "address " << a;
        }
    // The board's answers show once the download is over.
    EXPECT_TRUE(RunUntil([&] { return console()->GetValue().StartsWith("q") && console()->GetValue().EndsWith("id"); },
                         kPatienceMs));

    // Reload (a double-click) sends the file again as it is now.
    board->ClearLog();
    std::ofstream(qmem, std::ios::app) << "\n#setmemory FF = 5A\n";
    doubleClick();
    ASSERT_TRUE(board->WaitForCommand("id"));
    EXPECT_EQ(board->Memory()[0xFF], 0x5A);

    // Load again starts where the last file was; cancelling keeps it.
    dialogs.filePath.clear();
    console()->GetEventHandler()->ProcessEvent(load);
    EXPECT_EQ(dialogs.fileDialogStartDir, wxString(dir));
    EXPECT_EQ(console()->m_lastFile->GetFullPath(), wxString(qmem));

    wxSetWorkingDirectory(startDir);
}

TEST_F(TerminalTest, FilesThatAreNoProgramAreNeverSent) {
    ASSERT_TRUE(connectTo(board->Path()));
    HostileFiles hostile("qmem", kDownloadFileLimit);
    board->ClearLog();
    for (const HostileFile& f : hostile.files()) {
        SCOPED_TRACE(f.name);
        alarm(60);  // a reader that never returns ends the test program
        console()->load(wxString(f.path));
        alarm(0);
    }
    // Only the program that follows reaches the board.
    const ScratchFolder scratch("zx_download_");
    const std::string good = (scratch.dir / "good.qmem").string();
    std::ofstream(good) << "#setmemory 10 = 5A\n";
    console()->load(wxString(good));
    ASSERT_TRUE(board->WaitForCommand("id"));
    const auto commands = board->CommandTexts();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "q"), 1);
    EXPECT_EQ(board->Memory()[0x10], 0x5A);
}

}  // namespace
