// The drawing panel every device window shares: a child of its frame that
// shows the frame's title over the board picture and paints through
// Render, which a test can call with a memory context.
#pragma once

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/panel.h>

#include "appface/embeddedpicture.h"
#include "iosim/devices/models/looks.h"

template <class Owner>
class IosimDeviceCanvas : public wxPanel {
public:
    Owner* owner;
    wxString title;

    virtual void Render(wxDC& dc) = 0;
    virtual void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        Render(dc);
    }

protected:
    // Render paints every pixel, so the toolkit erases nothing.
    explicit IosimDeviceCanvas(Owner* owner_) : wxPanel(owner_, wxID_ANY), owner(owner_), title(owner_->GetTitle()) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &IosimDeviceCanvas::OnPaint, this);
    }
};

// An embedded PNG.
struct IosimPng {
    const unsigned char* data;
    std::size_t size;
};

// A canvas with one board picture for each look (KLV, PQ4, HWQ).
template <class Owner>
class IosimVariantCanvas : public IosimDeviceCanvas<Owner> {
public:
    wxBitmap pictures[IOSIM_VARIANTS];

protected:
    IosimVariantCanvas(Owner* owner, const IosimPng (&looks)[IOSIM_VARIANTS]);
};

// A canvas with a single board picture.
template <class Owner>
class IosimSingleCanvas : public IosimDeviceCanvas<Owner> {
public:
    wxBitmap picture;

protected:
    IosimSingleCanvas(Owner* owner, const IosimPng& look);
};

template <class Owner>
IosimVariantCanvas<Owner>::IosimVariantCanvas(Owner* owner, const IosimPng (&looks)[IOSIM_VARIANTS])
    : IosimDeviceCanvas<Owner>(owner) {
    for (int v = 0; v < IOSIM_VARIANTS; ++v) pictures[v] = EmbeddedPicture(looks[v].data, looks[v].size);
}

template <class Owner>
IosimSingleCanvas<Owner>::IosimSingleCanvas(Owner* owner, const IosimPng& look)
    : IosimDeviceCanvas<Owner>(owner), picture(EmbeddedPicture(look.data, look.size)) {}
