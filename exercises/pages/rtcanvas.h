// The register-transfer page's canvas: nine levers, Reset and Clock push
// levers and the Source field over the picture, driving an RtModel.
#pragma once

#include <array>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include "exercises/core/rtmodel.h"
#include "exercises/pages/exercisedraw.h"

class NumberTextEditCtrl;
class wxOnOnButton;
class wxToggleOnButton;

class RegisterTransferCanvas : public wxScrolledWindow {
public:
    explicit RegisterTransferCanvas(wxWindow* page, const unsigned char* png, std::size_t pngSize);

    // OE S, OE A, OE B, OE T, OE R, LD A, LD B, LD T, LD R.
    std::array<wxOnOnButton*, 9> levers{};
    wxBitmap picture;
    wxFont font;
    wxToggleOnButton* resetLever = nullptr;
    wxToggleOnButton* clockLever = nullptr;
    NumberTextEditCtrl* sourceField = nullptr;
    RtModel model;

    void Evaluate();
    void Render(wxDC& dc);

private:
    std::vector<int> inputs() const;
    std::array<int, 9> leverStates() const;
    void OnPaint(wxPaintEvent& event);
    void OnSourceDataChanged(wxCommandEvent& event);

    RtView m_view;
    EvaluateAfterPaint m_deferral;
};
