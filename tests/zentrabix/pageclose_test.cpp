// Pages of the editor area that are not source editors: the shell asks them
// before it closes them (tab button, File > Close) and they may refuse; at
// shutdown they are told but cannot refuse.  The shell removes and deletes
// them; a page never destroys itself.
#include <wx/aui/auibook.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>

#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/mainframe.h"

using zxtest::MainWindowTest;

namespace {

struct CloseLog {
    std::vector<bool> canVeto;  // of every close request, in order
    bool destroyed = false;
};

// A page with unsaved work of its own: it refuses every close it may refuse
// while `refuse` is set.
class GuardedPage : public wxPanel {
public:
    GuardedPage(wxWindow* parent, CloseLog* log, bool refuse) : wxPanel(parent), m_log(log), m_refuse(refuse) {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            m_log->canVeto.push_back(e.CanVeto());
            if (m_refuse && e.CanVeto()) e.Veto();
        });
    }
    ~GuardedPage() override { m_log->destroyed = true; }

private:
    CloseLog* m_log;
    bool m_refuse;
};

int indexOf(wxAuiNotebook* book, wxWindow* page) { return book->GetPageIndex(page); }

void chooseClose(ZentrabixFrame* frame) {
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    frame->GetEventHandler()->ProcessEvent(close);
}

}  // namespace

TEST_F(MainWindowTest, APageThatRefusesStaysUntilShutdown) {
    wxAuiNotebook* book = frame->m_editorNotebook;
    CloseLog log;
    auto* page = new GuardedPage(book, &log, true);
    book->AddPage(page, "Guarded", true);

    EXPECT_FALSE(zxtest::CloseTabAsButton(book, size_t(indexOf(book, page))));
    chooseClose(frame);
    EXPECT_EQ(log.canVeto, (std::vector<bool>{true, true}));
    EXPECT_NE(indexOf(book, page), wxNOT_FOUND);
    EXPECT_FALSE(log.destroyed);

    // Close all closes source pages only.
    wxCommandEvent closeAll(wxEVT_MENU, wxID_CLOSE_ALL);
    frame->GetEventHandler()->ProcessEvent(closeAll);
    EXPECT_EQ(log.canVeto.size(), 2u);

    zxtest::CloseMainWindow(frame);
    frame = nullptr;
    EXPECT_EQ(log.canVeto, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(log.destroyed);
}

TEST_F(MainWindowTest, APageThatAgreesIsRemovedByTheShell) {
    wxAuiNotebook* book = frame->m_editorNotebook;
    struct Path {
        const char* name;
        std::function<void(GuardedPage*)> close;
    } const paths[] = {
        {"tab button", [&](GuardedPage* p) { zxtest::CloseTabAsButton(book, size_t(indexOf(book, p))); }},
        {"File > Close", [&](GuardedPage*) { chooseClose(frame); }},
    };
    for (const Path& p : paths) {
        CloseLog log;
        auto* page = new GuardedPage(book, &log, false);
        book->AddPage(page, "Willing", true);
        const size_t before = book->GetPageCount();
        p.close(page);
        zxtest::RunPending();
        EXPECT_EQ(log.canVeto, (std::vector<bool>{true})) << p.name;
        EXPECT_TRUE(log.destroyed) << p.name;
        EXPECT_EQ(book->GetPageCount(), before - 1) << p.name;
    }
    // The start page goes the same way and can be had again.
    ASSERT_NE(frame->m_startPage, nullptr);
    book->SetSelection(size_t(indexOf(book, frame->m_startPage)));
    chooseClose(frame);
    EXPECT_EQ(frame->m_startPage, nullptr);
}
