// Quitting with unsaved work.  Where the quit can be refused (File > Exit,
// Ctrl+Q, the close box) the questions offer Cancel, and Escape cancels the
// quit before anything has closed; where it cannot, they are Yes/No.
#include <wx/aui/auibook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "computer/tavroprocessor.h"
#include "iosim/iolinks.h"
#include "microarch/buildercanvas.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "tests/zentrabix/harness/harness.h"
#include "toolbox/tavrotoolbox.h"
#include "toolbox/tavrotoolboxcanvas.h"
#include "toolbox/core/toolboxids.h"
#include "zentrabix/commandids.h"
#include "zentrabix/mainframe.h"

namespace {

struct Quit {
    const char* name;
    std::function<void(ZentrabixFrame*)> start;
};

const Quit refusableQuits[] = {
    {"File > Exit", [](ZentrabixFrame* f) { f->ProcessCommand(wxID_EXIT); }},
    {"Ctrl+Q",
     [](ZentrabixFrame* f) {
         f->Raise();
         zxtest::WaitShown(f, zxtest::kPatienceMs, true);
         wxUIActionSimulator keys;
         keys.Char('q', wxMOD_CONTROL);
     }},
    {"close box", [](ZentrabixFrame* f) { f->Close(); }},
};

// A toolbox page holding one NOT gate that was never saved.
TavroToolbox* unsavedDrawing(ZentrabixFrame* frame) {
    frame->ProcessMenuCommand(ID_TAVRO_TOOLBOX);
    auto* page = dynamic_cast<TavroToolbox*>(frame->m_editorNotebook->GetCurrentPage());
    if (!page) return nullptr;
    page->Menu(ID_TB_ADD_NOT);
    wxMouseEvent drop(wxEVT_LEFT_DOWN);
    drop.SetPosition(wxPoint(240, 60));
    page->m_canvas->GetEventHandler()->ProcessEvent(drop);
    return page;
}

// The builder with an edit that was never saved.
TavroDatapathInstruction* unsavedStore(ZentrabixFrame* frame) {
    frame->ProcessMenuCommand(ID_INSTRUCTIONBUILDER);
    TavroDatapathInstruction* b = frame->InstructionBuilder();
    if (b) b->m_canvas->m_comments->SetValue("fetch");
    return b;
}

bool hasPage(ZentrabixFrame* frame, wxWindow* page) {
    return frame->m_editorNotebook->GetPageIndex(page) != wxNOT_FOUND;
}

std::vector<wxString> messages(const zxtest::KeyOnMessage& keys) {
    std::vector<wxString> m;
    for (const zxtest::MessageSeen& s : keys.seen) m.push_back(s.message);
    return m;
}

}  // namespace

TEST(Quit, EscapeOnTheDrawingQuestionCancelsTheQuitWithNothingClosed) {
    for (const Quit& q : refusableQuits) {
        ZentrabixFrame* frame = zxtest::StartMainWindow();
        frame->ProcessMenuCommand(ID_TAVRO);
        frame->ProcessMenuCommand(ID_TAVRO_DATAPATH);
        ASSERT_NE(IosimConnect(IOSIM_BAR8, 0, "outFB", 0xFB, IOSIM_KIND_OUT), 0);
        TavroToolbox* page = unsavedDrawing(frame);
        ASSERT_NE(page, nullptr);
        zxtest::RunPending();
        {
            zxtest::KeyOnMessage escape(WXK_ESCAPE);
            q.start(frame);
            zxtest::RunUntil([&] { return !escape.seen.empty() && escape.answered == escape.seen.size(); });
            zxtest::RunPending();
            EXPECT_EQ(messages(escape), (std::vector<wxString>{"Save drawing?"})) << q.name;
            ASSERT_FALSE(escape.seen.empty()) << q.name;
            EXPECT_TRUE(escape.seen[0].style & wxCANCEL) << q.name;
        }
        EXPECT_TRUE(zxtest::IsTopLevelAlive(frame)) << q.name;
        EXPECT_TRUE(hasPage(frame, page)) << q.name;
        EXPECT_EQ(page->m_canvas->Net().count, 1) << q.name;
        EXPECT_TRUE(page->IsModified()) << q.name;
        EXPECT_NE(frame->ComputerWindow(), nullptr) << q.name;
        EXPECT_NE(frame->DatapathWindow(), nullptr) << q.name;
        EXPECT_NE(HasConnection(0xFB, IOSIM_KIND_OUT), 0) << q.name;

        // Asked again, No lets the quit go on without a second question.
        zxtest::MessageSeen seen;
        wxTEST_DIALOG(frame->ProcessCommand(wxID_EXIT), zxtest::ExpectMessage(wxNO, &seen));
        EXPECT_EQ(seen.count, 1) << q.name;
        zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); });
        EXPECT_FALSE(zxtest::IsTopLevelAlive(frame)) << q.name;
        zxtest::RunPending();
    }
}

