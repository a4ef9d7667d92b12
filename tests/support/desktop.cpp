/*
 * Looks up GDK, GTK and Xlib functions by name at run time into one table built on first use, then
 * answers questions about the live desktop: where a wx top-level window sits in the window
 * manager's stack, whether it is active, whose transient it is, its frame, its decorations and the
 * screen's pixels. Each query goes from the wx window through its GTK widget to the GdkWindow and,
 * where X is asked, to that window's X id. DialogOnDesktop uses these as a modal hook: Enter
 * records the dialog and starts a 50 ms timer, Look waits until the dialog is the active window on
 * top, records what it saw and sends a key, and Exit stops the timer and marks the record
 * answered.
 */
#include "tests/support/desktop.h"

#include <dlfcn.h>

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "tests/support/patience.h"

namespace zxtest {

namespace {

// Laid out like GLib's GList node, so the window stack can be walked without GLib headers; the
// field order must stay data, next, prev.
struct List {
    void* data;
    List* next;
    List* prev;
};

// The toolkit's calls, looked up once.
struct Desktop {
    using Call = void* (*)(void*);
    // Taken once, when the table is built; null when there was no default screen at that moment.
    void* screen;
    List* (*stack)(void* screen);
    Call active, widgetWindow, xDisplay;
    void (*freeList)(List* list);
    void (*unref)(void* object);
    void* display;
    unsigned long (*xid)(void* window);
    int (*transientFor)(void* xDisplay, unsigned long window, unsigned long* parent);
    void (*respond)(void* dialog, int response);
    unsigned long (*root)(void* xDisplay);
    void* (*getImage)(void* xDisplay, unsigned long drawable, int x, int y, unsigned width, unsigned height,
                      unsigned long planes, int format);
    unsigned long (*getPixel)(void* image, int x, int y);
    int (*destroyImage)(void* image);
    int (*queryTree)(void* xDisplay, unsigned long window, unsigned long* root, unsigned long* parent,
                     unsigned long** children, unsigned* count);
    int (*geometry)(void* xDisplay, unsigned long drawable, unsigned long* root, int* x, int* y, unsigned* width,
                    unsigned* height, unsigned* border, unsigned* depth);
    int (*xFree)(void* data);
    unsigned long (*internAtom)(void* xDisplay, const char* name, int onlyIfExists);
    int (*sendEvent)(void* xDisplay, unsigned long window, int propagate, long mask, void* event);
    int (*flush)(void* xDisplay);
    char* (*currentFolder)(void* chooser);
    void (*gFree)(void* data);
    bool ok;
};

// dlsym with RTLD_DEFAULT searches the libraries already loaded into the process; an absent symbol
// gives null, which the ok check below catches.
template <class F>
F named(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// A function-local static is built once, on first call; if no display existed then, the table
// stays not ok for the rest of the run.
const Desktop& desktop() {
    static const Desktop d = [] {
        const auto defaultScreen = named<void* (*)()>("gdk_screen_get_default");
        const auto defaultDisplay = named<void* (*)()>("gdk_display_get_default");
        // Aggregate initialisation, so the order of these values must match the field order of
        // Desktop exactly.
        Desktop g{defaultScreen ? defaultScreen() : nullptr,
                  named<List* (*)(void*)>("gdk_screen_get_window_stack"),
                  named<Desktop::Call>("gdk_screen_get_active_window"),
                  named<Desktop::Call>("gtk_widget_get_window"),
                  named<Desktop::Call>("gdk_x11_display_get_xdisplay"),
                  named<void (*)(List*)>("g_list_free"),
                  named<void (*)(void*)>("g_object_unref"),
                  defaultDisplay ? defaultDisplay() : nullptr,
                  named<unsigned long (*)(void*)>("gdk_x11_window_get_xid"),
                  named<int (*)(void*, unsigned long, unsigned long*)>("XGetTransientForHint"),
                  named<void (*)(void*, int)>("gtk_dialog_response"),
                  named<unsigned long (*)(void*)>("XDefaultRootWindow"),
                  named<void* (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned long, int)>("XGetImage"),
                  named<unsigned long (*)(void*, int, int)>("XGetPixel"),
                  named<int (*)(void*)>("XDestroyImage"),
                  named<int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*)>(
                      "XQueryTree"),
                  named<int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                                unsigned*)>("XGetGeometry"),
                  named<int (*)(void*)>("XFree"),
                  named<unsigned long (*)(void*, const char*, int)>("XInternAtom"),
                  named<int (*)(void*, unsigned long, int, long, void*)>("XSendEvent"),
                  named<int (*)(void*)>("XFlush"),
                  named<char* (*)(void*)>("gtk_file_chooser_get_current_folder"),
                  named<void (*)(void*)>("g_free"),
                  false};
        // Only PixelsOnDesktop and shownFolder test ok themselves; the other queries rely on
        // gdkWindowOf returning null when ok is false.
        g.ok = g.screen && g.stack && g.active && g.widgetWindow && g.xDisplay && g.freeList && g.unref && g.display &&
               g.xid && g.transientFor && g.respond && g.root && g.getImage && g.getPixel && g.destroyImage &&
               g.queryTree && g.geometry && g.xFree && g.internAtom && g.sendEvent && g.flush && g.currentFolder &&
               g.gFree;
        return g;
    }();
    return d;
}

// GetHandle() is the GtkWidget; its GdkWindow is null until the widget is realised, so an unshown
// window counts as not on the desktop.
void* gdkWindowOf(const wxWindow* w) {
    const Desktop& d = desktop();
    return d.ok && w && w->GetHandle() ? d.widgetWindow(w->GetHandle()) : nullptr;
}

// The window manager's stacking order (_NET_CLIENT_LIST_STACKING), bottom
// first.
std::vector<void*> windowStack() {
    const Desktop& d = desktop();
    std::vector<void*> windows;
    if (!d.ok) return windows;
    // An empty or null list, as when the window manager publishes no stacking, yields an empty
    // vector.
    List* list = d.stack(d.screen);
    for (List* l = list; l; l = l->next) {
        windows.push_back(l->data);
        d.unref(l->data);  // the list holds a reference; the screen keeps its own
    }
    d.freeList(list);
    return windows;
}

// Index in the bottom-first stack: with three windows and this one last, the result is 2, the top.
int levelIn(const std::vector<void*>& stack, const wxWindow* w) {
    void* window = gdkWindowOf(w);
    if (!window) return -1;
    const auto at = std::find(stack.begin(), stack.end(), window);
    return at == stack.end() ? -1 : int(at - stack.begin());
}

constexpr int kResponseCancel = -6;  // GTK_RESPONSE_CANCEL

}  // namespace

