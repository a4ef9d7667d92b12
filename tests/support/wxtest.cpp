#include "tests/support/wxtest.h"

#include <chrono>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

bool RunUntil(const std::function<bool()>& pred, int ms) {
    // Reuse a running loop (inside a modal dialog) so its events are served.
    wxEventLoopBase* running = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    wxEventLoopBase* loop = running ? running : &own;
    wxEventLoopActivator activate(loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred() && std::chrono::steady_clock::now() < end) {
        while (loop->Pending()) loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return pred();
}

void Pump(int ms) {
    RunUntil([] { return false; }, ms);
}

bool WaitShown(wxWindow* w) {
    const bool shown = RunUntil([w] { return w->IsShownOnScreen(); });
    Pump(150);
    return shown;
}

void CloseAllTopLevels() {
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    RunUntil([] { return wxTopLevelWindows.empty(); }, 2000);
}
