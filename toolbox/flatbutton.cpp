/*
 * Draws and drives owner-drawn flat buttons and the bar that lines them up. The base panel binds
 * its mouse, paint and size events to virtual members, so wxFlatButton receives them by
 * overriding. A button's state is its look, whether it is checked, its kind and an owned pop-up
 * menu. The mouse handlers change the look, a left-up over the button runs DoActivate, and Render
 * paints the chosen look. The bar is a panel whose flex grid sizer places buttons and controls on
 * a painted background.
 */
#include "toolbox/flatbutton.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "toolbox/core/flatlabel.h"

wxDEFINE_EVENT(wxEVT_CMD_FLATBUTTON_CLICK, wxFlatButtonEvent);
wxDEFINE_EVENT(wxEVT_CMD_FLATBUTTON_MENU_SHOWING, wxFlatButtonEvent);

// Copies the command fields and the menu pointer only. The menu stays shared, and the button that
// set it remains its owner.
wxFlatButtonEvent& wxFlatButtonEvent::operator=(const wxFlatButtonEvent& other) {
    if (this != &other) {
        SetEventType(other.GetEventType());
        SetId(other.GetId());
        SetString(other.GetString());
        SetInt(other.GetInt());
        SetExtraLong(other.GetExtraLong());
        m_menu = other.m_menu;
    }
    return *this;
}

// --- base ------------------------------------------------------------------

wxFlatButtonBase::wxFlatButtonBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "wxFlatButtonBase") {
    CentreOnParent();
    // Binding the base's virtual members dispatches to the derived overrides, so wxFlatButton gets
    // these events without binding anything itself.
    Bind(wxEVT_ENTER_WINDOW, &wxFlatButtonBase::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxFlatButtonBase::OnLeaveWindow, this);
    Bind(wxEVT_PAINT, &wxFlatButtonBase::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &wxFlatButtonBase::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DOWN, &wxFlatButtonBase::OnLeftDown, this);
    Bind(wxEVT_SIZE, &wxFlatButtonBase::OnSize, this);
    Bind(wxEVT_LEFT_DCLICK, &wxFlatButtonBase::OnLeftDClick, this);
    Bind(wxEVT_LEFT_UP, &wxFlatButtonBase::OnLeftUp, this);
}

wxFlatButtonBase::~wxFlatButtonBase() {
    Unbind(wxEVT_ENTER_WINDOW, &wxFlatButtonBase::OnEnterWindow, this);
    Unbind(wxEVT_LEAVE_WINDOW, &wxFlatButtonBase::OnLeaveWindow, this);
    Unbind(wxEVT_PAINT, &wxFlatButtonBase::OnPaint, this);
    Unbind(wxEVT_ERASE_BACKGROUND, &wxFlatButtonBase::OnEraseBackground, this);
    Unbind(wxEVT_LEFT_DOWN, &wxFlatButtonBase::OnLeftDown, this);
    Unbind(wxEVT_SIZE, &wxFlatButtonBase::OnSize, this);
    Unbind(wxEVT_LEFT_DCLICK, &wxFlatButtonBase::OnLeftDClick, this);
    Unbind(wxEVT_LEFT_UP, &wxFlatButtonBase::OnLeftUp, this);
}

// --- button ----------------------------------------------------------------

wxFlatButton::wxFlatButton(wxWindow* parent, const wxString& label, eTheme theme, const wxBitmap& bmp,
                           const wxSize& size, int style)
    : wxFlatButtonBase(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), wxTAB_TRAVERSAL | wxWANTS_CHARS),
      m_theme(theme),
      m_bitmap(bmp),
      m_style(style) {
    // Render covers every pixel of the client area, so no system erase is wanted, and the buffered
    // paint DC of OnPaint relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The shown text, and the index of the character to underline, which Render hands to
    // DrawLabel.
    const FlatLabel<std::wstring> parsed = ParseFlatLabel(label.ToStdWstring());
    m_label = wxString(parsed.text);
    m_accelIndex = parsed.accelIndex;
    FillPalette();
    // A greyed copy for the disabled look. With no bitmap both stay null and Render draws text
    // only.
    if (m_bitmap.IsOk()) m_disabledBitmap = wxBitmap(m_bitmap.ConvertToImage().ConvertToDisabled(255));
    m_labelFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // GetBestSize measures with m_labelFont and m_bitmap, so both must be set before this line.
    SetMinSize(size == wxDefaultSize ? GetBestSize() : size);
}

