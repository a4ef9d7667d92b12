#include "microarch/buildercanvas.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "appface/embeddedpicture.h"
#include "microarch/microarchids.h"
#include "embedded/microarch_png.h"
#include "iosim/gui/numbertextedit.h"
#include "sim/datapath.h"

wxBEGIN_EVENT_TABLE(TavroDatapathInstructionCanvas, wxPanel)
    EVT_PAINT(TavroDatapathInstructionCanvas::OnPaint)
wxEND_EVENT_TABLE()

namespace {

// The boxes from left to right: the bit order with MR and MW moved between
// F0 and G14, and no box for LDB and OEB.
const struct {
    int signal;
    int left;
} kBoxes[kSignalBoxes] = {
    {SIG_LDA, 20},    {SIG_LDT, 40},    {SIG_LDX, 60},    {SIG_LDY, 80},  {SIG_LDPC, 100}, {SIG_LDSP, 120},
    {SIG_LDTA, 140},  {SIG_LDR, 160},   {SIG_LDCC, 180},  {SIG_LDI, 200}, {SIG_OEA, 230},  {SIG_OEX, 250},
    {SIG_OEY, 270},   {SIG_OEPC, 290},  {SIG_OESP, 310},  {SIG_OER, 330}, {SIG_OECC, 350}, {SIG_CLRT, 380},
    {SIG_INCPC, 410}, {SIG_INCSP, 430}, {SIG_DECSP, 460}, {SIG_F3, 490},  {SIG_F2, 510},   {SIG_F1, 530},
    {SIG_F0, 550},    {SIG_MR, 580},    {SIG_MW, 600},    {SIG_G14, 630}, {SIG_G13, 650},  {SIG_G12, 670},
    {SIG_G11, 690},   {SIG_G10, 710},   {SIG_G9, 730},    {SIG_G8, 750},  {SIG_G7, 770},   {SIG_G6, 790},
    {SIG_G5, 810},    {SIG_G4, 830},    {SIG_G3, 850},    {SIG_G2, 870},  {SIG_G1, 890},   {SIG_G0, 910},
    {SIG_NF, 940},
};

const int kStateLeft[16] = {150, 180, 210, 245, 290, 320, 350, 380, 410, 440, 470, 500, 530, 560, 590, 620};
const int kConditionLeft[4] = {605, 685, 765, 845};
const int kConditionTop[4] = {180, 200, 220, 240};

// Label-less controls small enough for their 20-pixel pitch.  GTK wants a
// radio button at least 28 wide even without a label.
const wxSize kTick(18, 18), kRadio(28, 20);

}  // namespace

int TavroDatapathInstructionCanvas::SignalOfBox(int box) { return kBoxes[box].signal; }
int TavroDatapathInstructionCanvas::BoxLeft(int box) { return kBoxes[box].left; }

TavroDatapathInstructionCanvas::TavroDatapathInstructionCanvas(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_picture = EmbeddedPicture(instruction_builder_png, instruction_builder_png_size);

    // 44 wide: GTK's entry padding clips two digits in 30.
    m_opcode = new NumberTextEditCtrl(this, wxID_ANY, "FF", wxPoint(80, 30), wxSize(44, -1), wxTE_PROCESS_ENTER);
    // Every group starts with wxRB_GROUP: GTK would otherwise join all
    // radio buttons of the panel into one group.
    m_edit = new wxRadioButton(this, ID_BUILDER_EDIT, wxEmptyString, wxPoint(10, 20), kRadio, wxRB_GROUP);
    m_test = new wxRadioButton(this, ID_BUILDER_TEST, wxEmptyString, wxPoint(10, 40), kRadio);
    m_viewExecute = new wxCheckBox(this, ID_BUILDER_VIEW_EXECUTE, wxEmptyString, wxPoint(10, 70), kTick);
    for (int k = 0; k < 16; ++k)
        m_states[k] = new wxRadioButton(this, ID_BUILDER_STATE0 + k, wxEmptyString, wxPoint(kStateLeft[k], 35), kRadio,
                                        k == 0 ? wxRB_GROUP : 0);
    for (int i = 0; i < kSignalBoxes; ++i)
        m_signals[i] = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxPoint(kBoxes[i].left, 120), kTick);
    m_expression = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(675, 30), wxSize(275, -1));
    m_expression->Disable();
    // Enter makes a line break: the student may write several lines.
    m_comments = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 160), wxSize(200, 100),
                                wxTE_MULTILINE | wxTE_PROCESS_TAB);
    m_apply = new wxListBox(this, ID_BUILDER_APPLY, wxPoint(220, 160), wxSize(180, 100), 0, nullptr, wxLB_SINGLE);
    m_remove = new wxListBox(this, ID_BUILDER_REMOVE, wxPoint(400, 160), wxSize(180, 100), 0, nullptr, wxLB_SINGLE);
    for (int c = 0; c < 16; ++c)
        m_conditions[c] =
            new wxRadioButton(this, ID_BUILDER_CONDITION0 + c, wxEmptyString,
                              wxPoint(kConditionLeft[c % 4], kConditionTop[c / 4]), kRadio, c == 0 ? wxRB_GROUP : 0);
    m_edit->SetValue(true);
    m_states[0]->SetValue(true);
    m_conditions[0]->SetValue(true);
}

void TavroDatapathInstructionCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, 0, 0, false);
    else
        dc.Clear();
}
