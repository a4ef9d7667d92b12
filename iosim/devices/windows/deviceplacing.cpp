#include "iosim/devices/windows/deviceplacing.h"

#include <dlfcn.h>

#include <functional>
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

// Calls `framed` whenever the window manager tells the window its frame
// (_NET_FRAME_EXTENTS), as it does once it has framed it; the toolkit has
// taken the frame into the window's size by then.  Looked up at run time
// like the call above.
void WhenFramed(wxTopLevelWindow* window, std::function<void()> framed) {
#ifdef __WXGTK__
    struct PropertyEvent {  // GdkEventProperty
        int type;
        void* window;
        signed char sendEvent;
        void* atom;
        unsigned time, state;
    };
    using EventHandler = int (*)(void* widget, const PropertyEvent* event, void* data);
    using Notify = void (*)(void* data, void* closure);
    using Connect =
        unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data, Notify destroy, int flags);
    using Intern = void* (*)(const char* name, int onlyIfExists);
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    static const auto intern = reinterpret_cast<Intern>(dlsym(RTLD_DEFAULT, "gdk_atom_intern"));
    if (!connect || !intern || !window->GetHandle()) return;
    static void* const extents = intern("_NET_FRAME_EXTENTS", 0);
    const Notify release = [](void* data, void*) { delete static_cast<std::function<void()>*>(data); };
    // The toolkit's own handler, which reads the frame, was connected first.
    connect(window->GetHandle(), "property-notify-event",
            reinterpret_cast<void (*)()>(static_cast<EventHandler>([](void*, const PropertyEvent* event, void* data) {
                if (event->atom == extents) (*static_cast<std::function<void()>*>(data))();
                return 0;
            })),
            new std::function<void()>(std::move(framed)), release, 0);
#else
    (void)window;
    (void)framed;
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
    // A closing window loses its frame too.
    auto ignored = [window, watch] {
        return !watch->Watching() || window->IsBeingDeleted() || wxPendingDelete.Member(window);
    };
    window->Bind(wxEVT_SIZE, [window, watch, ignored](wxSizeEvent& event) {
        event.Skip();
        if (ignored()) return;
        const wxSize now = window->GetSize(), inside = window->GetClientSize();
        const wxPoint at = window->GetPosition();
        const std::optional<IosimRect> to =
            watch->Resized(deskFor(window), {at.x, at.y, now.x, now.y}, {inside.x, inside.y});
        if (to)
            window->CallAfter([window, watch, to] {
                // A drag begun meanwhile wins.
                const wxPoint stands = window->GetPosition();
                if (watch->MayMove(stands.x, stands.y)) window->Move(to->x, to->y);
            });
    });
    WhenFramed(window, [window, watch, ignored] {
        if (ignored()) return;
        const wxSize now = window->GetSize(), inside = window->GetClientSize();
        watch->Framed({now.x, now.y}, {inside.x, inside.y});
    });
    window->Show(true);
}
