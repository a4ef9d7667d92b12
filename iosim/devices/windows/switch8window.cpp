#include "windows/switch8window.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "iosim_png.h"
#include "windows/canvasdraw.h"

IosimSwitch8Canvas::IosimSwitch8Canvas(IosimSwitch8* owner_)
    : wxPanel(owner_, wxID_ANY), owner(owner_)
{
    pictures[IOSIM_KLV] = DevicePicture(iosim_switch8_klv_png, iosim_switch8_klv_png_size);
    pictures[IOSIM_PQ4] = DevicePicture(iosim_switch8_pq4_png, iosim_switch8_pq4_png_size);
    pictures[IOSIM_HWQ] = DevicePicture(iosim_switch8_hwq_png, iosim_switch8_hwq_png_size);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const Switch8Look& klv = Switch8LookFor(IOSIM_KLV);
    for (int k = 0; k < 8; ++k) {
        auto* s = new wxDipswitchButton(this, wxPoint(Switch8X(klv, k), klv.y));
        s->on = false;
        switches[7 - k] = s;
    }
    Bind(wxEVT_PAINT, &IosimSwitch8Canvas::OnPaint, this);
}

void IosimSwitch8Canvas::PlaceSwitches(int variant)
{
    const Switch8Look& look = Switch8LookFor(variant);
    for (int k = 0; k < 8; ++k)
        switches[7 - k]->Move(Switch8X(look, k), look.y);
}

void IosimSwitch8Canvas::Render(wxDC& dc)
{
    const int variant = IosimValidVariant(owner->model.variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    DrawDeviceTitle(dc, this, title,
                    IosimTitleX4(Switch8LookFor(variant).titleCentre, static_cast<int>(title.length())));
    // The switches are child windows and paint themselves.
}

void IosimSwitch8Canvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

IosimSwitch8::IosimSwitch8(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size)
{
    menu = NewVariantMenu();
    auto* bar = new wxMenuBar;
    bar->Append(menu, _("Variant"));
    SetMenuBar(bar);
    canvas = new IosimSwitch8Canvas(this);
    canvas->title = title;
    Bind(wxEVT_MENU, &IosimSwitch8::OnOptions, this);
    Bind(wxEVT_UPDATE_UI, &IosimSwitch8::OnUpdateMenu, this);
}

unsigned char IosimSwitch8::Input()
{
    for (int bit = 0; bit < 8; ++bit)
        model.on[bit] = canvas->switches[bit]->on;
    return model.Input();
}

void IosimSwitch8::SetOption(int option)
{
    model.SetOption(option);
    SetVariant();
}

void IosimSwitch8::SetVariant()
{
    SetDeviceClientSize(ToSize(Switch8LookFor(model.variant).client));
    canvas->PlaceSwitches(model.variant);
    Refresh();
    Update();
}

void IosimSwitch8::OnOptions(wxCommandEvent& event)
{
    model.variant = IosimVariantForMenu(event.GetId(), model.variant);
    SetVariant();
}

void IosimSwitch8::OnUpdateMenu(wxUpdateUIEvent&) { CheckVariantMenu(menu, model.variant); }
