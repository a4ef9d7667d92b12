/*
 * Implements the datapath canvas: per-row source fields and lever switches, the clear, reset and
 * clock latch levers, and on memory pages a cell field with an address bar, all placed from the
 * page table. Every input change goes through Evaluate, which passes the latched levers and rows
 * to the model's paint, clears the latches and stores the view that Render draws. The paint
 * deferral compares inputs() with those of the last evaluation and evaluates again when they
 * differ. The right-click menu saves the rows to a control file or loads them back.
 */
#include "exercises/pages/dpcanvas.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>

#include "appface/embeddedpicture.h"
#include "appface/nativepath.h"
#include "appface/savechooser.h"
#include "exercises/core/hexparse.h"
#include "exercises/pages/controldialogs.h"
#include "hwqlib/file/savefile.h"
#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"
#include "toolhost/toolhost.h"

DatapathCanvas::DatapathCanvas(wxWindow* page, ControlKind kind, const unsigned char* png, std::size_t pngSize)
    : wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      config(dpPage(kind)),
      host(dynamic_cast<ToolHost*>(page->GetParent())),
      font(exerciseFont(page->GetParent())) {
    setUpExerciseCanvas(this, config.width, config.height);
    picture = EmbeddedPicture(png, pngSize);
    SetFont(font);
    if (config.memory) {
        cellField = new NumberTextEditCtrl(this, wxID_ANY, wxEmptyString, wxPoint(config.cellX, config.cellY),
                                           wxSize(config.cellW, config.cellH), wxTE_RIGHT | wxBORDER_NONE);
        cellField->SetFont(font);
        cellField->SetForegroundColour(*wxBLACK);
        cellField->SetHexValue(0, 8);
        addressBar = new wxScrollBar(this, wxID_ANY, wxPoint(config.barX, config.barY), wxSize(20, 100), wxSB_VERTICAL);
        // Range 271 with a thumb of 16 lets positions run from 0 to 255, one per memory address.
        addressBar->SetScrollbar(0, 16, 271, 1);
        // GTK draws no slider for a range set before the bar was realized:
        // set it again, where it stands, once it is.
        addressBar->Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& e) {
            addressBar->SetScrollbar(addressBar->GetThumbPosition(), 16, 271, 1);
            e.Skip();
        });
    }
    // Rows are created top to bottom, so sourceFields and levers are indexed by row.
    for (int r = 0; r < kControlRows; ++r) newSwitchArray(r, config.rowY(r));
    clearLever = new wxToggleOnButton(this, wxPoint(config.clear.x, config.clear.y));
    resetLever = new wxToggleOnButton(this, wxPoint(config.reset.x, config.reset.y));
    clockLever = new wxToggleOnButton(this, wxPoint(config.clock.x, config.clock.y));

    Bind(wxEVT_PAINT, &DatapathCanvas::OnPaint, this);
    Bind(wxEVT_TEXT, &DatapathCanvas::OnTextChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &DatapathCanvas::mouseRightClick, this);
    // The pop-up's commands by their numbers: any other goes on to the main
    // window, which the page sits in.
    for (const ControlMenuItem& item : kControlMenu) Bind(wxEVT_MENU, &DatapathCanvas::rcMenu, this, item.id);
    if (addressBar)
        for (auto type :
             {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
              wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
            addressBar->Bind(type, &DatapathCanvas::OnMemScroll, this);
    // Evaluating once here gives the first paint a view to draw.
    Evaluate();
}

void DatapathCanvas::newSwitchArray(int row, int y) {
    // Created empty, then set: no text event while the canvas is half built.
    auto* field = new NumberTextEditCtrl(this, wxID_ANY, wxEmptyString, wxPoint(config.sourceX, y - 10),
                                         wxSize(config.sourceW, config.sourceH), wxTE_RIGHT | wxBORDER_NONE);
    field->SetFont(font);
    field->SetForegroundColour(*wxBLACK);
    field->SetHexValue(0, 8);
    sourceFields[row] = field;
    // One lever per column x, so each row's levers follow the page's column order.
    for (int x : config.columnX) levers[row].push_back(new wxOnOnButton(this, wxPoint(x, y)));
}

ControlRows DatapathCanvas::rows() const {
    ControlRows r;
    for (int i = 0; i < kControlRows; ++i) {
        r.source[i] = sourceFields[i]->GetValue().ToStdString();
        for (size_t c = 0; c < levers[i].size(); ++c) r.lever[i][c] = levers[i][c]->on ? 1 : 0;
    }
    return r;
}

void DatapathCanvas::setRows(const ControlRows& r) {
    for (int i = 0; i < kControlRows; ++i) {
        // ChangeValue raises no text event, so a load does not evaluate once per field; rcMenu
        // evaluates once afterwards.
        sourceFields[i]->ChangeValue(r.source[i]);
        for (size_t c = 0; c < levers[i].size(); ++c) {
            levers[i][c]->on = r.lever[i][c] != 0;
            levers[i][c]->Refresh(false);
        }
    }
}

std::vector<int> DatapathCanvas::inputs() const {
    // The latch clicks, the current row and every lever state; the deferral compares these. Source
    // texts are left out because their changes evaluate directly.
    std::vector<int> v{clearLever->clicked, resetLever->clicked, clockLever->clicked, model.row};
    for (const auto& row : levers)
        for (const wxOnOnButton* l : row) v.push_back(l->on);
    return v;
}

void DatapathCanvas::Evaluate() {
    DpLatches latches;
    latches.reset = resetLever->clicked;
    latches.clock = clockLever->clicked;
    latches.clear = clearLever->clicked;
    // Latches are cleared before paint runs, so each click acts on one evaluation only.
    resetLever->clicked = clockLever->clicked = clearLever->clicked = false;
    m_view = model.paint(config, rows(), latches);
    // Identical text is left alone, so the caret stays where typing put it.
    if (cellField && cellField->GetValue() != hexText(m_view.cell)) cellField->SetHexValue(m_view.cell, 8);
    m_deferral.evaluated(inputs());
    Refresh(false);
}

void DatapathCanvas::Render(wxDC& dc) {
    drawExerciseBackground(dc, picture);
    dc.SetFont(font);
    drawMarks(dc, m_view.lamps);
    drawValues(dc, m_view.values);
}

void DatapathCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PrepareDC(dc);
    Render(dc);
    m_deferral.painted(this, inputs(), [this] { Evaluate(); });
}

