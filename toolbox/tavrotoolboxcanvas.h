// The drawing canvas of a switch-net toolbox page: owns the net, draws it
// and passes the mouse editing on to the net's commands (commands.h).
// Every input of a component is a small text box beside its symbol, a child
// of the canvas, in which the user names the input's source.
//
// Boxes are shown, hidden, enabled and converted when the model or the mode
// changes (SyncBoxes), never in a paint; the paint handler only draws.
#pragma once

#include <string>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include "toolbox/core/switchnet.h"

class TavroToolbox;
class wxMenu;

class TavroToolboxCanvas : public wxScrolledWindow, public switchnet::NetView {
public:
    explicit TavroToolboxCanvas(TavroToolbox* toolbox);
    ~TavroToolboxCanvas() override;

    switchnet::SwitchNet& Net() { return m_net; }
    const switchnet::SwitchNet& Net() const { return m_net; }

    // Draws every used component in slot order.
    void Render(wxDC& dc);
    void DisplayComp(wxDC& dc, int index, int placement);
    // Repaints now, through a paint event.
    void paintNow();

    // The bits of HandleCompEdit.  Without kShowBoxes the boxes are hidden
    // (kHideBoxes is that, spelt out).
    enum BoxEdit : int {
        kHideBoxes = 0,
        kShowBoxes = 1,     // shown, converted, enabled in design mode only
        kPlaceBoxes = 2,    // moved beside the symbol
        kCreateBoxes = 4,   // created, then the other bits apply
        kDestroyBoxes = 8,  // destroyed, and nothing else
    };
    // Manages the boxes of component i by the BoxEdit bits in `flags`.
    void HandleCompEdit(int i, int flags);
    // Shows the boxes of placed components and hides the others.
    void SyncBoxes();
    wxTextCtrl* Box(int i, int b) const;

    // The Move/Delete pop-up of a component (the caller owns the menu).
    wxMenu* BuildComponentMenu() const;

    // Mouse handlers, public so that tests can drive them with synthetic
    // events at canvas window positions.
    void mouseLeftDown(wxMouseEvent& e);
    void mouseMoved(wxMouseEvent& e);
    void mouseRightClick(wxMouseEvent& e);
    void keyChar(wxCommandEvent& e);

    // NetView.
    void CreateBoxes(int i, int count, bool nameBox) override;
    void DestroyBoxes(int i) override;
    std::string BoxText(int i, int box) const override;
    void SetBoxText(int i, int box, const std::string& text) override;
    void FocusBox(int i, int box) override;
    void ParseError(const std::string& message) override;
    void RedrawNow() override { paintNow(); }

    TavroToolbox* m_toolbox;

private:
    wxTextCtrl* EditNew(bool nameBox);
    void OnPaint(wxPaintEvent& e);
    void onScroll(wxScrollWinEvent& e);
    void OnBoxText(int i, int b);
    void mouseNothing(wxMouseEvent&) {}
    void keyNothing(wxKeyEvent& e) { e.Skip(); }
    // What a repaint of component i at `at` (its X, Y while it follows the
    // pointer) must cover.
    wxRect ComponentArea(int i, switchnet::Point at) const;

    switchnet::SwitchNet m_net;
    std::vector<wxTextCtrl*> m_boxes[switchnet::kSlots];
    // The bytes each box was last given (SetBoxText), beside m_boxes.
    std::vector<std::string> m_given[switchnet::kSlots];
    bool m_dying = false;

    wxDECLARE_EVENT_TABLE();
};
