// TavroDatapathInstructionCanvas: the instruction builder's client area, the
// builder picture (which carries every label) with the controls placed on
// it.  The controls have no text of their own; the frame handles their
// events.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class NumberTextEditCtrl;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

constexpr int kSignalBoxes = 43;

class TavroDatapathInstructionCanvas : public wxPanel {
public:
    static constexpr int kWidth = 970, kHeight = 300;

    explicit TavroDatapathInstructionCanvas(wxWindow* parent);

    // Row of `signals` that box i shows (window order: LDB and OEB have no box).
    static int SignalOfBox(int box);
    static int BoxLeft(int box);

    NumberTextEditCtrl* m_opcode;
    wxRadioButton* m_edit;
    wxRadioButton* m_test;
    wxCheckBox* m_viewExecute;
    wxRadioButton* m_states[16];
    wxCheckBox* m_signals[kSignalBoxes];
    wxTextCtrl* m_expression;
    wxTextCtrl* m_comments;
    wxListBox* m_apply;
    wxListBox* m_remove;
    wxRadioButton* m_conditions[16];

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_picture;

    wxDECLARE_EVENT_TABLE();
};
