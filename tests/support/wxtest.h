// Toolkit test support: event pumping and window helpers, and a gtest main
// (in zx_wxtest) that starts the toolkit, turns its asserts into test
// failures and sends its log to stderr.
#pragma once

#include <functional>

class wxWindow;

// Runs events, pending events and idle processing until pred() holds or ms
// milliseconds have passed; returns pred().
bool RunUntil(const std::function<bool()>& pred, int ms = 3000);
// Runs events for about ms milliseconds.
void Pump(int ms = 50);
// Waits until the window is on screen and its size has settled.
bool WaitShown(wxWindow* w);
// Closes every top-level window left by a test and lets the toolkit delete it.
void CloseAllTopLevels();

// Set before main runs (from a static initialiser) to do per-program set-up:
// zxTestBeforeStart runs before the toolkit starts (it may set what the
// toolkit reads from the environment), zxTestSetup once it has started.
extern void (*zxTestBeforeStart)();
extern void (*zxTestSetup)();
