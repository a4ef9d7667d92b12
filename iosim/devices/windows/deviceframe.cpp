#include "windows/deviceframe.h"

#include <dlfcn.h>

#include "models/looks.h"

namespace {

// A modal dialog under GTK grabs the input of every window in its window
// group, and device windows opened from the I/O setup dialog would get no
// clicks until it ends.  A window group of their own lifts the grab for
// them.  The calls are looked up at run time: the toolkit has GTK loaded,
// and the build needs no GTK headers.
void OwnWindowGroup(wxWindow* frame)
{
#ifdef __WXGTK__
    using GroupNew = void* (*)();
    using GroupAdd = void (*)(void*, void*);
    using Unref = void (*)(void*);
    static const auto groupNew = reinterpret_cast<GroupNew>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    static const auto groupAdd = reinterpret_cast<GroupAdd>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    static const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    void* window = frame->GetHandle();
    if (!groupNew || !groupAdd || !unref || !window)
        return;
    void* group = groupNew();
    groupAdd(group, window);
    unref(group);  // the window keeps its group alive
#else
    (void)frame;
#endif
}

}  // namespace

IosimDeviceFrame::IosimDeviceFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, kIosimDeviceStyle)
{
    OwnWindowGroup(this);
    Bind(wxEVT_CLOSE_WINDOW, &IosimDeviceFrame::OnClose, this);
    Bind(wxEVT_SHOW, &IosimDeviceFrame::OnShow, this);
}

void IosimDeviceFrame::OnShow(wxShowEvent& event)
{
    if (event.IsShown() && deviceClient.IsFullySpecified() && GetClientSize() != deviceClient)
        SetDeviceClientSize(deviceClient);
    event.Skip();
}

IosimDeviceFrame::~IosimDeviceFrame() { destroySHWindowHandle(this); }

void IosimDeviceFrame::OnClose(wxCloseEvent&)
{
    OnClosing();
    destroySHWindowHandle(this);
    Destroy();
}

void IosimDeviceFrame::SetDeviceClientSize(const wxSize& size)
{
    deviceClient = size;
    SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);
    SetClientSize(size);
    SetMinClientSize(size);
    SetMaxClientSize(size);
}

wxMenu* NewVariantMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(ID_VARIANT_KLV, _("KLV"));
    menu->AppendCheckItem(ID_VARIANT_PQ4, _("PQ4"));
    menu->AppendCheckItem(ID_VARIANT_HWQ, _("HWQ"));
    return menu;
}

void CheckVariantMenu(wxMenu* menu, int variant)
{
    if (!menu)
        return;
    for (int v = 0; v < IOSIM_VARIANTS; ++v)
        menu->Check(ID_VARIANT_KLV + v, v == variant);
}

wxMenu* NewInterruptsMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(ID_IRQ_ENABLE, _("Enable"));
    menu->AppendCheckItem(ID_IRQ_DISABLE, _("Disable"));
    return menu;
}

wxString IosimTitleText(const char* title) { return title ? wxString::FromUTF8(title) : wxString(); }