void DatapathCanvas::OnTextChanged(wxCommandEvent&) {
    // Every change on the canvas stores the cell field again (a Source
    // field's change too, which leaves the cell as it was).
    if (cellField) {
        // Text that is not hex stays as typed. Otherwise the field is rewritten in the model's hex
        // form and the caret moves to the end.
        if (const auto text = model.cellText(cellField->GetValue().ToStdString())) {
            cellField->ChangeValue(*text);
            cellField->SetInsertionPointEnd();
        }
    }
    Evaluate();
}

void DatapathCanvas::OnMemScroll(wxScrollEvent& event) {
    const wxEventType t = event.GetEventType();
    // Changed, Top and Bottom all make model.scroll return false, so those events change nothing.
    ViewerScroll kind = ViewerScroll::Changed;
    if (t == wxEVT_SCROLL_LINEUP)
        kind = ViewerScroll::LineUp;
    else if (t == wxEVT_SCROLL_LINEDOWN)
        kind = ViewerScroll::LineDown;
    else if (t == wxEVT_SCROLL_PAGEUP)
        kind = ViewerScroll::PageUp;
    else if (t == wxEVT_SCROLL_PAGEDOWN)
        kind = ViewerScroll::PageDown;
    else if (t == wxEVT_SCROLL_THUMBTRACK)
        kind = ViewerScroll::ThumbTrack;
    else if (t == wxEVT_SCROLL_THUMBRELEASE)
        kind = ViewerScroll::ThumbRelease;
    else if (t == wxEVT_SCROLL_TOP)
        kind = ViewerScroll::Top;
    else if (t == wxEVT_SCROLL_BOTTOM)
        kind = ViewerScroll::Bottom;
    if (!model.scroll(kind, event.GetPosition())) return;
    // Only reached on memory pages, where both the bar and cellField exist.
    cellField->SetHexValue(model.dp.mainmem.cont[model.dp.mainmem.add], 8);
    Evaluate();
}

const ControlMenuItem kControlMenu[2] = {
    {ID_EXERCISE_LOAD_CONTROL, "Load control"},
    {ID_EXERCISE_SAVE_CONTROL, "Save control"},
};

wxMenu* newControlMenu() {
    auto* menu = new wxMenu;
    for (const ControlMenuItem& item : kControlMenu) menu->Append(item.id, wxGetTranslation(item.label));
    return menu;
}

void DatapathCanvas::mouseRightClick(wxMouseEvent& event) {
    // The unique_ptr deletes the menu once PopupMenu returns.
    std::unique_ptr<wxMenu> menu(newControlMenu());
    PopupMenu(menu.get(), event.GetPosition());
}

void DatapathCanvas::rcMenu(wxCommandEvent& event) {
    if (event.GetId() == ID_EXERCISE_SAVE_CONTROL) {
        SaveControl();
    } else if (event.GetId() == ID_EXERCISE_LOAD_CONTROL) {
        LoadControl();
        Evaluate();
    }
}

void DatapathCanvas::SaveControl() {
    const wxString chosen =
        ExerciseDialogs::chooseFile(this, true, "Save control to file", controlWildcard(config.kind));
    const SaveTarget target = SaveTargetOf(chosen, controlExtension(config.kind), [this](const wxString& name) {
        return ExerciseDialogs::askYesNo(this,
                                         wxString::Format("%s already exists.\nDo you want to replace it?", name));
    });
    // An empty target ends the save with nothing written.
    if (target.empty()) return;
    // The page holds no file of its own: every save goes to a name chosen
    // for it.
    int error = 0;
    if (!ReplaceFileContents(target.bytes, writeControlFile(config.kind, rows()), &error, kNewFileMode,
                             SaveTo::NewName)) {
        wxString message = wxString::Format("Cannot save %s", target.name);
        // The error code adds the other-user note; any other failure reports only the name.
        if (error == kOtherUsersName) message += _("\nIt belongs to another user.");
        ExerciseDialogs::tell(this, message);
    }
    // The file tree lists what was written.
    if (host) host->RefreshFileList();
}

void DatapathCanvas::LoadControl() {
    const wxString chosen =
        ExerciseDialogs::chooseFile(this, false, "Load control from file", controlWildcard(config.kind));
    if (chosen.empty()) return;
    // The load fills a copy of the current rows, so a failed load leaves the canvas untouched.
    ControlRows r = rows();
    // Silently, like every bad row.
    if (!loadControlFile(NativePathBytes(AbsoluteFileName(chosen)), config.columns(), r)) return;
    setRows(r);
}
