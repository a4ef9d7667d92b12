/*
 * Implements the bounded waits of the GUI tests. GDK and GTK functions are looked up once by dlsym
 * and cached in gdk(). Where any lookup fails, the checks that need them degrade: IsOnScreen
 * trusts the toolkit, WaitFrame falls back to RunPending and IsMenuOpen gives false. RunUntil and
 * RunPending pump the active event loop, or one of their own, and the higher waits build on them.
 * WaitShown polls IsOnScreen and then WaitSettled, which alternates RunPending and WaitFrame until
 * the geometry stops changing. WaitPaintingDone repeats frames until one brings no paint event, as
 * counted by an EventCounter filter.
 */
#include "tests/support/wxtest.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

using Clock = std::chrono::steady_clock;

// What the waits ask GDK, declared here so that the tests need no GTK
// headers; the calls are looked up at run time in the toolkit's GDK.
struct Gdk {
    void* (*defaultDisplay)() = nullptr;
    void (*sync)(void* display) = nullptr;
    void* (*widgetWindow)(void* widget) = nullptr;
    int (*widgetMapped)(void* widget) = nullptr;
    int (*windowState)(void* window) = nullptr;
    void* (*frameClock)(void* window) = nullptr;
    long long (*frameCounter)(void* clock) = nullptr;
    void (*requestPhase)(void* clock, int phase) = nullptr;
    // True only when all eight lookups succeeded; callers check it rather than each pointer.
    bool ok = false;
};

constexpr int kStateWithdrawn = 1 << 0;  // GDK_WINDOW_STATE_WITHDRAWN
constexpr int kPhasePaint = 1 << 4;      // GDK_FRAME_CLOCK_PHASE_PAINT

template <class F>
void look(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

const Gdk& gdk() {
    // Looked up once, at the first call, and kept for the life of the process.
    static const Gdk g = [] {
        Gdk d;
        look(d.defaultDisplay, "gdk_display_get_default");
        look(d.sync, "gdk_display_sync");
        look(d.widgetWindow, "gtk_widget_get_window");
        look(d.widgetMapped, "gtk_widget_get_mapped");
        look(d.windowState, "gdk_window_get_state");
        look(d.frameClock, "gdk_window_get_frame_clock");
        look(d.frameCounter, "gdk_frame_clock_get_frame_counter");
        look(d.requestPhase, "gdk_frame_clock_request_phase");
        d.ok = d.defaultDisplay && d.sync && d.widgetWindow && d.widgetMapped && d.windowState && d.frameClock &&
               d.frameCounter && d.requestPhase;
        return d;
    }();
    return g;
}

// Waits until the display server has carried out every request made so far,
// so that the events it sends in answer are queued.  Twice: the simulated
// input goes out on a connection of its own, which the server may serve
// just after this one in the same round.
void syncDisplay() {
    const Gdk& g = gdk();
    if (!g.ok) return;
    void* display = g.defaultDisplay();
    if (!display) return;
    g.sync(display);
    g.sync(display);
}

void* topFrameClock(const wxWindow* w) {
    const Gdk& g = gdk();
    // The frame clock belongs to the GDK window of the top-level widget; null where GDK is missing
    // or that widget has no GDK window yet.
    wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(w));
    if (!g.ok || !top || !top->GetHandle()) return nullptr;
    void* window = g.widgetWindow(top->GetHandle());
    return window ? g.frameClock(window) : nullptr;
}

// Where the window and every window inside it are, and how large.
void addGeometry(const wxWindow* w, std::vector<wxRect>& out) {
    // Hidden windows add nothing, so a window appearing or vanishing changes the list's length and
    // counts as unsettled.
    if (!w->IsShownOnScreen()) return;
    out.push_back(w->GetScreenRect());
    // Recording the client area as well means a change of borders under an unchanged outer
    // rectangle still counts.
    out.push_back(wxRect(w->GetClientAreaOrigin(), w->GetClientSize()));
    for (const wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel()) addGeometry(child, out);
}

}  // namespace

