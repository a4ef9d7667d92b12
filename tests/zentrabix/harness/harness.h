// GUI test harness for zentrabix windows.
//
// Link a test program against `zx_gui_harness` and write plain TEST/TEST_F
// cases; the harness supplies main().  main() returns before the toolkit
// starts when GoogleTest only lists the tests (the build discovers them
// without a display), turns every toolkit assertion into a test failure,
// sends log messages to stderr instead of message boxes, and runs the tests
// inside a started GUI application.  Register the program with
// zx_gui_test(t) (CMakeLists.txt), which runs it on a private virtual
// display with a temporary folder of its own.
//
// Modal dialogs, real clicks and waiting for a window: tests/support/uitest.h,
// which this header brings along.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "tests/support/patience.h"
#include "tests/support/uitest.h"

class ZentrabixFrame;
class wxAuiManager;
class wxAuiNotebook;

namespace zxtest {

// The waits of tests/support/wxtest.h.  RunUntil runs the event loop
// (events, pending events, idle handling, which also deletes windows passed
// to Destroy()) until pred holds or ms pass; RunPending until nothing is
// waiting; WaitSettled until a frame changes no place or size in the
// window; WaitPaintingDone until a frame paints nothing in it.
using ::kPatienceMs;
bool RunUntil(const std::function<bool()>& pred, int ms = kPatienceMs);
bool RunPending();
bool WaitSettled(wxWindow* window);
bool WaitPaintingDone(wxWindow* window);

// Starts the main window exactly as the program does, with the given
// command-line arguments after the program name, and waits until it is on
// screen and active; the test fails when it does not get there.
ZentrabixFrame* StartMainWindow(const std::vector<wxString>& args = {});
// Closes the main window through its close path and waits until it is gone.
void CloseMainWindow(ZentrabixFrame* frame);
// Writes the screen area of the window (or the whole screen for null) to a
// PNG file, through ImageMagick's import.
bool SaveScreenshot(wxWindow* window, const wxString& path);

// Sends the close request that a pane's close button sends, then hides the
// pane unless the close was vetoed; true when it was vetoed.
bool ClosePaneAsButton(wxAuiManager& manager, const wxString& paneName);

// Sends the close request of a tab's close button for the page at index and
// removes the page unless it was vetoed; true when it was removed.
bool CloseTabAsButton(wxAuiNotebook* notebook, size_t index);

// Real input for the ways a page or the program is closed.  Each returns
// once the program has had the input; a question it brings up is answered
// by whatever hook the test has in place (a KeyOnMessage, say).
//
// Clicks the close button on the tab of `page`, which it first makes the
// active tab of its row; false when no close button is to be found.
bool ClickTabCloseButton(wxAuiNotebook* notebook, wxWindow* page);
// The same click with nothing selected first: `page` must already be the
// active tab of its row, which in a split area need not hold the current
// page.
bool ClickRowCloseButton(wxAuiNotebook* notebook, wxWindow* page);
// The File menu of the main window: ChooseFromFileMenu of uitest.h.
// The close request a window manager sends when its close box is pressed,
// delivered by GTK as it delivers the real one.
void PressCloseBox(wxWindow* topLevel);

// Fixture: a fresh main window per test, closed afterwards.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ZentrabixFrame* frame = nullptr;
};

}  // namespace zxtest
