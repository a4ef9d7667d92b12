/*
 * Shows the board's 256 bytes of memory as a 16 by 16 hex grid, in a frame that floats on its
 * parent and reaches the board only through doTavroCommand on the host. Init builds the controls
 * once, and only while the host's board link is connected, so reading and cell edits first check
 * that the grid exists. A read sends "d" and decodes the reply into the grid. The Zerofill button
 * sends "e" and reads again when that returns 1. An edited cell is parsed and written to its
 * address, then shown as written or, on failure, replaced by a fresh read.
 */
#include "terminal/kx2monitor.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "appface/appicon.h"

#include "terminal/core/boardchannel.h"
#include "terminal/boardcommand.h"
#include "terminal/core/boardlink.h"
#include "toolhost/toolhost.h"

// Both buttons share one handler, which tells them apart by id. A cell edit in any grid of the
// frame reaches OnChangeMemoryWindow, which ignores events that do not come from m_grid.
wxBEGIN_EVENT_TABLE(kx2Monitor, wxFrame)
    EVT_GRID_CELL_CHANGED(kx2Monitor::OnChangeMemoryWindow)
    EVT_BUTTON(ID_KX2_UPDATE, kx2Monitor::OnUpdateButton)
    EVT_BUTTON(ID_KX2_ZEROFILL, kx2Monitor::OnUpdateButton)
    EVT_CLOSE(kx2Monitor::OnClose)
wxEND_EVENT_TABLE()

kx2Monitor::kx2Monitor(ToolHost* host, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, id, "KX2 Memory monitor", pos, size, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      m_host(host) {
    SetIcons(ApplicationIcons());
}

int kx2Monitor::Init() {
    // With no host or no board link this returns 0 silently; only a link that exists but is not
    // connected tells the user.
    BoardLink* board = m_host ? m_host->BoardConnection() : nullptr;
    if (!board) return 0;
    if (!board->IsConnected()) {
        // Asked for from the main window, and this one may not be shown yet.
        wxMessageBox("Connect KX2 to Console and try again.", "Message", wxOK | wxCENTRE, m_host->HostWindow());
        return 0;
    }
    // Builds only once, so a second Init on a connected board keeps the existing controls.
    if (!m_grid) buildControls();
    return 1;
}

void kx2Monitor::buildControls() {
    SetBackgroundColour(*wxWHITE);
    m_gridFont = m_host->TextFont();

    auto* memoryBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Memory"));
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    m_grid->CreateGrid(16, 16, wxGrid::wxGridSelectCells);
    m_grid->SetRowLabelSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetLabelFont(m_gridFont);
    m_grid->SetDefaultCellFont(m_gridFont);
    for (int c = 0; c < 16; ++c) {
        m_grid->SetColSize(c, 25);
        m_grid->SetColLabelValue(c, wxString::Format("$%1.1X", c));
    }
    memoryBox->Add(m_grid, 1);

    auto* controlBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Control/Options"));
    m_updateButton = new wxButton(this, ID_KX2_UPDATE, _("Update"));
    m_zerofillButton = new wxButton(this, ID_KX2_ZEROFILL, _("Zerofill"));
    controlBox->Add(m_updateButton, 1, wxTOP, 5);
    controlBox->Add(m_zerofillButton, 1, wxTOP, 5);

    auto* layout = new wxFlexGridSizer(2, 1, 10, 10);
    layout->Add(controlBox, 1);
    layout->Add(memoryBox, 1);
    SetSizerAndFit(layout);
    Layout();
}

void kx2Monitor::UpdateMemoryWindow() {
    if (!m_grid) return;
    char reply[kMemoryDumpLength];
    unsigned char memory[256];
    // When the command fails or the reply does not decode, every cell shows "XX" instead of
    // keeping old values.
    const bool read =
        doTavroCommand(m_host, "d", reply, sizeof reply) == 1 && decodeMemoryDump(reply, sizeof reply, memory);
    for (int r = 0; r < 16; ++r) {
        // Each row label is the row's base address, e.g. row 3 shows 30.
        m_grid->SetRowLabelValue(r, wxString::Format("%2.2X", r * 16));
        for (int c = 0; c < 16; ++c)
            m_grid->SetCellValue(r, c, read ? wxString::Format("%2.2X", memory[r * 16 + c]) : wxString("XX"));
    }
    m_grid->ForceRefresh();
}

void kx2Monitor::OnChangeMemoryWindow(wxGridEvent& event) {
    if (!m_grid || event.GetEventObject() != m_grid) return;
    const int row = event.GetRow(), col = event.GetCol();
    const unsigned char value = cellTextToByte(m_grid->GetCellValue(row, col).ToStdString());
    // The address is row * 16 + col, e.g. row 2, column 5 gives 37 (0x25).
    const std::string command = memoryWriteCommand(row * 16 + col, value);
    // The cell shows what the board now holds, as every other cell does: the
    // byte written, or what a read finds when the write did not get there.
    if (doTavroCommand(m_host, command.c_str(), nullptr, 0))
        m_grid->SetCellValue(row, col, wxString::Format("%2.2X", value));
    else
        UpdateMemoryWindow();
}

void kx2Monitor::OnUpdateButton(wxCommandEvent& event) {
    if (event.GetId() == ID_KX2_UPDATE) {
        UpdateMemoryWindow();
    } else if (doTavroCommand(m_host, "e", nullptr, 0) == 1) {
        UpdateMemoryWindow();
    }
}

void kx2Monitor::OnClose(wxCloseEvent&) {
    if (m_host) m_host->ToolClosed(ToolWindow::BoardMonitor);
    Destroy();
}
