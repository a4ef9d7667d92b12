/*
 * Holds the canvas's side of the switch net: the net itself, the text boxes that stand for
 * component inputs, painting, and the mouse handlers. Mouse and key handlers turn window positions
 * into canvas coordinates and pass them to the net's commands. The net calls back through the
 * NetView methods here (CreateBoxes, BoxText, SetBoxText, FocusBox, ParseError, RedrawNow).
 * HandleCompEdit and SyncBoxes keep each slot's boxes in step with its placement and the mode.
 * m_boxes and m_given are parallel per-slot vectors that CreateBoxes and DestroyBoxes always grow
 * and clear together.
 */
#include "toolbox/tavrotoolboxcanvas.h"

#include <algorithm>
#include <memory>

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "iosim/gui/iosimdraw.h"
#include "toolbox/core/boxtext.h"
#include "toolbox/core/catalogue.h"
#include "toolbox/core/commands.h"
#include "toolbox/core/editing.h"
#include "toolbox/tavrotoolbox.h"
#include "toolbox/tbpictures.h"

using namespace switchnet;

// mouseNothing consumes left-up, leave and wheel events without Skip; keyNothing passes key events
// on.
wxBEGIN_EVENT_TABLE(TavroToolboxCanvas, wxScrolledWindow)
    EVT_PAINT(TavroToolboxCanvas::OnPaint)
    EVT_MOTION(TavroToolboxCanvas::mouseMoved)
    EVT_LEAVE_WINDOW(TavroToolboxCanvas::mouseNothing)
    EVT_LEFT_DOWN(TavroToolboxCanvas::mouseLeftDown)
    EVT_LEFT_UP(TavroToolboxCanvas::mouseNothing)
    EVT_RIGHT_DOWN(TavroToolboxCanvas::mouseRightClick)
    EVT_KEY_DOWN(TavroToolboxCanvas::keyNothing)
    EVT_KEY_UP(TavroToolboxCanvas::keyNothing)
    EVT_TEXT_ENTER(wxID_ANY, TavroToolboxCanvas::keyChar)
    EVT_MOUSEWHEEL(TavroToolboxCanvas::mouseNothing)
    EVT_SCROLLWIN(TavroToolboxCanvas::onScroll)
wxEND_EVENT_TABLE()

TavroToolboxCanvas::TavroToolboxCanvas(TavroToolbox* toolbox)
    : wxScrolledWindow(toolbox, wxID_ANY), m_toolbox(toolbox), m_net(this) {}

TavroToolboxCanvas::~TavroToolboxCanvas() {
    // The boxes are children and go with the window.
    m_dying = true;
    // From here OnBoxText ignores text events, and the net no longer holds a pointer to this
    // canvas.
    m_net.view = nullptr;
}

// --- boxes -----------------------------------------------------------------

wxTextCtrl* TavroToolboxCanvas::EditNew(bool nameBox) {
    // A name box starts empty and any other box starts as "0"; it stays hidden until
    // HandleCompEdit shows it.
    auto* box =
        new wxTextCtrl(this, wxID_ANY, nameBox ? "" : "0", wxDefaultPosition, wxSize(kBoxW, kBoxH), wxTE_PROCESS_ENTER);
    // A smaller face, so that the longest name (u99:9) fits the 38 pixels.
    box->SetFont(wxFontInfo(7));
    box->Hide();
    return box;
}

// Destroying first makes `count` replace the slot's boxes rather than add to them, so the index b
// captured by each handler stays valid.
void TavroToolboxCanvas::CreateBoxes(int i, int count, bool nameBox) {
    DestroyBoxes(i);
    for (int b = 0; b < count; ++b) {
        wxTextCtrl* box = EditNew(nameBox);
        box->Bind(wxEVT_TEXT, [this, i, b](wxCommandEvent&) { OnBoxText(i, b); });
        m_boxes[i].push_back(box);
        // The box's starting text is its first given bytes, so m_given[i] always has one entry per
        // box.
        m_given[i].push_back(std::string(box->GetValue().utf8_str()));
    }
}

void TavroToolboxCanvas::DestroyBoxes(int i) {
    for (wxTextCtrl* box : m_boxes[i]) box->Destroy();
    m_boxes[i].clear();
    m_given[i].clear();
}

wxTextCtrl* TavroToolboxCanvas::Box(int i, int b) const {
    // Out-of-range slots or boxes give null, so BoxText then returns an empty string and
    // SetBoxText and FocusBox do nothing.
    if (i < 0 || i >= kSlots || b < 0 || b >= static_cast<int>(m_boxes[i].size())) return nullptr;
    return m_boxes[i][static_cast<size_t>(b)];
}

std::string TavroToolboxCanvas::BoxText(int i, int box) const {
    wxTextCtrl* t = Box(i, box);
    if (!t) return std::string();
    return BoxBytes(m_given[i][static_cast<size_t>(box)], std::string(t->GetLineText(0).utf8_str()));
}

