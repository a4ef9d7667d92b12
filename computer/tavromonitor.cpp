/*
 * Builds and runs the monitor window: a 16 x 16 memory grid, a six-row register grid, a twelve-row
 * program listing with its own scroll bar, and two buttons. Text typed into a memory or register
 * cell is read with ParseCellByte and written to tavro; then the listing and the front panel are
 * refreshed. DecodePager fills the listing from the PC, the scroll position and the armed Stop-at
 * address. A right click on a listed row offers setting or removing a breakpoint, or arming
 * Stop-at, for that row's address. During a fast run the listing and full refresh are skipped, and
 * the register grid rewrites only its first row.
 */
#include "computer/tavromonitor.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "computer/computerids.h"
#include "computer/tavroprocessor.h"
#include "hwqlib/hwqlib.h"
#include "sim/breakpoints.h"
#include "sim/memory.h"
#include "appface/appicon.h"
#include "appface/workarea.h"
#include "toolhost/toolhost.h"

wxBEGIN_EVENT_TABLE(tavroMonitor, wxFrame)
    EVT_CLOSE(tavroMonitor::OnClose)
    EVT_GRID_CELL_CHANGED(tavroMonitor::OnChangeMemoryWindow)
    EVT_GRID_CELL_RIGHT_CLICK(tavroMonitor::OnRightClickGrid)
    EVT_GRID_CELL_LEFT_DCLICK(tavroMonitor::OnRightClickGrid)
    EVT_GRID_CELL_RIGHT_DCLICK(tavroMonitor::OnRightClickGrid)
    EVT_GRID_LABEL_RIGHT_CLICK(tavroMonitor::OnRightClickGrid)
    EVT_GRID_LABEL_RIGHT_DCLICK(tavroMonitor::OnRightClickGrid)
    EVT_GRID_CELL_LEFT_CLICK(tavroMonitor::OnLeftClickGrid)
    EVT_GRID_LABEL_LEFT_CLICK(tavroMonitor::OnLeftClickGrid)
    EVT_GRID_LABEL_LEFT_DCLICK(tavroMonitor::OnLeftClickGrid)
    EVT_COMMAND_SCROLL(ID_MONITOR_SCROLL, tavroMonitor::OnDecodeScroll)
    EVT_BUTTON(ID_MONITOR_CLEAR_MEMORY, tavroMonitor::OnUpdateButton)
    EVT_BUTTON(ID_MONITOR_INTERRUPT_REQUEST, tavroMonitor::OnUpdateButton)
    EVT_MENU(ID_MONITOR_SET_BREAKPOINT, tavroMonitor::OnMenuChoice)
    EVT_MENU(ID_MONITOR_REMOVE_BREAKPOINT, tavroMonitor::OnMenuChoice)
    EVT_MENU(ID_MONITOR_STOP_AT, tavroMonitor::OnMenuChoice)
wxEND_EVENT_TABLE()