wxFlatButton::~wxFlatButton() { delete m_popupMenu; }

// The dark palette uses fixed colours; the system palette derives from the button face, where a
// lightness of 150 is lighter and 90 darker than the face.
void wxFlatButton::FillPalette() {
    if (m_theme == kDarkPalette) {
        m_normalFill = wxColour("rgb(65, 65, 65)");
        m_normalBorder = wxColour("rgb(48, 48, 48)");
        m_hoverFill = wxColour("rgb(80, 80, 80)");
        m_hoverOuterBorder = m_normalBorder;
        m_hoverInnerBorder = wxColour("rgb(160, 160, 160)");
        m_pressedFill = wxColour("rgb(48, 48, 48)");
        m_pressedBorder = wxColour("rgb(125, 125, 125)");
        m_textColour = wxColour("rgb(248, 248, 242)");
        m_disabledTextColour = wxColour("rgb(109, 109, 109)");
    } else {
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_normalFill = face.ChangeLightness(150);
        m_normalBorder = face.ChangeLightness(90);
        // Same as the normal fill: in this palette hovering shows only through the two borders.
        m_hoverFill = face.ChangeLightness(150);
        // The classic turquoise; this toolkit's colour database names a
        // darker one.
        m_hoverOuterBorder = wxColour(173, 234, 234);
        m_hoverInnerBorder = wxColour("WHITE");
        m_pressedFill = wxColour("rgb(120, 120, 120)");
        m_pressedBorder = wxColour("rgb(90, 90, 90)");
        m_textColour = wxColour("rgb(15, 15, 15)");
        m_disabledTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    }
}

