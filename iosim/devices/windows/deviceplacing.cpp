#include "iosim/devices/windows/deviceplacing.h"

#include <dlfcn.h>

#include <memory>

#include <wx/toplevel.h>

#include "appface/workarea.h"
#include "iosim/devices/models/deviceplace.h"
#include "iosim/devices/windows/deviceframe.h"
#include "iosim/devices/windows/iodialog.h"

namespace {

IosimRect fromWx(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

// A top-level window's rectangle is its frame's, decorations included.
DeviceDesk deskFor(const wxTopLevelWindow* window) {
    DeviceDesk desk;
    const ioDialog* dialog = OpenIoDialog();
    if (dialog && !dialog->IsShown()) dialog = nullptr;
    desk.workArea = fromWx(WorkAreaOf(dialog ? dialog : window->GetParent()));
    if (dialog) {
        desk.dialog = fromWx(dialog->GetRect());
        wxRect buttons = dialog->connectButton->GetScreenRect();
        buttons.Union(dialog->okButton->GetScreenRect());
        buttons.Union(dialog->cancelButton->GetScreenRect());
        desk.dialogButtons = fromWx(buttons);
    }
    for (wxWindow* w : wxTopLevelWindows) {
        auto* device = dynamic_cast<IosimDeviceFrame*>(w);
        if (device && device != window && device->IsShown() && !device->IsIconized() && !wxPendingDelete.Member(device))
            desk.devices.push_back(fromWx(device->GetRect()));
    }
    return desk;
}

// A window manager places a new window where it likes unless the position
// is the user's (a program's is often ignored, always at 0,0): the place
// chosen here counts as the user's.  The toolkit sets no geometry hints of
// its own on a window that cannot be resized, so none is replaced.  The
// call is looked up at run time: the build needs no GTK headers.
void KeepPosition(wxTopLevelWindow* window) {
#ifdef __WXGTK__
    struct Geometry {  // GdkGeometry
        int minWidth, minHeight, maxWidth, maxHeight, baseWidth, baseHeight, widthInc, heightInc;
        double minAspect, maxAspect;
        int gravity;
    };
    using SetHints = void (*)(void* window, void* widget, Geometry* geometry, int mask);
    static const auto setHints = reinterpret_cast<SetHints>(dlsym(RTLD_DEFAULT, "gtk_window_set_geometry_hints"));
    const int kUserPosition = 1 << 7;  // GDK_HINT_USER_POS
    Geometry unused{};
    if (setHints && window->GetHandle() && !window->HasFlag(wxRESIZE_BORDER))
        setHints(window->GetHandle(), nullptr, &unused, kUserPosition);
#else
    (void)window;
#endif
}

}  // namespace

void ShowDeviceWindowPlaced(wxTopLevelWindow* window) {
    const wxSize size = window->GetSize(), client = window->GetClientSize();
    const IosimRect r = PlaceDeviceWindow(deskFor(window), {size.x, size.y});
    window->Move(r.x, r.y);
    KeepPosition(window);
    // The size may still lack the decorations (see DeviceFrameWatch).
    auto watch = std::make_shared<DeviceFrameWatch>(r, IosimSize{client.x, client.y});
    window->Bind(wxEVT_SIZE, [window, watch](wxSizeEvent& event) {
        event.Skip();
        // A closing window loses its frame too.
        if (!watch->Watching() || window->IsBeingDeleted() || wxPendingDelete.Member(window)) return;
        const wxSize now = window->GetSize(), inside = window->GetClientSize();
        const wxPoint at = window->GetPosition();
        const std::optional<IosimRect> to =
            watch->Resized(deskFor(window), {at.x, at.y, now.x, now.y}, {inside.x, inside.y});
        if (to) window->CallAfter([window, to] { window->Move(to->x, to->y); });
    });
    window->Show(true);
}