namespace {

// wxFRAME_FLOAT_ON_PARENT keeps the monitor above the computer window.
constexpr long kMonitorStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX |
                               wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN;

// Two upper-case hex digits of the low byte: 300 gives "2C".
wxString hex2(int value) { return wxString::Format("%2.2X", value & 0xFF); }

void darkLabels(wxGrid* grid) {
    grid->SetGridLineColour(*wxWHITE);
    grid->SetLabelBackgroundColour(*wxBLACK);
    grid->SetLabelTextColour(*wxWHITE);
}

struct RowPaint {
    wxColour text, background;
};

// Plain, and any value not listed, falls through to black on white.
RowPaint paintOf(RowColour c) {
    switch (c) {
        case RowColour::BreakpointPc: return {*wxYELLOW, *wxBLACK};
        case RowColour::Breakpoint: return {*wxWHITE, *wxRED};
        case RowColour::Pc: return {*wxBLACK, *wxYELLOW};
        case RowColour::StopAt: return {*wxBLACK, *wxRED};
        case RowColour::Plain: break;
    }
    return {*wxBLACK, *wxWHITE};
}

// Scroll events other than line, page and thumb map to Other.
ScrollStep stepOf(wxEventType t) {
    if (t == wxEVT_SCROLL_LINEUP) return ScrollStep::LineUp;
    if (t == wxEVT_SCROLL_LINEDOWN) return ScrollStep::LineDown;
    if (t == wxEVT_SCROLL_PAGEUP) return ScrollStep::PageUp;
    if (t == wxEVT_SCROLL_PAGEDOWN) return ScrollStep::PageDown;
    if (t == wxEVT_SCROLL_THUMBTRACK) return ScrollStep::Thumb;
    return ScrollStep::Other;
}

// GTK makes a grid row the height of the interface font plus room for its
// cell editor, about 25 pixels, where the layout expects rows as high as the
// text they hold: at that height the memory grid alone pushes the window past
// a 768-pixel screen.  Rows and column labels follow the text font instead,
// with a little room above and below the digits.
int rowHeightFor(const wxWindow* window, const wxFont& font) {
    // With text 16 pixels high, for example, a row is 20 pixels.
    constexpr int kTextMargin = 4;
    wxCoord w = 0, h = 0;
    window->GetTextExtent("$0123456789ABCDEF", &w, &h, nullptr, nullptr, &font);
    return h + kTextMargin;
}

}  // namespace

// Only the frame and its icons are set up here; Init builds the grids and scroll bar, so it must
// run before any update.
tavroMonitor::tavroMonitor(tavroProcessor* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, "TAVRO Monitor", pos, size, kMonitorStyle), m_computer(parent) {
    SetIcons(ApplicationIcons());
}

tavroMonitor::~tavroMonitor() = default;