wxColour wxFlatButton::GetBarBgColour(eTheme theme) {
    return theme == kDarkPalette ? wxColour("rgb(87, 87, 87)") : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

wxColour wxFlatButton::GetBarTextColour(eTheme theme) {
    return theme == kDarkPalette ? *wxWHITE : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

// Only for toggles; the look follows the state and no click event is sent.
void wxFlatButton::Check(bool check) {
    wxASSERT_MSG(m_kind == kKindChek, "Can only check a toggle button");
    m_checked = check;
    SetLook(check ? kLookPressed : kLookNormal);
}

void wxFlatButton::SetTogglable(bool togglable) {
    m_kind = togglable ? kKindChek : kKindPlain;
    m_checked = false;
    Refresh();
}

// The button owns the menu and deletes it when it is replaced or destroyed; passing the one it
// already holds keeps it. A menu also makes the kind kKindChek, and DoActivate tells menu buttons
// from toggles by m_popupMenu. Null makes a plain button.
void wxFlatButton::SetPopupWindow(wxMenu* menu) {
    if (menu != m_popupMenu) delete m_popupMenu;
    m_popupMenu = menu;
    m_kind = menu ? kKindChek : kKindPlain;
    Refresh();
}

bool wxFlatButton::Enable(bool enable) {
    m_disabled = !enable;
    // A disabled window gets no leave event: drop a hover frame now.
    if (m_disabled && m_look == kLookHover) m_look = kLookNormal;
    Refresh();
    return wxFlatButtonBase::Enable(enable);
}

// Worked: a label 40 wide with a 16 by 16 bitmap gives 40 + 10 + 16 + 5 + 10 = 81. An empty label
// measures "Tp" for its height only and starts from 5. The height is the taller of text and
// bitmap, plus 6.
wxSize wxFlatButton::GetBestSize() const {
    wxBitmap one(1, 1);
    wxMemoryDC mdc(one);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(mdc));
    wxDouble tw = 0, th = 0;
    if (gc) {
        gc->SetFont(m_labelFont, *wxBLACK);
        gc->GetTextExtent(m_label.empty() ? wxString("Tp") : m_label, &tw, &th);
        if (m_label.empty()) tw = 0;
    }
    int w = m_label.empty() ? 5 : static_cast<int>(tw) + 10;
    if (m_bitmap.IsOk()) w += m_bitmap.GetWidth() + 5;
    w += 10;
    const int h = std::max(static_cast<int>(th), m_bitmap.IsOk() ? m_bitmap.GetHeight() : 0) + 6;
    return wxSize(w, h);
}

void wxFlatButton::SetLook(eLook look) {
    m_look = look;
    Refresh();
}

// A checked button keeps its pressed look under the pointer and a disabled one keeps its look;
// Skip lets other handlers see the event.
void wxFlatButton::OnEnterWindow(wxMouseEvent& e) {
    if (!m_disabled && !m_checked) SetLook(kLookHover);
    e.Skip();
}

// The mirror of OnEnterWindow: only an unchecked, enabled button drops back to normal.
void wxFlatButton::OnLeaveWindow(wxMouseEvent& e) {
    if (!m_disabled && !m_checked) SetLook(kLookNormal);
    e.Skip();
}

void wxFlatButton::OnLeftDown(wxMouseEvent& e) {
    SetLook(kLookPressed);
    e.Skip();
}

// The second press of a double click arrives as this event rather than a left-down, so it must
// press too. Otherwise the second release would activate a button drawn unpressed.
void wxFlatButton::OnLeftDClick(wxMouseEvent& e) {
    SetLook(kLookPressed);
    e.Skip();
}

// GTK delivers the release to the window that took the press, wherever the
// pointer is by then: only a release over the button activates it.
void wxFlatButton::OnLeftUp(wxMouseEvent& e) {
    // The release is not skipped. One elsewhere only undoes a pressed look on an unchecked,
    // enabled button.
    if (GetClientRect().Contains(e.GetPosition()))
        DoActivate();
    else if (!m_disabled && !m_checked && m_look == kLookPressed)
        SetLook(kLookNormal);
}

// Render depends on the client size, so the whole button is redrawn.
void wxFlatButton::OnSize(wxSizeEvent& e) {
    Refresh();
    e.Skip();
}

// A plain button returns to the hover look, since the pointer is over it, and queues a click. A
// toggle flips: unchecked to checked queues integer 1 with the pressed look, and checked to
// unchecked queues 0. A menu button flips without a click, and when checking it shows its menu
// only after this handler returns.
void wxFlatButton::DoActivate() {
    if (m_disabled) return;
    wxFlatButtonEvent click(wxEVT_CMD_FLATBUTTON_CLICK, 0);
    click.SetEventObject(this);
    if (m_kind == kKindPlain) {
        m_look = kLookHover;
        GetEventHandler()->AddPendingEvent(click);
        Refresh();
    } else if (!m_popupMenu) {
        if (m_checked) {
            m_checked = false;
            m_look = kLookNormal;
            click.SetInt(0);
        } else {
            click.SetInt(1);
            m_checked = true;
            m_look = kLookPressed;
        }
        GetEventHandler()->AddPendingEvent(click);
        Refresh();
    } else if (m_checked) {
        m_checked = false;
        SetLook(kLookNormal);
    } else {
        m_checked = true;
        SetLook(kLookPressed);
        CallAfter(&wxFlatButton::DoShowContextMenu);
    }
}

// The menu may have been removed since CallAfter scheduled this. The showing event is processed at
// once, so listeners can change the items before the menu opens at the button's bottom-left
// corner. PopupMenu returns when the menu closes, and the button then goes back unchecked.
void wxFlatButton::DoShowContextMenu() {
    if (!m_popupMenu) return;
    wxFlatButtonEvent showing(wxEVT_CMD_FLATBUTTON_MENU_SHOWING, 0);
    showing.SetEventObject(this);
    showing.SetMenu(m_popupMenu);
    GetEventHandler()->ProcessEvent(showing);
    PopupMenu(m_popupMenu, wxPoint(0, GetClientSize().GetHeight()));
    m_checked = false;
    SetLook(kLookNormal);
}

void wxFlatButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

// Bar colour first, then one frame for the look. A hover frame is an outer border plus an inner
// border inset by one pixel, and a checked button in the hover look gets no frame. The inset also
// narrows the rectangle that centres the label.
void wxFlatButton::Render(wxDC& dc) {
    wxRect r(GetClientSize());
    const wxColour bar = GetBarBgColour(m_theme);
    dc.SetPen(wxPen(bar, 1));
    dc.SetBrush(wxBrush(bar));
    dc.DrawRectangle(r);

    auto frame = [&](const wxColour& fill, const wxColour& border, const wxRect& rect) {
        // An invalid colour, as wxNullColour is, gives a transparent fill, so the inner hover
        // border keeps the outer fill.
        dc.SetBrush(fill.IsOk() ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(border, 1));
        dc.DrawRoundedRectangle(rect, 0);
    };
    switch (m_look) {
        case kLookNormal: frame(m_normalFill, m_normalBorder, r); break;
        case kLookPressed: frame(m_pressedFill, m_pressedBorder, r); break;
        case kLookHover:
            if (!m_checked) {
                frame(m_hoverFill, m_hoverOuterBorder, r);
                r.Deflate(1);
                frame(wxNullColour, m_hoverInnerBorder, r);
            }
            break;
    }
    dc.SetFont(m_labelFont);
    dc.SetTextForeground(m_disabled ? m_disabledTextColour : m_textColour);
    dc.DrawLabel(m_label, m_disabled ? m_disabledBitmap : m_bitmap, r, wxALIGN_CENTER, m_accelIndex);
}

// --- bar -------------------------------------------------------------------

wxFlatButtonBarBase::wxFlatButtonBarBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, pos, size, style, "wxFlatButtonBarBase") {
    // A one-cell placeholder; wxFlatButtonBar replaces it with its own grid.
    m_mainSizer = new wxFlexGridSizer(1, 1, 0, 0);
    SetSizer(m_mainSizer);
    CentreOnParent();
    Bind(wxEVT_PAINT, &wxFlatButtonBarBase::OnPaint, this);
    Bind(wxEVT_SIZE, &wxFlatButtonBarBase::OnSize, this);
}