void TavroToolboxCanvas::SetBoxText(int i, int box, const std::string& text) {
    if (wxTextCtrl* t = Box(i, box)) {
        m_given[i][static_cast<size_t>(box)] = text;
        // m_given keeps the raw bytes while the box shows ShownBoxText(text); ChangeValue sends no
        // wxEVT_TEXT, so this write does not run OnBoxText.
        t->ChangeValue(wxString::FromUTF8(ShownBoxText(text)));
    }
}

void TavroToolboxCanvas::FocusBox(int i, int box) {
    if (wxTextCtrl* t = Box(i, box)) {
        t->SetFocus();
        // Selects at most the first 10 characters: a box holding "u3:1" gets 0 to 4.
        t->SetSelection(0, std::min<long>(10, t->GetLastPosition()));
    }
}

void TavroToolboxCanvas::ParseError(const std::string& message) {
    // The message quotes a box text, which may be Latin-1.
    m_toolbox->Ask(wxString::FromUTF8(ShownBoxText(message)), "Parse error", wxOK | wxICON_ERROR);
}

void TavroToolboxCanvas::OnBoxText(int i, int b) {
    // Typing is taken up at once, silently, so the lamps follow the text.
    if (m_dying) return;
    ConvertBox(m_net, i, b);
    Refresh(false);
}

void TavroToolboxCanvas::HandleCompEdit(int i, int flags) {
    comp& c = m_net.comps[i];
    // kDestroyBoxes wins over every other bit and returns at once.
    if (flags & kDestroyBoxes) {
        DestroyBoxes(i);
        return;
    }
    // For an unknown kind nothing is created, moved or shown.
    if (!FindKind(c.kind)) return;
    if (flags & kCreateBoxes) CreateBoxes(i, BoxCount(c.kind), c.kind == kSwitch);
    for (int b = 0; b < static_cast<int>(m_boxes[i].size()); ++b) {
        wxTextCtrl* box = m_boxes[i][static_cast<size_t>(b)];
        if (flags & kPlaceBoxes) {
            const Point p = BoxPlace(c, b);
            // Boxes are child windows placed in window coordinates, so the canvas point is shifted
            // by the scroll.
            box->Move(CalcScrolledPosition(wxPoint(p.x, p.y)));
        }
        if (flags & kShowBoxes) {
            box->Show();
            ConvertBox(m_net, i, b);
            // Boxes are editable only while m_net.sim is zero.
            box->Enable(!m_net.sim);
        } else {
            box->Hide();
        }
    }
}

void TavroToolboxCanvas::SyncBoxes() {
    for (int i = 0; i < kSlots; ++i)
        if (m_net.comps[i].used) HandleCompEdit(i, m_net.comps[i].placement == kPlaced ? kShowBoxes : kHideBoxes);
}

// --- drawing ---------------------------------------------------------------

void TavroToolboxCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Shifts the origin by the scroll, so Render draws in canvas coordinates.
    DoPrepareDC(dc);
    Render(dc);
}

void TavroToolboxCanvas::paintNow() {
    Refresh();
    Update();
}

void TavroToolboxCanvas::Render(wxDC& dc) {
    for (int i = 0; i < kSlots; ++i)
        if (m_net.comps[i].used) DisplayComp(dc, i, m_net.comps[i].placement);
}

void TavroToolboxCanvas::DisplayComp(wxDC& dc, int index, int placement) {
    const comp& c = m_net.comps[index];
    const KindInfo* k = FindKind(c.kind);
    if (!k) return;
    int x = c.X, y = c.Y;
    // A following component is drawn with its centre on the pointer position held in X, Y.
    if (Follows(m_net, index)) {
        x -= k->centreX;
        y -= k->centreY;
    }
    const std::string picture =
        c.kind == kSwitch ? (c.switchState ? "tb_switch_up" : "tb_switch_down") : std::string(k->picture);
    // A following component shows only its grey picture, with no lamps or labels; placements other
    // than kPlaced and kFollowing draw nothing.
    if (placement == kFollowing) {
        const wxBitmap& bm = ToolboxPicture(picture, true);
        if (bm.IsOk()) dc.DrawBitmap(bm, x, y, false);
        return;
    }
    if (placement != kPlaced) return;
    const wxBitmap& bm = ToolboxPicture(picture, false);
    if (bm.IsOk()) dc.DrawBitmap(bm, x, y, false);
    if (c.kind == kSwitch) {
        colourDiode(&dc, x + 25, y + 16, 2, c.switchState ? 1 : 0);
        return;
    }
    for (int p = 0; p < k->inputs; ++p)
        paintExtDiode(&dc, x + k->inLamps[p].x, y + k->inLamps[p].y, 0, DetState(m_net, index, c.inputs[p]),
                      UndrivenMark::Cross);
    if (c.kind == kSevenSeg || c.kind == kHexDigit) {
        // Seven line segments as x1, y1, x2, y2 from the picture's corner: segment 0 runs from
        // (x+50, y+20) to (x+80, y+20). A segment is thick when its output is kLampLit.
        static const int seg[7][4] = {{50, 20, 80, 20},  {46, 24, 41, 58},  {86, 24, 81, 58},  {45, 62, 77, 62},
                                      {41, 66, 36, 100}, {81, 66, 76, 100}, {42, 104, 72, 104}};
        for (int s = 0; s < 7; ++s)
            DrawThickLine(&dc, DetState(m_net, index, c.outputs[s]) == kLampLit, x + seg[s][0], y + seg[s][1],
                          x + seg[s][2], y + seg[s][3]);
        // These kinds draw no output lamps and no labels.
        return;
    }
    for (size_t p = 0; p < k->outLamps.size(); ++p)
        paintExtDiode(&dc, x + k->outLamps[p].x, y + k->outLamps[p].y, 0, DetState(m_net, index, c.outputs[p]),
                      UndrivenMark::Cross);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (size_t p = 0; p < k->labels.size(); ++p) {
        dc.DrawText(wxString(OutputLabel(c, static_cast<int>(p))), x + k->labels[p].x, y + k->labels[p].y);
    }
}

