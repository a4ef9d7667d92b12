#include "iosim/devices/windows/deviceframe.h"

#include <dlfcn.h>

#include <wx/dialog.h>

#include "iosim/devices/models/looks.h"

namespace {

wxWindow* g_owner = nullptr;

// A modal dialog under GTK grabs the input of every window in its window
// group, and device windows opened from the I/O setup dialog would get no
// clicks until it ends.  A window group of their own lifts the grab for
// them.  The calls are looked up at run time: the toolkit has GTK loaded,
// and the build needs no GTK headers.
void OwnWindowGroup(wxWindow* frame) {
#ifdef __WXGTK__
    using GroupNew = void* (*)();
    using GroupAdd = void (*)(void*, void*);
    using Unref = void (*)(void*);
    static const auto groupNew = reinterpret_cast<GroupNew>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    static const auto groupAdd = reinterpret_cast<GroupAdd>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    static const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    void* window = frame->GetHandle();
    if (!groupNew || !groupAdd || !unref || !window) return;
    void* group = groupNew();
    groupAdd(group, window);
    unref(group);  // the window keeps its group alive
#else
    (void)frame;
#endif
}

#ifdef __WXGTK__
// While a modal dialog runs, wxGTK drops the menu commands and menu-open
// updates of every window but a dialog, which would leave the Variant and
// Interrupts menus of a device opened from the I/O setup dialog dead.  The
// device's own handlers deliver them then; otherwise the toolkit does.
bool ModalDialogRunning() {
    for (wxWindow* w : wxTopLevelWindows) {
        // dynamic_cast checks before it casts; wxDynamicCast downcasts first.
        auto* dialog = dynamic_cast<wxDialog*>(w);
        if (dialog && dialog->IsModal()) return true;
    }
    return false;
}

void OnMenuItemActivate(void*, void* data) {
    auto* item = static_cast<wxMenuItem*>(data);
    if (!ModalDialogRunning() || !item->IsEnabled()) return;
    if (item->IsCheckable()) {
        // The toolkit's own rule: a check changed by the program (its
        // internal state already agrees) is no command.
        const bool shown = item->IsChecked();
        if (item->wxMenuItemBase::IsChecked() == shown) return;
        item->wxMenuItemBase::Check(shown);
    }
    item->GetMenu()->SendEvent(item->GetId(), item->IsCheckable() ? item->IsChecked() : -1);
}

struct MenuOpen {
    wxFrame* frame;
    wxMenu* menu;
};

void OnMenuMap(void*, void* data) {
    auto* open = static_cast<MenuOpen*>(data);
    if (ModalDialogRunning()) open->frame->DoMenuUpdates(open->menu);
}

void DeleteMenuOpen(void* data, void*) { delete static_cast<MenuOpen*>(data); }

void DeliverMenusWhileModal(wxFrame* frame, wxMenuBar* bar) {
    using Callback = void (*)(void*, void*);
    using Connect = unsigned long (*)(void*, const char*, Callback, void*, Callback, int);
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    if (!connect || !bar) return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        wxMenu* menu = bar->GetMenu(i);
        if (menu->m_menu) connect(menu->m_menu, "map", OnMenuMap, new MenuOpen{frame, menu}, DeleteMenuOpen, 0);
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetMenuItem()) connect(item->GetMenuItem(), "activate", OnMenuItemActivate, item, nullptr, 0);
    }
}
#endif

}  // namespace

void IosimDeviceFrame::SetMenuBar(wxMenuBar* bar) {
    wxFrame::SetMenuBar(bar);
#ifdef __WXGTK__
    DeliverMenusWhileModal(this, bar);
#endif
}

DeviceWindowOwner::DeviceWindowOwner(wxWindow* owner) : m_previous(g_owner) { g_owner = owner; }

DeviceWindowOwner::~DeviceWindowOwner() { g_owner = m_previous; }

wxWindow* DeviceWindowOwner::Current() { return g_owner; }

IosimDeviceFrame::IosimDeviceFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(DeviceWindowOwner::Current(), wxID_ANY, title, pos, size, kIosimDeviceStyle) {
    OwnWindowGroup(this);
    // wxGTK ignores the close box of a window that is not dialog-like while
    // a modal dialog runs; a device opened from the I/O setup dialog must
    // close by it all the same.
    SetExtraStyle(GetExtraStyle() | wxTOPLEVEL_EX_DIALOG);
    Bind(wxEVT_CLOSE_WINDOW, &IosimDeviceFrame::OnClose, this);
    Bind(wxEVT_SHOW, &IosimDeviceFrame::OnShow, this);
}

void IosimDeviceFrame::OnShow(wxShowEvent& event) {
    if (event.IsShown() && deviceClient.IsFullySpecified() && GetClientSize() != deviceClient)
        SetDeviceClientSize(deviceClient);
    event.Skip();
}

IosimDeviceFrame::~IosimDeviceFrame() { destroySHWindowHandle(this); }

void IosimDeviceFrame::OnClose(wxCloseEvent&) {
    OnClosing();
    destroySHWindowHandle(this);
    Destroy();
}

void IosimDeviceFrame::SetDeviceClientSize(const wxSize& size) {
    deviceClient = size;
    SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);
    SetClientSize(size);
    SetMinClientSize(size);
    SetMaxClientSize(size);
}

wxMenu* NewVariantMenu() {
    auto* menu = new wxMenu;
    menu->AppendCheckItem(ID_VARIANT_KLV, _("KLV"));
    menu->AppendCheckItem(ID_VARIANT_PQ4, _("PQ4"));
    menu->AppendCheckItem(ID_VARIANT_HWQ, _("HWQ"));
    return menu;
}

void CheckVariantMenu(wxMenu* menu, int variant) {
    if (!menu) return;
    for (int v = 0; v < IOSIM_VARIANTS; ++v) menu->Check(ID_VARIANT_KLV + v, v == variant);
}

wxMenu* NewInterruptsMenu() {
    auto* menu = new wxMenu;
    menu->AppendCheckItem(ID_IRQ_ENABLE, _("Enable"));
    menu->AppendCheckItem(ID_IRQ_DISABLE, _("Disable"));
    return menu;
}

wxString IosimTitleText(const char* title) { return title ? wxString::FromUTF8(title) : wxString(); }
