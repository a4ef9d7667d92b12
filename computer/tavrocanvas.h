// IosimTavroCanvas: the front panel of the simulated computer, filling the
// computer window.  The background picture carries every label; the ten
// levers sit at the positions of core/panellayout.h.
//
// Painting only draws.  A lever press repaints the panel; the paint then
// queues CheckControls, which moves the positions and latches of the
// controls into the computer model's panel record, has the model act on them
// and repaints what changed.  Tests call CheckControls and Render directly.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "computer/core/tavrocomputer.h"

class wxOnOnButton;
class wxToggleOnButton;
class wxToggleOnOffOnButton;
class tavroProcessor;

class IosimTavroCanvas : public wxPanel {
public:
    IosimTavroCanvas(tavroProcessor* computer, TavroComputer& model);
    ~IosimTavroCanvas() override;

    // Carries out what the controls latched (also the lever positions).
    void CheckControls();
    // Draws the whole panel as it is now.
    void Render(wxDC& dc);
    // Throws the run lever to stop and redraws it.
    void SetRunLeverStopped();

    // The eight lamps of a port bar, bit 7 on the left.
    static void DrawBar8Ramp(wxDC& dc, int x, int y, unsigned char value);

    // The controls, in creation order.
    wxOnOnButton* m_addressSource;
    wxToggleOnOffOnButton* m_addressHigh;
    wxToggleOnOffOnButton* m_addressLow;
    wxOnOnButton* m_displayModify;
    wxToggleOnButton* m_deposit;
    wxToggleOnOffOnButton* m_dataHigh;
    wxToggleOnOffOnButton* m_dataLow;
    wxToggleOnButton* m_reset;
    wxOnOnButton* m_runStop;
    wxToggleOnButton* m_step;

private:
    // Copies the positions into the model's panel and moves the latches there
    // (the controls' latches are cleared).
    void TakeControls();
    // A lever stands elsewhere than the model last took it.
    bool LeversMoved() const;
    void OnPaint(wxPaintEvent& event);

    tavroProcessor* m_computer;
    TavroComputer& m_model;
    wxBitmap m_background;
    bool m_checkQueued = false;

    wxDECLARE_EVENT_TABLE();
};