int StackLevel(const wxWindow* topLevel) { return levelIn(windowStack(), topLevel); }

bool IsActiveOnDesktop(const wxWindow* topLevel) {
    const Desktop& d = desktop();
    void* window = gdkWindowOf(topLevel);
    if (!window) return false;
    // Only the address is compared, so the returned reference is dropped at once.
    void* active = d.active(d.screen);
    if (active) d.unref(active);
    return active == window;
}

wxWindow* TransientForOnDesktop(const wxWindow* topLevel) {
    const Desktop& d = desktop();
    void* window = gdkWindowOf(topLevel);
    if (!window) return nullptr;
    unsigned long parent = 0;
    // XGetTransientForHint returns zero when the hint is absent; a parent owned by no wx top-level
    // window also gives null.
    if (!d.transientFor(d.xDisplay(d.display), d.xid(window), &parent) || !parent) return nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
        void* candidate = gdkWindowOf(w);
        if (candidate && d.xid(candidate) == parent) return w;
    }
    return nullptr;
}

wxRect FrameOnDesktop(const wxWindow* topLevel) {
    const Desktop& d = desktop();
    void* window = gdkWindowOf(topLevel);
    if (!window) return wxRect();
    void* x = d.xDisplay(d.display);
    const unsigned long own = d.xid(window);
    unsigned long frame = own, root = 0;
    // Climbs parents until the window just below the root: a client reparented into a frame goes
    // own, frame, root, and stops at the frame.
    for (;;) {
        unsigned long parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!d.queryTree(x, frame, &root, &parent, &children, &count)) return wxRect();
        if (children) d.xFree(children);
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    if (frame == own) return wxRect();  // not framed
    int left = 0, top = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!d.geometry(x, frame, &root, &left, &top, &width, &height, &border, &depth)) return wxRect();
    // XGetGeometry's width and height leave out the border, so it is added on each side: 800 by
    // 600 with border 1 gives 802 by 602, at a position relative to the root.
    return wxRect(left, top, int(width + 2 * border), int(height + 2 * border));
}