void tavroMonitor::Init() {
    SetBackgroundColour(*wxWHITE);
    // When no host supplies a text font, a 10-point teletype font is used.
    m_textFont = m_computer && m_computer->m_host ? m_computer->m_host->TextFont()
                                                  : wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    m_pager = DecodePager{};
    m_stopAt = 0;
    InitBreak();

    auto* memoryBox = new wxStaticBoxSizer(wxVERTICAL, this, "Memory");
    m_memoryGrid = new wxGrid(memoryBox->GetStaticBox(), wxID_ANY);
    // Cell (r, c) shows address 16 * r + c.
    m_memoryGrid->CreateGrid(16, 16);
    for (int c = 0; c < 16; ++c) {
        m_memoryGrid->SetColLabelValue(c, wxString::Format("$%1.1X", c));
        m_memoryGrid->SetColSize(c, 25);
    }
    m_memoryGrid->SetLabelFont(m_textFont);
    m_memoryGrid->SetDefaultCellFont(m_textFont);
    const int rowHeight = rowHeightFor(this, m_textFont);
    // The true argument also resizes the rows that already exist.
    m_memoryGrid->SetDefaultRowSize(rowHeight, true);
    m_memoryGrid->SetRowLabelSize(25);
    m_memoryGrid->SetColLabelSize(rowHeight);
    m_memoryGrid->DisableDragGridSize();
    memoryBox->Add(m_memoryGrid, 0, wxALL, 2);

    auto* controlBox = new wxStaticBoxSizer(wxVERTICAL, this, "Control/Options");
    controlBox->Add(new wxButton(controlBox->GetStaticBox(), ID_MONITOR_CLEAR_MEMORY, "Clear memory"), 0,
                    wxEXPAND | wxALL, 2);
    controlBox->Add(new wxButton(controlBox->GetStaticBox(), ID_MONITOR_INTERRUPT_REQUEST, "Interrupt request"), 0,
                    wxEXPAND | wxALL, 2);

    auto* registerBox = new wxStaticBoxSizer(wxVERTICAL, this, "Registers");
    m_registerGrid = new wxGrid(registerBox->GetStaticBox(), ID_MONITOR_REGISTER_GRID);
    m_registerGrid->CreateGrid(6, 1);
    m_registerGrid->SetLabelFont(m_textFont);
    m_registerGrid->SetDefaultCellFont(m_textFont);
    for (int r = 0; r < 6; ++r) m_registerGrid->SetRowLabelValue(r, kRegisterRowLabels[r]);
    m_registerGrid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_registerGrid->SetColLabelSize(0);
    m_registerGrid->SetRowLabelSize(30);
    m_registerGrid->SetColSize(0, 30);
    m_registerGrid->SetDefaultRowSize(rowHeight, true);
    darkLabels(m_registerGrid);
    m_registerGrid->DisableDragGridSize();
    registerBox->Add(m_registerGrid, 0, wxALL, 2);

    auto* programBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Program");
    m_programGrid = new wxGrid(programBox->GetStaticBox(), ID_MONITOR_PROGRAM_GRID);
    m_programGrid->CreateGrid(kProgramRows, 2);
    m_programGrid->SetLabelFont(m_textFont);
    m_programGrid->SetDefaultCellFont(m_textFont);
    m_programGrid->EnableEditing(false);
    m_programGrid->SetColLabelSize(0);
    m_programGrid->SetRowLabelSize(30);
    m_programGrid->SetColSize(0, 60);
    m_programGrid->SetColSize(1, 150);
    m_programGrid->SetDefaultRowSize(rowHeight, true);
    darkLabels(m_programGrid);
    m_programGrid->DisableDragGridSize();
    // The scroll bar is made exactly as tall as the twelve rows.
    const int rowsHigh = m_programGrid->GetRowSize(0) * kProgramRows;
    m_scrollBar = new wxScrollBar(programBox->GetStaticBox(), ID_MONITOR_SCROLL, wxDefaultPosition,
                                  wxSize(20, rowsHigh), wxSB_VERTICAL);
    // A thumb of 12 over a range of 255 gives a largest position of 255 - 12 = 243, matching
    // kScrollMax.
    m_scrollBar->SetScrollbar(0, kProgramRows, 255, kProgramRows);
    programBox->Add(m_programGrid, 0, wxALL, 2);
    programBox->Add(m_scrollBar, 0, wxALL, 2);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(registerBox, 0, wxEXPAND);
    side->AddSpacer(10);
    side->Add(controlBox, 0, wxEXPAND);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(programBox, 0);
    upper->AddSpacer(10);
    upper->Add(side, 0);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(upper, 0, wxALL, 5);
    all->AddSpacer(10);
    all->Add(memoryBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // The window is first fitted to its contents, then shrunk if it overflows the work area.
    SetSizerAndFit(all);
    FitToWorkArea(WorkAreaOf(this));
}

// Only the memory grid gives way. A window 100 pixels too tall has the grid's height cut by 100,
// but never below 80 (width never below 120). SetSizeHints then refits the frame to the smaller
// grid.
void tavroMonitor::FitToWorkArea(const wxRect& area) {
    const wxSize size = GetSize();
    const int excessX = size.x - area.width, excessY = size.y - area.height;
    if (excessX > 0 || excessY > 0) {
        wxSize grid = m_memoryGrid->GetSize();
        if (excessX > 0) grid.x = std::max(120, grid.x - excessX);
        if (excessY > 0) grid.y = std::max(80, grid.y - excessY);
        m_memoryGrid->SetMinSize(grid);
        m_memoryGrid->SetSize(grid);
        GetSizer()->SetSizeHints(this);
    }
    KeepInArea(this, area);
    Layout();
}

bool tavroMonitor::FastRun() const { return m_computer->RunMode() == RUN_FAST; }

void tavroMonitor::UpdateAll() {
    // A fast run returns before any grid is touched.
    if (FastRun()) return;
    UpdateMemoryWindow();
    UpdateRegisterWindow();
    UpdateDecodeWindow(DECODE_FOLLOW_PC);
}

void tavroMonitor::UpdateMemoryWindow() {
    // Rewriting the cell being typed into would throw the typing away.
    const bool editing = m_memoryGrid->IsCellEditControlShown();
    // The cursor marks the cell being edited, if any.
    const int er = m_memoryGrid->GetGridCursorRow(), ec = m_memoryGrid->GetGridCursorCol();
    for (int r = 0; r < 16; ++r) {
        // Each row label is the row's first address: 00, 10, ... F0.
        m_memoryGrid->SetRowLabelValue(r, hex2(16 * r));
        for (int c = 0; c < 16; ++c) {
            if (editing && r == er && c == ec) continue;
            m_memoryGrid->SetCellValue(r, c, hex2(getMemory(static_cast<unsigned char>(16 * r + c), &tavro)));
        }
    }
}

void tavroMonitor::UpdateRegisterWindow() {
    // In a fast run only row 0, the PC, is rewritten.
    const int rows = FastRun() ? 1 : 6;
    // As in the memory grid: a run tick must not throw away what is being typed.
    const bool editing = m_registerGrid->IsCellEditControlShown();
    const int er = m_registerGrid->GetGridCursorRow();
    for (int r = 0; r < rows; ++r) {
        if (editing && r == er) continue;
        m_registerGrid->SetCellValue(r, 0, hex2(getRegisterContents(kRegisterRowNumbers[r])));
    }
}

void tavroMonitor::UpdateDecodeWindow(int how) {
    if (FastRun()) return;
    // The Stop-at address is passed only while armed, otherwise -1; when Fill returns false the
    // grid is left as it was.
    if (!m_pager.Fill(how, getRegisterContents(TAVRO_REG_PC), m_stopAt ? m_stopAddress : -1, m_rows)) return;
    ShowRows();
}

void tavroMonitor::ShowRows() {
    for (int r = 0; r < kProgramRows; ++r) {
        const ProgramRow& row = m_rows[size_t(r)];
        // Blank rows get an empty label, and PrepareRowMenu refuses a menu for these.
        m_programGrid->SetRowLabelValue(r, row.blank ? wxString() : hex2(row.address));
        m_programGrid->SetCellValue(r, 0, row.bytes);
        m_programGrid->SetCellValue(r, 1, row.text);
        const RowPaint p = paintOf(row.colour);
        for (int c = 0; c < 2; ++c) {
            m_programGrid->SetCellTextColour(r, c, p.text);
            m_programGrid->SetCellBackgroundColour(r, c, p.background);
        }
    }
    // The scroll bar follows the pager's position, which Fill may have moved to follow the PC.
    m_scrollBar->SetScrollbar(m_pager.scrollPos, kProgramRows, 255, kProgramRows);
    m_programGrid->ForceRefresh();
}

void tavroMonitor::OnClose(wxCloseEvent&) {
    InitBreak();
    // The computer's pointer is cleared before Destroy, so it no longer reaches this window.
    m_computer->m_monitor = nullptr;
    Destroy();
}

void tavroMonitor::OnChangeMemoryWindow(wxGridEvent& event) {
    const int r = event.GetRow(), c = event.GetCol();
    // One handler serves both editable grids, told apart by the event's object.
    if (event.GetEventObject() == m_registerGrid) {
        if (r < 0 || r >= 6) return;
        // Typed text is read as hex with the low byte kept, so "1FF" stores 0xFF; a changed PC
        // moves the listing to it.
        setRegisterContents(kRegisterRowNumbers[r], ParseCellByte(m_registerGrid->GetCellValue(r, 0).ToStdString()));
        if (kRegisterRowNumbers[r] == TAVRO_REG_PC) UpdateDecodeWindow(DECODE_FOLLOW_PC);
    } else if (event.GetEventObject() == m_memoryGrid) {
        if (r < 0 || r >= 16 || c < 0 || c >= 16) return;
        setMemory(static_cast<unsigned char>(16 * r + c), ParseCellByte(m_memoryGrid->GetCellValue(r, c).ToStdString()),
                  &tavro);
        // A memory write can change the listed instructions, so the listing is rebuilt around the
        // PC.
        UpdateDecodeWindow(DECODE_FOLLOW_PC);
    } else {
        return;
    }
    // The panel's repaint refreshes this window again.
    m_computer->RefreshPanel();
}

void tavroMonitor::OnLeftClickGrid(wxGridEvent& event) {
    const bool cell = event.GetEventType() == wxEVT_GRID_CELL_LEFT_CLICK;
    const wxObject* grid = event.GetEventObject();
    // Only a plain cell click in an editable grid reaches the grid's own handling; label clicks
    // and program-grid clicks are consumed, so no cursor moves there.
    if (cell && (grid == m_memoryGrid || grid == m_registerGrid)) event.Skip();
}

bool tavroMonitor::PrepareRowMenu(int row, wxMenu& menu) {
    // The address is taken from the row label, so out-of-range and blank rows get no menu.
    if (row < 0 || row >= kProgramRows) return false;
    const wxString label = m_programGrid->GetRowLabelValue(row);
    int32_t address = 0;
    if (label.IsEmpty() || base_to_number(label.utf8_str().data(), &address, 16) != 0) return false;
    // Kept for OnMenuChoice, which acts on this address whichever entry is chosen.
    m_stopAddress = address;
    // A row with a breakpoint offers only removal; any other row offers Stop-at and Set
    // breakpoint.
    if (GetUserBreak(uint64_t(address)) != nullptr) {
        menu.Append(ID_MONITOR_REMOVE_BREAKPOINT, _("Remove breakpoint"));
    } else {
        menu.Append(ID_MONITOR_STOP_AT, _("Stop at..."));
        menu.Append(ID_MONITOR_SET_BREAKPOINT, _("Set breakpoint"));
    }
    return true;
}

void tavroMonitor::OnRightClickGrid(wxGridEvent& event) {
    if (event.GetEventObject() != m_programGrid) {
        event.Skip();
        return;
    }
    wxMenu menu;
    if (!PrepareRowMenu(event.GetRow(), menu)) return;
    // The chosen entry arrives as a menu event handled by OnMenuChoice.
    PopupMenu(&menu, ScreenToClient(wxGetMousePosition()));
}

void tavroMonitor::OnMenuChoice(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_MONITOR_SET_BREAKPOINT: InsertUserBreak(uint64_t(m_stopAddress)); break;
        case ID_MONITOR_REMOVE_BREAKPOINT: RemoveUserBreak(uint64_t(m_stopAddress)); break;
        // Arming stores no address of its own: Stop-at uses m_stopAddress from the right click
        // that opened this menu.
        case ID_MONITOR_STOP_AT: m_stopAt = 1; break;
        default: break;
    }
    // The page is kept, so the row just changed stays in view with its new colour.
    UpdateDecodeWindow(DECODE_SAME_PAGE);
}