wxRect TavroToolboxCanvas::ComponentArea(int i, Point at) const {
    const KindInfo* k = FindKind(m_net.comps[i].kind);
    if (!k) return wxRect();
    // With symW 60, symH 40 and at (100, 100) the area starts at canvas (60, 70) and is 260 by
    // 240.
    return wxRect(CalcScrolledPosition(wxPoint(at.x - k->symW / 2 - 10, at.y - k->symH / 2 - 10)),
                  wxSize(k->symW + 200, k->symH + 200));
}

void TavroToolboxCanvas::onScroll(wxScrollWinEvent& e) {
    Refresh();
    // Skip lets the default scrolling happen after the full repaint is queued.
    e.Skip();
}

// --- mouse -----------------------------------------------------------------

void TavroToolboxCanvas::mouseLeftDown(wxMouseEvent& e) {
    const wxPoint p = CalcUnscrolledPosition(e.GetPosition());
    const Point snapped{SnapToGrid(p.x), SnapToGrid(p.y)};
    // While a component follows the pointer the click drops it or does
    // nothing; else it may flip a Switch.
    const int dropped = DropComp(m_net, snapped);
    if (dropped >= 0) {
        // Boxes are moved before SyncBoxes shows them, so they appear at the new place.
        HandleCompEdit(dropped, kPlaceBoxes);
        SyncBoxes();
        Refresh();
        return;
    }
    // In simulation mode the flip was analysed: any lamp may have changed.
    if (FlipSwitchAt(m_net, snapped) >= 0) Refresh(m_net.sim != 0);
}

void TavroToolboxCanvas::mouseMoved(wxMouseEvent& e) {
    // Compared and stored in canvas coordinates, so a scrolled canvas drags
    // as an unscrolled one does.
    const wxPoint offset = CalcUnscrolledPosition(wxPoint(0, 0));
    const FollowStep step =
        FollowPointer(m_net, {SnapToGrid(e.GetPosition().x) + offset.x, SnapToGrid(e.GetPosition().y) + offset.y});
    if (step.comp < 0) return;
    // Boxes hide as soon as a component starts to follow, since the paint never touches them.
    if (step.began) HandleCompEdit(step.comp, kHideBoxes);
    if (step.pickedUp) Refresh();
    if (step.moved) {
        const comp& c = m_net.comps[step.comp];
        // Only the old and new areas are repainted.
        RefreshRect(ComponentArea(step.comp, step.from));
        RefreshRect(ComponentArea(step.comp, {c.X, c.Y}));
    }
}

wxMenu* TavroToolboxCanvas::BuildComponentMenu() const {
    auto* menu = new wxMenu;
    for (const ComponentMenuItem& item : ComponentMenu()) menu->Append(item.id, wxGetTranslation(item.label));
    return menu;
}

void TavroToolboxCanvas::mouseRightClick(wxMouseEvent& e) {
    const wxPoint p = CalcUnscrolledPosition(e.GetPosition());
    // The net is asked with canvas coordinates, but Popup gets the window position because it
    // takes a client-area point.
    switch (RightClickAt(m_net, {p.x, p.y})) {
        case PopUp::None: break;
        case PopUp::Catalogue: m_toolbox->ShowCatalogue(); break;
        case PopUp::ComponentMenu: {
            // The menu is deleted when Popup returns.
            std::unique_ptr<wxMenu> menu(BuildComponentMenu());
            m_toolbox->Popup(this, menu.get(), e.GetPosition());
            break;
        }
    }
}

void TavroToolboxCanvas::keyChar(wxCommandEvent& e) {
    // Enter moves on to the next box in creation order, wrapping to the
    // first box of component 0.
    const wxWindowList& children = GetChildren();
    wxWindow* from = dynamic_cast<wxWindow*>(e.GetEventObject());
    bool after = false;
    wxWindow* next = nullptr;
    for (wxWindow* w : children) {
        if (w == from) {
            after = true;
            continue;
        }
        if (after && dynamic_cast<wxTextCtrl*>(w) && w->IsShown() && w->IsEnabled()) {
            next = w;
            break;
        }
    }
    // With no later usable box, focus goes to slot 0's first box; if slot 0 has none, Box gives
    // null and focus stays put.
    if (!next) next = Box(0, 0);
    if (next) next->SetFocus();
    e.Skip();
}