bool RunUntil(const std::function<bool()>& pred, int ms) {
    // Reuse a running loop (inside a modal dialog) so its events are served.
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    // Built on each call, but used only when no loop is running.
    wxGUIEventLoop own;
    wxEventLoopBase* loop = running ? running : &own;
    wxEventLoopActivator activate(loop);
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    // pred is checked before any work, so a condition already true returns at once; the 5 ms sleep
    // keeps the poll from spinning.
    while (!pred() && Clock::now() < end) {
        while (loop->Pending()) loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    // Checked once more, so a condition that came true in the last round counts even past the
    // deadline.
    return pred();
}

bool RunPending() {
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    wxEventLoopBase* loop = running ? running : &own;
    wxEventLoopActivator activate(loop);
    const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < end) {
        // Syncing in each round brings in the server's replies to whatever the previous round
        // asked, before the queue is judged empty.
        syncDisplay();
        bool busy = false;
        while (loop->Pending() && Clock::now() < end) {
            loop->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        if (wxTheApp->ProcessIdle()) busy = true;
        // Windows awaiting deletion count as work, since idle processing deletes them.
        if (!wxPendingDelete.empty()) busy = true;
        // Only a whole round with nothing done returns; a round that dispatched one event is
        // followed by another that checks what it queued.
        if (!busy) return true;
    }
    std::fprintf(stderr, "RunPending: the toolkit was still busy after %d ms\n", kPatienceMs);
    return false;
}

bool IsOnScreen(const wxWindow* w) {
    if (!w->IsShownOnScreen()) return false;
    const Gdk& g = gdk();
    // Without GDK only the toolkit's own view is available, so it is taken.
    if (!g.ok) return true;
    wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(w));
    if (!w->GetHandle() || !top || !top->GetHandle() || !g.widgetMapped(w->GetHandle())) return false;
    // The server's MapNotify, not the toolkit's own map, clears this.
    void* window = g.widgetWindow(top->GetHandle());
    return window && !(g.windowState(window) & kStateWithdrawn);
}

bool IsMenuOpen(const wxMenu* menu) {
    const Gdk& g = gdk();
    // The menu counts as open when its GTK widget, m_menu, is mapped.
    return g.ok && menu->m_menu && g.widgetMapped(menu->m_menu);
}

bool WaitFrame(wxWindow* w) {
    if (!IsOnScreen(w)) return false;
    void* clock = topFrameClock(w);
    // With no frame clock, a round of pending work stands in for a frame.
    if (!clock) return RunPending();
    const Gdk& g = gdk();
    const long long start = g.frameCounter(clock);
    // Requesting the paint phase makes the clock produce a frame even when nothing is invalid, so
    // the counter does advance.
    g.requestPhase(clock, kPhasePaint);
    return RunUntil([&] { return g.frameCounter(clock) > start; });
}

bool WaitShown(wxWindow* w) {
    return RunUntil([w] { return IsOnScreen(w); }) && WaitSettled(w);
}

bool WaitSettled(wxWindow* w) {
    if (!IsOnScreen(w)) return false;
    std::vector<wxRect> before;
    addGeometry(w, before);
    const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < end) {
        RunPending();
        if (!WaitFrame(w)) return false;
        RunPending();
        std::vector<wxRect> now;
        addGeometry(w, now);
        // Two samples a frame apart must agree; geometry that moves on every frame keeps this
        // looping until kPatienceMs runs out.
        if (now == before) return true;
        before.swap(now);
    }
    return false;
}

wxImage ScreenPixels(const wxRect& area) {
    wxBitmap shot(area.width, area.height, 24);
    wxMemoryDC mem(shot);
    wxScreenDC screen;
    mem.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    // Deselects the bitmap from the memory DC before converting it.
    mem.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

bool WaitPainted(wxWindow* w) {
    if (!IsOnScreen(w)) return false;
    w->Refresh();
    return WaitPaintingDone(w);
}

bool WaitPaintingDone(wxWindow* w) {
    if (!IsOnScreen(w)) return false;
    EventCounter paints(wxEVT_PAINT, w);
    const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    // Starting at -1 makes the loop run at least once; counts going 0, 2, 2 stop after two frames,
    // the second having added no paint.
    int seen = -1;
    while (paints.count != seen) {
        if (Clock::now() >= end) return false;
        seen = paints.count;
        if (!WaitFrame(w)) return false;
        RunPending();
    }
    return true;
}

void DestroyAndWait(wxWindow* w) {
    w->Destroy();
    // A top-level window goes at idle time; the pointers are only compared.
    RunUntil([w] { return !wxPendingDelete.Member(w) && !wxTopLevelWindows.Member(w); });
}

void CloseAllTopLevels() {
    // Destroy defers a top-level window's deletion to idle time, which the wait below pumps until
    // the list is empty.
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    RunUntil([] { return wxTopLevelWindows.empty(); });
}

EventCounter::EventCounter(wxEventType type, const wxWindow* within) : m_type(type), m_within(within) {
    wxEvtHandler::AddFilter(this);
}

EventCounter::~EventCounter() { wxEvtHandler::RemoveFilter(this); }

int EventCounter::FilterEvent(wxEvent& event) {
    // Every event is passed on with Event_Skip: the filter counts and never consumes.
    if (event.GetEventType() != m_type) return Event_Skip;
    if (!m_within) {
        ++count;
        return Event_Skip;
    }
    // Walks up the parents, so an event of m_within or of any window inside it counts; an event
    // whose object is not a window is not counted.
    for (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow); w; w = w->GetParent())
        if (w == m_within) {
            ++count;
            break;
        }
    return Event_Skip;
}