void tavroMonitor::OnDecodeScroll(wxScrollEvent& event) {
    const wxEventType t = event.GetEventType();
    // Top, bottom and the final changed event are ignored, so only line, page and thumb events
    // move the page.
    if (t == wxEVT_SCROLL_TOP || t == wxEVT_SCROLL_BOTTOM || t == wxEVT_SCROLL_CHANGED) return;
    // ScrollAfter keeps the new position within 0..243.
    m_pager.scrollPos = ScrollAfter(m_pager.scrollPos, stepOf(t), event.GetPosition());
    UpdateDecodeWindow(DECODE_FROM_SCROLL);
}

void tavroMonitor::OnUpdateButton(wxCommandEvent& event) {
    if (event.GetId() == ID_MONITOR_CLEAR_MEMORY) {
        // The panel is refreshed whatever the run mode; the monitor's grids are refreshed only
        // outside a fast run.
        clearMemory(&tavro);
        m_computer->RefreshPanel();
        if (!FastRun()) {
            UpdateMemoryWindow();
            UpdateRegisterWindow();
            UpdateDecodeWindow(DECODE_FOLLOW_PC);
        }
    } else if (event.GetId() == ID_MONITOR_INTERRUPT_REQUEST) {
        // This only raises the request in the core; the front panel's request lamp follows on a
        // later poll.
        setTavroIrq();
    }
}