wxFlatButtonBarBase::~wxFlatButtonBarBase() {
    Unbind(wxEVT_PAINT, &wxFlatButtonBarBase::OnPaint, this);
    Unbind(wxEVT_SIZE, &wxFlatButtonBarBase::OnSize, this);
}

wxFlatButtonBar::wxFlatButtonBar(wxWindow* parent, wxFlatButton::eTheme theme, int rows, int columns)
    : wxFlatButtonBarBase(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, -1),
                          wxBORDER_NONE | wxTAB_TRAVERSAL | wxWANTS_CHARS),
      m_theme(theme) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mainSizer = new wxFlexGridSizer(rows, columns, 0, 0);
    SetSizer(m_mainSizer);  // deletes the placeholder
    m_barBackground = wxFlatButton::GetBarBgColour(m_theme);
}

wxFlatButton* wxFlatButtonBar::AddButton(const wxString& label, const wxBitmap& bmp, const wxSize& size, int style) {
    auto* button = new wxFlatButton(this, label, m_theme, bmp, size, style);
    // Every button gets a 2-pixel margin above, below and to the right, and stretches to its cell.
    m_mainSizer->Add(button, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 2);
    return button;
}

wxWindow* wxFlatButtonBar::AddControl(wxWindow* window, int proportion, int flags) {
    // A 1-pixel margin on every side is added to the caller's flags.
    m_mainSizer->Add(window, proportion, flags | wxALL, 1);
    return window;
}

void wxFlatButtonBar::AddSpacer(int width) { m_mainSizer->Add(width, 0, 1, wxEXPAND); }

// The column takes the extra width when the bar is wider than its content.
void wxFlatButtonBar::SetExpandableColumn(int col) { m_mainSizer->AddGrowableCol(col, 1); }

// The background style is paint, so this must cover the whole client area.
void wxFlatButtonBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetPen(wxPen(m_barBackground, 1));
    dc.SetBrush(wxBrush(m_barBackground));
    dc.DrawRectangle(GetClientRect());
}

void wxFlatButtonBar::OnSize(wxSizeEvent& e) {
    Refresh();
    e.Skip();
}
