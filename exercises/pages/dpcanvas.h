// The canvas of a datapath exercise page: eleven rows of Source fields and
// levers, the Clear, Reset and Clock push levers, on the memory pages the
// memory viewer (cell field and address bar), and the pop-up menu that saves
// and loads the rows as a control file.
//
// A control asks for a repaint; the repaint draws the last evaluation and
// then asks for the next one, which consumes the push-lever latches, applies
// the current row to the page's own DATAPATH record and calls the core.
#pragma once

#include <array>
#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include "exercises/core/dpexercise.h"
#include "exercises/pages/exercisedraw.h"

class NumberTextEditCtrl;
class ToolHost;
class wxOnOnButton;
class wxScrollBar;
class wxToggleOnButton;

// Menu identifiers of the pop-up menu.
enum { ID_EXERCISE_SAVE_CONTROL = 23293, ID_EXERCISE_LOAD_CONTROL = 23294 };

// The items of the canvas's pop-up menu, in order: "Load control", then
// "Save control" (labels untranslated).
struct ControlMenuItem {
    int id;
    const char* label;
};
extern const ControlMenuItem kControlMenu[2];

// The canvas's pop-up menu, built from kControlMenu.
class wxMenu;
wxMenu* newControlMenu();

class DatapathCanvas : public wxScrolledWindow {
public:
    DatapathCanvas(wxWindow* page, ControlKind kind, const unsigned char* png, std::size_t pngSize);

    const DpPage& config;
    // The shell, when the page was made with the main window as its parent;
    // the page is moved into the editor area afterwards.
    ToolHost* host;
    DpModel model;
    std::array<std::vector<wxOnOnButton*>, kControlRows> levers;
    std::array<NumberTextEditCtrl*, kControlRows> sourceFields{};
    wxToggleOnButton* clearLever = nullptr;
    wxToggleOnButton* resetLever = nullptr;
    wxToggleOnButton* clockLever = nullptr;
    NumberTextEditCtrl* cellField = nullptr;  // memory pages
    wxScrollBar* addressBar = nullptr;        // memory pages
    wxFont font;
    wxBitmap picture;

    // The rows as the controls hold them, and back.
    ControlRows rows() const;
    void setRows(const ControlRows& rows);

    // The page's step: latches, current row, core; then a repaint.
    void Evaluate();
    // Picture, row lamps, control and flag lamps, values.
    void Render(wxDC& dc);
    const DpView& view() const { return m_view; }

    void SaveControl();
    void LoadControl();

private:
    void newSwitchArray(int row, int y);
    std::vector<int> inputs() const;
    void OnPaint(wxPaintEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnMemScroll(wxScrollEvent& event);
    void mouseRightClick(wxMouseEvent& event);
    void rcMenu(wxCommandEvent& event);

    DpView m_view;
    EvaluateAfterPaint m_deferral;
};
