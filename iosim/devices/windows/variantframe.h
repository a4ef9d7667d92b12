// The frame the bar graph, DIL switch and seven-segment windows share: a
// device window with the Variant menu, whose three looks differ only in the
// device's look table.  The window's client size is the look's.
//
// `LookFor` is the device's look table, giving the look of a variant;
// `Canvas` is made by the device's own constructor.
#pragma once

#include <wx/menu.h>

#include "iosim/devices/windows/canvasdraw.h"
#include "iosim/devices/windows/deviceframe.h"

template <class Canvas, class Model, auto LookFor>
class IosimVariantFrame : public IosimDeviceFrame {
public:
    Canvas* canvas = nullptr;
    wxMenu* menu;
    Model model;

    // The connection option is the variant.
    void SetOption(int option) override {
        model.SetOption(option);
        SetVariant();
    }
    // Takes the size of the current look and repaints.
    void SetVariant() {
        SetDeviceClientSize(ToSize(LookFor(model.variant).client));
        OnVariantChanged();
        Refresh();
        Update();
    }
    void OnOptions(wxCommandEvent& event) {
        model.variant = IosimVariantForMenu(event.GetId(), model.variant);
        SetVariant();
    }
    void OnUpdateMenu(wxUpdateUIEvent&) { CheckVariantMenu(menu, model.variant); }

protected:
    IosimVariantFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
        : IosimDeviceFrame(title, pos, size), menu(NewVariantMenu()) {
        auto* bar = new wxMenuBar;
        bar->Append(menu, _("Variant"));
        SetMenuBar(bar);
        // The size of the first look already: the window is placed by it.
        SetDeviceClientSize(ToSize(LookFor(model.variant).client));
        Bind(wxEVT_MENU, &IosimVariantFrame::OnOptions, this);
        Bind(wxEVT_UPDATE_UI, &IosimVariantFrame::OnUpdateMenu, this);
    }

    // What a device moves when the look changes, after the resize.
    virtual void OnVariantChanged() {}
};