// The builder asks first.  Its answer closes nothing: a Cancel at a later
// question leaves it open with its edits, and the next quit asks again.
TEST(Quit, TheBuilderQuestionComesFirstAndCancelsLikeTheOthers) {
    ZentrabixFrame* frame = zxtest::StartMainWindow();
    TavroToolbox* page = unsavedDrawing(frame);
    TavroDatapathInstruction* builder = unsavedStore(frame);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(builder, nullptr);
    zxtest::WaitShown(builder);
    {
        zxtest::KeyOnMessage escape(WXK_ESCAPE);
        frame->ProcessCommand(wxID_EXIT);
        EXPECT_EQ(messages(escape), (std::vector<wxString>{"Save control signals?"}));
        ASSERT_FALSE(escape.seen.empty());
        EXPECT_TRUE(escape.seen[0].style & wxCANCEL);
    }
    zxtest::RunPending();
    ASSERT_EQ(frame->InstructionBuilder(), builder);
    EXPECT_TRUE(builder->IsModified());
    EXPECT_TRUE(hasPage(frame, page));

    zxtest::MessageSeen builderSeen, drawingSeen;
    wxTEST_DIALOG(frame->ProcessCommand(wxID_EXIT), zxtest::ExpectMessage(wxNO, &builderSeen),
                  zxtest::ExpectMessage(wxCANCEL, &drawingSeen));
    EXPECT_EQ(drawingSeen.message, "Save drawing?");
    zxtest::RunPending();
    ASSERT_EQ(frame->InstructionBuilder(), builder);
    EXPECT_TRUE(builder->IsModified());

    // Each question once: the shutdown after them asks nothing more.
    wxTEST_DIALOG(frame->ProcessCommand(wxID_EXIT), zxtest::ExpectMessage(wxNO, &builderSeen),
                  zxtest::ExpectMessage(wxNO, &drawingSeen));
    EXPECT_EQ(builderSeen.count, 2);
    EXPECT_EQ(drawingSeen.count, 2);
    EXPECT_TRUE(zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); }));
    zxtest::RunPending();
}

// A close that cannot be refused (the session ending) keeps Yes and No.
TEST(Quit, AForcedQuitAsksYesOrNo) {
    ZentrabixFrame* frame = zxtest::StartMainWindow();
    ASSERT_NE(unsavedDrawing(frame), nullptr);
    ASSERT_NE(unsavedStore(frame), nullptr);
    zxtest::MessageSeen builderSeen, drawingSeen;
    wxTEST_DIALOG(frame->Close(true), zxtest::ExpectMessage(wxNO, &builderSeen),
                  zxtest::ExpectMessage(wxNO, &drawingSeen));
    EXPECT_EQ(builderSeen.message, "Save control signals?");
    EXPECT_EQ(drawingSeen.message, "Save drawing?");
    EXPECT_FALSE(builderSeen.style & wxCANCEL);
    EXPECT_FALSE(drawingSeen.style & wxCANCEL);
    EXPECT_TRUE(zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); }));
    zxtest::RunPending();
}
