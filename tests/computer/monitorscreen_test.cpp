// The monitor on a classroom screen: 1024x768, a window manager framing the
// windows (CMakeLists.txt gives this program that display).  Opened from the
// computer window's File menu, the whole monitor is on the screen, every
// part of it shown in full, the last memory row F0 with the vectors at
// $FD-$FF included; maximised as well.
#include <cstring>
#include <functional>
#include <vector>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "computer/computerids.h"
#include "computer/tavromonitor.h"
#include "computer/tavroprocessor.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/iolinks.h"
#include "sim/disasm.h"
#include "sim/tavro.h"
#include "tests/support/patience.h"
#include "tests/support/uitest.h"
#include "tests/support/wxtest.h"
#include "tests/toolhost/faketoolhost.h"

static const bool setupInstalled = (zxTestSetup = InitIosimButtons, true);

namespace {

// The longest instruction text the disassembler writes; the font has a
// fixed pitch.
wxString LongestInstruction() {
    wxString longest;
    for (int op = 0; op < 256; ++op) {
        tavro.mainmem.cont[0] = uint8_t(op);
        tavro.mainmem.cont[1] = 0xFF;
        char text[512];
        TavroDecode(0, text, sizeof text, 1);
        if (std::strlen(text) > longest.length()) longest = text;
    }
    tavro.mainmem.cont[0] = tavro.mainmem.cont[1] = 0;
    return longest;
}

// What the monitor shows wrong, as text for the failure message; empty when
// all is well.
wxString Faults(tavroMonitor* monitor) {
    wxString faults;
    auto fault = [&](const wxString& what) { faults += what + "\n"; };
    const wxRect screen = wxDisplay(monitor).GetClientArea();
    const wxRect outer = monitor->GetScreenRect();
    const wxRect client(monitor->ClientToScreen(wxPoint(0, 0)), monitor->GetClientSize());
    // A maximised window's border may lie past the screen's edge.
    if (!screen.Contains(monitor->IsMaximized() ? client : outer))
        fault(wxString::Format("window %d,%d %dx%d (client %d,%d %dx%d) is not inside the screen's %dx%d", outer.x,
                               outer.y, outer.width, outer.height, client.x, client.y, client.width, client.height,
                               screen.width, screen.height));
    // Every part of the window lies inside what its parent shows.  (Positions
    // within the parent: the toolkit puts a static box's screen position at
    // the top of its label.)
    std::function<void(wxWindow*)> inside = [&](wxWindow* parent) {
        const wxRect shown(parent->GetClientSize());
        for (wxWindow* child : parent->GetChildren()) {
            if (!child->IsShown()) continue;
            const wxRect r = child->GetRect();
            if (!shown.Contains(r))
                fault(wxString::Format("%s \"%s\" at %d,%d %dx%d is cut off by its parent's %dx%d",
                                       child->GetClassInfo()->GetClassName(), child->GetLabel(), r.x, r.y, r.width,
                                       r.height, shown.width, shown.height));
            inside(child);
        }
    };
    inside(monitor);
    // Each grid shows all its rows whole and its last cell on the screen, and
    // its texts fit their cells and labels.
    auto fits = [&](wxGrid* grid, const wxString& text, const wxFont& font, wxSize room) {
        wxCoord w = 0, h = 0;
        grid->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return w <= room.x - 2 && h <= room.y - 2;  // the grid draws a pixel in from each edge
    };
    const struct {
        const char* name;
        wxGrid* grid;
        wxString rowLabel;             // the widest one
        std::vector<wxString> widest;  // text of each column
    } grids[] = {{"memory", monitor->m_memoryGrid, "F0", std::vector<wxString>(16, "FF")},
                 {"register", monitor->m_registerGrid, "CC", {"FF"}},
                 {"program", monitor->m_programGrid, "FA", {"FF FF", LongestInstruction()}}};
    for (const auto& g : grids) {
        wxGrid* grid = g.grid;
        const int lastRow = grid->GetNumberRows() - 1, lastCol = grid->GetNumberCols() - 1;
        if (!grid->IsVisible(lastRow, lastCol, true)) fault(wxString::Format("%s grid: last row cut off", g.name));
        const wxRect cell = grid->CellToRect(lastRow, lastCol);
        const wxPoint bottomRight =
            grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetBottomRight()));
        if (!screen.Contains(bottomRight)) fault(wxString::Format("%s grid: last cell off the screen", g.name));
        const wxFont cellFont = grid->GetDefaultCellFont(), labelFont = grid->GetLabelFont();
        const int row = grid->GetRowSize(lastRow);
        if (!fits(grid, g.rowLabel, labelFont, wxSize(grid->GetRowLabelSize(), row)))
            fault(wxString::Format("%s grid: row label %s cut", g.name, g.rowLabel));
        for (int c = 0; c <= lastCol; ++c) {
            if (!fits(grid, g.widest[size_t(c)], cellFont, wxSize(grid->GetColSize(c), row)))
                fault(wxString::Format("%s grid: \"%s\" cut in column %d", g.name, g.widest[size_t(c)], c));
            const wxString label = grid->GetColLabelValue(c);
            if (grid->GetColLabelSize() > 0 &&
                !fits(grid, label, labelFont, wxSize(grid->GetColSize(c), grid->GetColLabelSize())))
                fault(wxString::Format("%s grid: column label %s cut", g.name, label));
        }
    }
    if (monitor->m_memoryGrid->GetRowLabelValue(15) != "F0") fault("memory grid: the last row is not F0");
    return faults;
}

class MonitorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitIosimulator();
        // Not shown: nothing here is to cover the computer window's menu bar.
        main = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(400, 300));
        host.window = main;
    }
    void TearDown() override {
        if (computer && zxtest::IsTopLevelAlive(computer)) computer->Close(true);
        CloseAllTopLevels();
        DestroyIosimulator();
    }
    // As the student does: the computer from the host, then File > Monitor.
    tavroMonitor* OpenMonitor() {
        computer = new tavroProcessor(&host, wxDefaultPosition, wxDefaultSize);
        computer->SetClientSize(870, 600);
        computer->Show();
        if (!zxtest::WaitShown(computer, kPatienceMs)) {
            ADD_FAILURE() << "the computer window did not show";
            return nullptr;
        }
        zxtest::ChooseFromFileMenu(computer, ID_COMPUTER_MONITOR);
        RunUntil([this] { return computer->m_monitor != nullptr; });
        return computer->m_monitor;
    }
    wxFrame* main = nullptr;
    FakeToolHost host;
    tavroProcessor* computer = nullptr;
};

TEST_F(MonitorScreenTest, WholeMonitorAndMemoryRowF0AreOnTheScreen) {
    ASSERT_LE(wxDisplay().GetGeometry().height, 768) << "runs on a 1024x768 screen";
    // The shell's text font and the toolkit's fixed-pitch font, whose
    // heights differ.
    const wxFont fonts[] = {wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "COURIER"),
                            wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE))};
    for (const wxFont& font : fonts) {
        SCOPED_TRACE(font.GetFaceName().ToStdString());
        host.font = font;
        tavroMonitor* monitor = OpenMonitor();
        ASSERT_NE(monitor, nullptr);
        ASSERT_TRUE(zxtest::WaitShown(monitor, kPatienceMs));
        monitor->UpdateAll();
        wxString faults;
        EXPECT_TRUE(::RunUntil([&] { return (faults = Faults(monitor)).empty(); }, kPatienceMs))
            << "opened, " << monitor->GetSize().y << " pixels high, client " << monitor->GetClientSize().y
            << ", contents " << monitor->GetSizer()->GetMinSize().y << ":\n"
            << faults;

        monitor->Maximize();
        EXPECT_TRUE(
            ::RunUntil([&] { return monitor->IsMaximized() && (faults = Faults(monitor)).empty(); }, kPatienceMs))
            << "maximised:\n"
            << faults;
        computer->Close(true);
        ASSERT_TRUE(::RunUntil([&] { return !zxtest::IsTopLevelAlive(computer); }, kPatienceMs));
        computer = nullptr;
    }
}

}  // namespace
