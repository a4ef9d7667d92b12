#include "windows/bar8window.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "iosim_png.h"
#include "windows/canvasdraw.h"

IosimBar8Canvas::IosimBar8Canvas(IosimBar8* owner_)
    : wxPanel(owner_, wxID_ANY), owner(owner_)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    pictures[IOSIM_KLV] = DevicePicture(iosim_bargraph8_klv_png, iosim_bargraph8_klv_png_size);
    pictures[IOSIM_PQ4] = DevicePicture(iosim_bargraph8_pq4_png, iosim_bargraph8_pq4_png_size);
    pictures[IOSIM_HWQ] = DevicePicture(iosim_bargraph8_hwq_png, iosim_bargraph8_hwq_png_size);
    Bind(wxEVT_PAINT, &IosimBar8Canvas::OnPaint, this);
}

void DrawBargraph(wxDC* dc, const BARGRAPH* table, unsigned char value)
{
    dc->SetPen(*wxTRANSPARENT_PEN);
    unsigned mask = 0x80;
    for (int i = 0; i < 8; ++i, mask >>= 1) {
        dc->SetBrush((value & mask) ? *wxRED_BRUSH : *wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(table->x + table->xoff[i], table->y, table->w, table->h);
    }
}

void IosimBar8Canvas::Render(wxDC& dc)
{
    const int variant = IosimValidVariant(owner->model.variant);
    const Bar8Look& look = Bar8LookFor(variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    DrawBargraph(&dc, look.lamps, owner->model.value);
    DrawDeviceTitle(dc, this, title, IosimTitleX4(look.titleCentre, static_cast<int>(title.length())));
}

void IosimBar8Canvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

IosimBar8::IosimBar8(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size)
{
    menu = NewVariantMenu();
    auto* bar = new wxMenuBar;
    bar->Append(menu, _("Variant"));
    SetMenuBar(bar);
    canvas = new IosimBar8Canvas(this);
    canvas->title = title;
    Bind(wxEVT_MENU, &IosimBar8::OnOptions, this);
    Bind(wxEVT_UPDATE_UI, &IosimBar8::OnUpdateMenu, this);
}

void IosimBar8::Output(unsigned char byte)
{
    if (!model.Output(byte))
        return;
    const wxRect lamps = ToRect(Bar8LookFor(model.variant).lamps->refresh);
    canvas->Refresh(false, &lamps);
    canvas->Update();
}

void IosimBar8::SetOption(int option)
{
    model.SetOption(option);
    SetVariant();
}

void IosimBar8::SetVariant()
{
    SetDeviceClientSize(ToSize(Bar8LookFor(model.variant).client));
    Refresh();
    Update();
}

void IosimBar8::OnOptions(wxCommandEvent& event)
{
    model.variant = IosimVariantForMenu(event.GetId(), model.variant);
    SetVariant();
}

void IosimBar8::OnUpdateMenu(wxUpdateUIEvent&) { CheckVariantMenu(menu, model.variant); }
