// Owner-drawn flat buttons and the bar that lays them out.
//
// wxFlatButton paints itself in one of two palettes with three looks
// (normal, hover, pressed) and acts as a plain button, a toggle or a menu
// button.  A left-up activates it only over the button: one that was pressed
// and released elsewhere does nothing.  A plain button queues
// wxEVT_CMD_FLATBUTTON_CLICK on itself after the left-up that activates it;
// a toggle sends it with integer 1 going down and 0 coming up; a menu button
// pops its menu up below itself.  Labels take "&" mnemonics ("&&" shows one
// "&").
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

class wxFlatButton;

class wxFlatButtonEvent : public wxCommandEvent {
public:
    explicit wxFlatButtonEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxFlatButtonEvent(const wxFlatButtonEvent& other) : wxCommandEvent(other), m_menu(other.m_menu) {}
    wxFlatButtonEvent& operator=(const wxFlatButtonEvent& other);
    wxEvent* Clone() const override { return new wxFlatButtonEvent(*this); }

    void SetMenu(wxMenu* menu) { m_menu = menu; }
    wxMenu* GetMenu() const { return m_menu; }

private:
    wxMenu* m_menu = nullptr;
};

wxDECLARE_EVENT(wxEVT_CMD_FLATBUTTON_CLICK, wxFlatButtonEvent);
wxDECLARE_EVENT(wxEVT_CMD_FLATBUTTON_MENU_SHOWING, wxFlatButtonEvent);

class wxFlatButtonBase : public wxPanel {
public:
    wxFlatButtonBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~wxFlatButtonBase() override;

protected:
    virtual void OnEnterWindow(wxMouseEvent& e) { e.Skip(); }
    virtual void OnLeaveWindow(wxMouseEvent& e) { e.Skip(); }
    virtual void OnPaint(wxPaintEvent& e) { e.Skip(); }
    virtual void OnEraseBackground(wxEraseEvent& e) { e.Skip(); }
    virtual void OnLeftDown(wxMouseEvent& e) { e.Skip(); }
    virtual void OnSize(wxSizeEvent& e) { e.Skip(); }
    virtual void OnLeftDClick(wxMouseEvent& e) { e.Skip(); }
    virtual void OnLeftUp(wxMouseEvent& e) { e.Skip(); }
};

class wxFlatButton : public wxFlatButtonBase {
public:
    enum eTheme { kDarkPalette = 0, kSystemPalette = 1 };
    enum eLook { kLookHover = 0, kLookNormal = 1, kLookPressed = 2 };
    enum eKind { kKindPlain = 0, kKindChek = 1 };

    wxFlatButton(wxWindow* parent, const wxString& label, eTheme theme = kSystemPalette,
                 const wxBitmap& bmp = wxNullBitmap, const wxSize& size = wxDefaultSize, int style = 0);
    ~wxFlatButton() override;

    void Check(bool check);
    bool IsChecked() const { return m_checked; }
    void SetTogglable(bool togglable);
    void SetPopupWindow(wxMenu* menu);
    bool HasMenu() const { return m_popupMenu != nullptr; }
    bool Enable(bool enable = true) override;
    wxSize GetBestSize() const;

    static wxColour GetBarBgColour(eTheme theme);
    static wxColour GetBarTextColour(eTheme theme);

    void DoActivate();
    void DoShowContextMenu();

    const wxString& GetShownLabel() const { return m_label; }
    int GetAccelIndex() const { return m_accelIndex; }
    eLook GetLook() const { return m_look; }
    bool IsFlatDisabled() const { return m_disabled; }
    // The style given at construction; kept, not used.
    int GetFlatStyle() const { return m_style; }
    // Draws the button as its paint handler does.
    void Render(wxDC& dc);

protected:
    void OnEnterWindow(wxMouseEvent& e) override;
    void OnLeaveWindow(wxMouseEvent& e) override;
    void OnPaint(wxPaintEvent& e) override;
    void OnEraseBackground(wxEraseEvent&) override {}
    void OnLeftDown(wxMouseEvent& e) override;
    void OnSize(wxSizeEvent& e) override;
    void OnLeftDClick(wxMouseEvent& e) override;
    void OnLeftUp(wxMouseEvent& e) override;
    virtual void OnKeyDown(wxKeyEvent& e) { e.Skip(); }

private:
    void SetLook(eLook look);
    void FillPalette();

    eTheme m_theme;
    wxColour m_normalFill, m_hoverFill, m_pressedFill, m_pressedBorder, m_normalBorder, m_hoverInnerBorder,
        m_hoverOuterBorder, m_textColour, m_disabledTextColour;
    wxFont m_labelFont;
    eLook m_look = kLookNormal;
    wxString m_label;
    wxBitmap m_bitmap;
    wxBitmap m_disabledBitmap;
    int m_accelIndex = -1;
    int m_kind = kKindPlain;
    bool m_checked = false;
    wxMenu* m_popupMenu = nullptr;
    bool m_disabled = false;
    int m_style;
};

class wxFlatButtonBarBase : public wxPanel {
public:
    explicit wxFlatButtonBarBase(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~wxFlatButtonBarBase() override;

protected:
    virtual void OnPaint(wxPaintEvent& e) { e.Skip(); }
    virtual void OnSize(wxSizeEvent& e) { e.Skip(); }
    wxFlexGridSizer* m_mainSizer;
};

class wxFlatButtonBar : public wxFlatButtonBarBase {
public:
    wxFlatButtonBar(wxWindow* parent, wxFlatButton::eTheme theme, int rows, int columns);

    wxFlatButton* AddButton(const wxString& label, const wxBitmap& bmp = wxNullBitmap,
                            const wxSize& size = wxDefaultSize, int style = 0);
    wxWindow* AddControl(wxWindow* window, int proportion = 0, int flags = wxALIGN_CENTER_VERTICAL);
    void AddSpacer(int width);
    void SetExpandableColumn(int col);

protected:
    void OnPaint(wxPaintEvent& e) override;
    void OnSize(wxSizeEvent& e) override;
    virtual void OnIdle(wxIdleEvent& e) { e.Skip(); }

private:
    wxFlatButton::eTheme m_theme;
    wxColour m_barBackground;
};