void SetDecoratedOnDesktop(const wxWindow* topLevel, bool decorated) {
    const Desktop& d = desktop();
    void* window = gdkWindowOf(topLevel);
    if (!window) return;
    void* x = d.xDisplay(d.display);
    // An XClientMessageEvent inside the XEvent union.
    union Event {
        struct {
            int type;
            unsigned long serial;
            int sendEvent;
            void* display;
            unsigned long window, messageType;
            int format;
            long data[5];
        } message;
        long pad[24];
    } event{};
    const int kClientMessage = 33;
    const long kSubstructureNotify = 1L << 19, kSubstructureRedirect = 1L << 20;
    const long kRemove = 0, kAdd = 1, kFromApplication = 1;
    event.message.type = kClientMessage;
    event.message.window = d.xid(window);
    event.message.messageType = d.internAtom(x, "_NET_WM_STATE", 0);
    event.message.format = 32;
    // As the EWMH _NET_WM_STATE message: data[0] the action, data[1] the state, data[2] zero for
    // no second state, data[3] the source.
    event.message.data[0] = decorated ? kRemove : kAdd;
    event.message.data[1] = long(d.internAtom(x, "_OB_WM_STATE_UNDECORATED", 0));
    event.message.data[3] = kFromApplication;
    // The state request goes to the root window with the substructure masks, where the window
    // manager listens for it.
    d.sendEvent(x, d.root(x), 0, kSubstructureNotify | kSubstructureRedirect, &event);
    d.flush(x);
}

wxImage PixelsOnDesktop(const wxRect& area) {
    const Desktop& d = desktop();
    wxImage pixels(area.width, area.height);
    if (!d.ok) return pixels;
    void* x = d.xDisplay(d.display);
    const int kZPixmap = 2;
    // An area partly off the screen makes XGetImage fail, and the result is then the still-black
    // image.
    void* image = d.getImage(x, d.root(x), area.x, area.y, unsigned(area.width), unsigned(area.height), ~0ul, kZPixmap);
    if (!image) return pixels;
    // The test screens are 24-bit TrueColor: 0xRRGGBB.
    for (int py = 0; py < area.height; ++py)
        for (int px = 0; px < area.width; ++px) {
            const unsigned long p = d.getPixel(image, px, py);
            // 0x336699 splits into red 0x33, green 0x66, blue 0x99.
            pixels.SetRGB(px, py, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    d.destroyImage(image);
    return pixels;
}

namespace {

// The folder that GTK's chooser shows; the toolkit's own GetDirectory() is
// only brought up to date once the dialog has ended.
wxString shownFolder(wxFileDialog* dialog) {
    const Desktop& d = desktop();
    if (!d.ok || !dialog->GetHandle()) return wxString();
    // g_free accepts null, so the release below needs no check.
    char* folder = d.currentFolder(dialog->GetHandle());
    const wxString shown = folder ? wxString::FromUTF8(folder) : wxString();
    d.gFree(folder);
    return shown;
}

}  // namespace

// True when w was recorded below the dialog at the moment it was looked at.
bool DialogOnDesktop::Seen::Above(const wxWindow* w) const {
    return std::find(below.begin(), below.end(), w) != below.end();
}

DialogOnDesktop::DialogOnDesktop() { Register(); }

DialogOnDesktop::~DialogOnDesktop() {
    m_watch.Stop();
    Unregister();
}

// Returns wxID_NONE, so the dialog then runs its own modal loop as usual.
int DialogOnDesktop::Enter(wxDialog* dialog) {
    // A file dialog enters twice, through its own class and through the
    // toolkit's dialog.
    if (dialog == m_dialog) {
        // Counts the second entry so that the matching Exit only undoes it.
        ++m_depth;
        return wxID_NONE;
    }
    Seen s;
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        s.title = box->GetCaption();
        s.message = box->GetMessage();
    } else if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
        s.title = files->GetMessage();
    } else {
        s.title = dialog->GetTitle();
    }
    seen.push_back(s);
    m_dialog = dialog;
    m_pressed = m_forced = false;
    // First deadline: how long the dialog may take to come up active and on top.
    m_deadline = wxGetLocalTimeMillis().GetValue() + kPatienceMs;
    // The dialog's own loop runs the watch.
    m_watch.Start(50);
    return wxID_NONE;
}

