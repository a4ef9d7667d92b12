#include "gui_host.h"

#include <chrono>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "printglobals.h"

// The application owns these; test programs stand in for it.
wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

TestHost::TestHost()
    : font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "COURIER") {}

bool RunUntil(const std::function<bool()>& pred, int ms) {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred() && std::chrono::steady_clock::now() < end) {
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return pred();
}
