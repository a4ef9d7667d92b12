// Start-up as the toolkit sees it.  Built into the bare-screen tests and
// into the desktop tests, where a window manager frames the main window.
#include "tests/support/toolkitlog.h"
#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/mainframe.h"

// Nothing is laid out at a size the toolkit refuses on the way to the first
// show; an assert fails the test through the harness as well.
TEST(StartUp, TheToolkitComplainsOfNothing) {
    TakeToolkitComplaints();
    ZentrabixFrame* frame = zxtest::StartMainWindow();
    // Laid out, on screen and painted once: the first show is over.
    zxtest::WaitPaintingDone(frame);
    EXPECT_EQ(TakeToolkitComplaints(), std::vector<std::string>{});
    zxtest::CloseMainWindow(frame);
}
