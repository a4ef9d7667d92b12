// IosimTavroDatapathCanvas: the picture of the TAVRO datapath with the bars
// and lamps of `tavrodp` and the ten keys and levers below it.
//
// Painting only draws.  A control press repaints the canvas; the paint then
// moves the positions and latches of the controls into the panel record
// (sim/frontpanel.h) and, when a press waits there, queues CheckControls,
// which has the record act on `tavrodp` (reset, next fetch, clock, the
// nibble levers, deposit) and repaints.  Tests call CheckControls and
// Render directly.
#pragma once

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "sim/frontpanel.h"

class wxOnOnButton;
class wxToggleOnButton;
class wxToggleOnOffOnButton;
class IosimTavroDatapath;

class IosimTavroDatapathCanvas : public wxPanel {
public:
    static constexpr int kWidth = 870, kHeight = 600;

    explicit IosimTavroDatapathCanvas(IosimTavroDatapath* window);
    ~IosimTavroDatapathCanvas() override;

    // Carries out what the controls latched, in the panel's order.
    void CheckControls();
    // Draws the whole picture as the record is now.
    void Render(wxDC& dc);

    // The controls, in creation order.
    wxToggleOnButton* m_reset;
    wxToggleOnButton* m_nextFetch;
    wxToggleOnButton* m_clock;
    wxToggleOnButton* m_deposit;
    wxOnOnButton* m_displayModify;  // on: display
    wxToggleOnOffOnButton* m_dataHigh;
    wxToggleOnOffOnButton* m_dataLow;
    wxToggleOnOffOnButton* m_addressHigh;
    wxToggleOnOffOnButton* m_addressLow;
    wxOnOnButton* m_addressSource;  // on: auto (the record's memory address)

    // The keys' and levers' record: the address and data set with the levers.
    FrontPanel m_panel;

private:
    // Copies the lever positions into the record.
    void ReadPositions();
    // ReadPositions, and moves the latches into the record (the controls'
    // latches are cleared).
    void TakeControls();
    void OnPaint(wxPaintEvent& event);

    IosimTavroDatapath* m_window;
    wxBitmap m_background;
    bool m_checkQueued = false;

    wxDECLARE_EVENT_TABLE();
};