void DialogOnDesktop::Exit(wxDialog* dialog) {
    // The nested Exit of a dialog that entered twice leaves the watch running.
    if (dialog == m_dialog && m_depth > 0) {
        --m_depth;
        return;
    }
    m_watch.Stop();
    // Answered only when the key was sent and the dialog ended without being forced.
    if (!seen.empty()) seen.back().answeredByKey = m_pressed && !m_forced;
    m_dialog = nullptr;
    ++ended;
}

// Works in two phases on each tick: before the key it waits for the dialog and records it, after
// the key it waits for the dialog to end.
void DialogOnDesktop::Look() {
    if (!m_dialog || seen.empty()) return;
    const long long now = wxGetLocalTimeMillis().GetValue();
    if (m_pressed) {
        if (now < m_deadline || m_forced) return;
        // The key went elsewhere: end the dialog so that the test goes on.
        m_forced = true;
        // Message and file dialogs are ended with a cancel response on their GTK handle; any other
        // dialog through EndModal.
        if (dynamic_cast<wxMessageDialog*>(m_dialog) || dynamic_cast<wxFileDialog*>(m_dialog))
            desktop().respond(m_dialog->GetHandle(), kResponseCancel);
        else
            m_dialog->EndModal(wxID_CANCEL);
        return;
    }
    const std::vector<void*> stack = windowStack();
    const int level = levelIn(stack, m_dialog);
    // Topmost means last, since the stack runs bottom first.
    const bool onTop = level >= 0 && level == int(stack.size()) - 1;
    const bool active = IsActiveOnDesktop(m_dialog);
    // Once the deadline passes, the dialog is recorded and answered even if it never came up
    // active on top.
    if (!(onTop && active) && now < m_deadline) return;
    Seen& s = seen.back();
    s.active = active;
    s.onTop = onTop;
    s.transientFor = TransientForOnDesktop(m_dialog);
    for (wxWindow* w : wxTopLevelWindows) {
        const int l = levelIn(stack, w);
        // Only the program's own windows lower than the dialog are recorded.
        if (w != m_dialog && l >= 0 && l < level) s.below.push_back(w);
    }
    m_pressed = true;
    // Second deadline: the time the key has to end the dialog before Look forces it.
    m_deadline = now + kPatienceMs;
    wxUIActionSimulator keys;
    auto* files = dynamic_cast<wxFileDialog*>(m_dialog);
    if (files) s.directory = shownFolder(files);
    // The folder is read before any key, while the chooser still shows where it opened.
    if (files && !typedPath.empty()) {
        keys.Text(typedPath.utf8_str());
        keys.Char(WXK_RETURN);
        return;
    }
    // A file dialog with no typedPath also gets Escape.
    keys.Char(dynamic_cast<wxMessageDialog*>(m_dialog) ? WXK_RETURN : WXK_ESCAPE);
}

}  // namespace zxtest
