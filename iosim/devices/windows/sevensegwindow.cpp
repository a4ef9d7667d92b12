#include "windows/sevensegwindow.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include "iosim_png.h"
#include "windows/canvasdraw.h"

Iosim7segCanvas::Iosim7segCanvas(Iosim7seg* owner_)
    : wxPanel(owner_, wxID_ANY), owner(owner_)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    pictures[IOSIM_KLV] = DevicePicture(iosim_7seg_klv_png, iosim_7seg_klv_png_size);
    pictures[IOSIM_PQ4] = DevicePicture(iosim_7seg_pq4_png, iosim_7seg_pq4_png_size);
    pictures[IOSIM_HWQ] = DevicePicture(iosim_7seg_hwq_png, iosim_7seg_hwq_png_size);
    Bind(wxEVT_PAINT, &Iosim7segCanvas::OnPaint, this);
}

void Iosim7segCanvas::Draw7seg(wxDC& dc, int x, int y, unsigned char value)
{
    const SevenSegLook& look = SevenSegLookFor(owner->model.variant);
    const wxColour unlit(look.unlit[0], look.unlit[1], look.unlit[2]);
    const wxColour lit(255, 0, 0);
    for (int bit = 0; bit < 8; ++bit) {
        dc.SetPen(SegmentPen((value & (1u << bit)) ? lit : unlit));
        DrawLineAt(dc, look.lines[bit], x, y);
    }
}

void Iosim7segCanvas::Render(wxDC& dc)
{
    const int variant = IosimValidVariant(owner->model.variant);
    const SevenSegLook& look = SevenSegLookFor(variant);
    DrawDeviceBackground(dc, this, pictures[variant]);
    Draw7seg(dc, look.originX, look.originY, owner->model.value);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kSevenSegTitleCentre, static_cast<int>(title.length())));
}

void Iosim7segCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

Iosim7seg::Iosim7seg(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size)
{
    menu = NewVariantMenu();
    auto* bar = new wxMenuBar;
    bar->Append(menu, _("Variant"));
    SetMenuBar(bar);
    canvas = new Iosim7segCanvas(this);
    canvas->title = title;
    Bind(wxEVT_MENU, &Iosim7seg::OnOptions, this);
    Bind(wxEVT_UPDATE_UI, &Iosim7seg::OnUpdateMenu, this);
}

void Iosim7seg::Output(unsigned char byte)
{
    model.Output(byte);
    const wxRect rect = ToRect(SevenSegLookFor(model.variant).repaint);
    canvas->Refresh(true, &rect);
}

void Iosim7seg::SetOption(int option)
{
    model.SetOption(option);
    SetVariant();
}

void Iosim7seg::SetVariant()
{
    SetDeviceClientSize(ToSize(SevenSegLookFor(model.variant).client));
    Refresh();
    Update();
}

void Iosim7seg::OnOptions(wxCommandEvent& event)
{
    model.variant = IosimVariantForMenu(event.GetId(), model.variant);
    SetVariant();
}

void Iosim7seg::OnUpdateMenu(wxUpdateUIEvent&) { CheckVariantMenu(menu, model.variant); }
