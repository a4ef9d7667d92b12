// Every question and message on the desktop comes up above the window whose
// action raised it, takes the keyboard there and is answered with a real
// key (CMakeLists.txt gives this program openbox, which stacks and focuses
// the windows).
#include <wx/uiaction.h>

#include "iosim/gui/panelcontrols.h"
#include "microarch/datapathcanvas.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "tests/support/desktop.h"
#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/mainframe.h"

using zxtest::DialogOnDesktop;
using zxtest::MainWindowTest;

namespace {

// A point of the window's client area that `other` does not cover, for a
// click that raises it.
wxPoint uncovered(wxWindow* window, wxWindow* other) {
    const wxRect covered = other->GetScreenRect();
    const wxSize size = window->GetClientSize();
    for (int y = 10; y < size.y; y += 20)
        for (int x = 10; x < size.x; x += 20)
            if (!covered.Contains(window->ClientToScreen(wxPoint(x, y)))) return wxPoint(x, y);
    return wxPoint(-1, -1);
}

// What the user must get: the box above the window and in front of all,
// with the keyboard, which answers it.
void expectAboveAndAnswered(const DialogOnDesktop::Seen& box, wxWindow* owner) {
    EXPECT_EQ(box.transientFor, owner) << "transient for "
                                       << (box.transientFor ? box.transientFor->GetLabel() : wxString("nothing"));
    EXPECT_TRUE(box.Above(owner));
    EXPECT_TRUE(box.onTop);
    EXPECT_TRUE(box.active);
    EXPECT_TRUE(box.answeredByKey);
}

// The instruction builder in Edit mode, the datapath window in front of it:
// the datapath window's clock key switches the builder to Test mode, and
// says so above the datapath window.
TEST_F(MainWindowTest, TheSwitchToTestModeIsToldAboveTheDatapathWindow) {
    frame->OpenTavroDatapath();
    frame->OpenInstructionbuilder();
    auto* datapath = static_cast<IosimTavroDatapath*>(frame->DatapathWindow());
    TavroDatapathInstruction* builder = frame->InstructionBuilder();
    ASSERT_TRUE(zxtest::WaitShown(datapath));
    ASSERT_TRUE(zxtest::WaitShown(builder));
    ASSERT_TRUE(builder->IsEditMode());
    // The student clicks the datapath window's picture to bring it forward.
    const wxPoint free = uncovered(datapath->m_canvas, builder);
    ASSERT_NE(free, wxPoint(-1, -1)) << "the builder covers the whole datapath window";
    zxtest::ClickAt(datapath->m_canvas, free);
    ASSERT_TRUE(zxtest::RunUntil([&] {
        return zxtest::IsActiveOnDesktop(datapath) && zxtest::StackLevel(datapath) > zxtest::StackLevel(builder);
    })) << "the datapath window did not come forward";

    DialogOnDesktop boxes;
    wxToggleOnButton* clock = datapath->m_canvas->m_clock;
    zxtest::ClickAt(clock, wxPoint(clock->GetSize().x / 2, clock->GetSize().y / 2));
    ASSERT_TRUE(zxtest::RunUntil([&] { return boxes.ended >= 1; }, 3 * kPatienceMs));
    ASSERT_EQ(boxes.seen.size(), 1u);
    const DialogOnDesktop::Seen& box = boxes.seen[0];
    EXPECT_EQ(box.title, "Execute");
    EXPECT_EQ(box.message, "Switching to Test mode in 'Instruction Builder'\n\t\t\t\t\t\t\tbefore changing state");
    expectAboveAndAnswered(box, datapath);
    EXPECT_FALSE(builder->IsEditMode());
    // The student's window stays in front.
    zxtest::WaitSettled(datapath);
    EXPECT_TRUE(zxtest::IsActiveOnDesktop(datapath));
    EXPECT_GT(zxtest::StackLevel(datapath), zxtest::StackLevel(builder));
}

}  // namespace
