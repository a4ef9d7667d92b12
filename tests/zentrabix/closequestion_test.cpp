// "File is not saved, save before closing?" never throws text away on one
// key.  Where the close can be refused the question offers Cancel, and
// Escape cancels the close: the page stays with its text and its backup copy.
// Where it cannot, Yes and No stay, and a question left without an answer
// keeps the text in the backup copy.
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include "tests/zentrabix/harness/workspace.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/mainframe.h"

using zxtest::ExpectMessage;
using zxtest::KeyOnMessage;
using zxtest::MessageSeen;

namespace {

const char* const kQuestion = "File is not saved, save before closing?";

class CloseQuestionTest : public zxtest::WorkspaceTest {
protected:
    // Two sources with unsaved changes, b the current and last page.
    void OpenTwoChangedPages() {
        Write("a.stavro", "a\n");
        Write("b.stavro", "b\n");
        a = Open("a.stavro");
        b = Open("b.stavro");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->AppendText("typed a\n");
        b->AppendText("typed b\n");
    }
    // Lets the questions come up on screen and answers each with `key`.
    std::vector<MessageSeen> AnswerEachWith(int key, const std::function<void()>& start) {
        KeyOnMessage keys(key);
        start();
        zxtest::RunUntil([&] { return !keys.seen.empty() && keys.answered == keys.seen.size(); });
        zxtest::RunPending();
        return keys.seen;
    }
    Edit* a = nullptr;
    Edit* b = nullptr;
};

struct ClosePath {
    const char* name;
    std::function<void(ZentrabixFrame*, Edit*)> start;
};

const ClosePath refusableCloses[] = {
    {"tab close button",
     [](ZentrabixFrame* f, Edit* page) { EXPECT_TRUE(zxtest::ClickTabCloseButton(f->m_editorNotebook, page)); }},
    {"Close", [](ZentrabixFrame* f, Edit*) { zxtest::ChooseFromFileMenu(f, wxID_CLOSE); }},
    {"Close all", [](ZentrabixFrame* f, Edit*) { zxtest::ChooseFromFileMenu(f, wxID_CLOSE_ALL); }},
    {"File > Exit", [](ZentrabixFrame* f, Edit*) { zxtest::ChooseFromFileMenu(f, wxID_EXIT); }},
    {"Ctrl+Q",
     [](ZentrabixFrame* f, Edit*) {
         f->Raise();
         zxtest::WaitShown(f, zxtest::kPatienceMs, true);
         wxUIActionSimulator keys;
         keys.Char('q', wxMOD_CONTROL);
     }},
    {"close box", [](ZentrabixFrame* f, Edit*) { zxtest::PressCloseBox(f); }},
};

}  // namespace

TEST_F(CloseQuestionTest, EscapeCancelsEveryCloseThatCanBeRefused) {
    OpenTwoChangedPages();
    for (const ClosePath& p : refusableCloses) {
        Select(b);
        const std::vector<MessageSeen> seen = AnswerEachWith(WXK_ESCAPE, [&] { p.start(frame, b); });
        // One question, about the current page; Close all and the quits
        // stop there.
        ASSERT_EQ(seen.size(), 1u) << p.name;
        EXPECT_EQ(seen[0].message, kQuestion) << p.name;
        EXPECT_EQ(seen[0].caption, "Zentrabix") << p.name;
        EXPECT_TRUE(seen[0].style & wxCANCEL) << p.name;
        ASSERT_TRUE(zxtest::IsTopLevelAlive(frame)) << p.name;
        const struct {
            const char* name;
            Edit* page;
        } pages[] = {{"a.stavro", a}, {"b.stavro", b}};
        for (const auto& page : pages) {
            ASSERT_EQ(PageOf(page.name), page.page) << p.name << ": " << page.name << " was closed";
            EXPECT_TRUE(page.page->Modified()) << p.name << ": " << page.name;
            EXPECT_TRUE(Exists(wxString(page.name) + "~~~")) << p.name << ": " << page.name;
        }
        EXPECT_EQ(b->GetText(), "b\ntyped b\n") << p.name;
        EXPECT_EQ(Read("b.stavro"), "b\n") << p.name;
    }
}

// The quit asks every page before anything closes, each once: a Yes saves
// and a No drops, and the shutdown that follows asks nothing more.
TEST_F(CloseQuestionTest, AQuitAsksEachPageOnceBeforeItCloses) {
    OpenTwoChangedPages();
    MessageSeen first, second;
    wxTEST_DIALOG(Choose(wxID_EXIT), ExpectMessage(wxYES, &first), ExpectMessage(wxNO, &second));
    EXPECT_TRUE(zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); }));
    frame = nullptr;
    EXPECT_EQ(first.message, kQuestion);
    EXPECT_EQ(second.message, kQuestion);
    EXPECT_EQ(Read("b.stavro"), "b\ntyped b\n");
    EXPECT_EQ(Read("a.stavro"), "a\n");
    EXPECT_FALSE(Exists("a.stavro~~~"));
    EXPECT_FALSE(Exists("b.stavro~~~"));
}

// Escape after a Yes on an earlier page: that page is saved, as a Save would
// do, and stays open with the rest.
TEST_F(CloseQuestionTest, ACancelledQuitKeepsWhatItSavedOpen) {
    OpenTwoChangedPages();
    MessageSeen first, second;
    wxTEST_DIALOG(Choose(wxID_EXIT), ExpectMessage(wxYES, &first), ExpectMessage(wxCANCEL, &second));
    ASSERT_TRUE(zxtest::IsTopLevelAlive(frame));
    EXPECT_EQ(PageOf("b.stavro"), b);
    EXPECT_FALSE(b->Modified());
    EXPECT_EQ(Read("b.stavro"), "b\ntyped b\n");
    EXPECT_EQ(Read("b.stavro~~~"), "b\ntyped b\n");
    EXPECT_EQ(PageOf("a.stavro"), a);
    EXPECT_TRUE(a->Modified());
    EXPECT_EQ(Read("a.stavro~~~"), "a\n");
}

TEST_F(CloseQuestionTest, AnUnansweredQuestionAtAForcedCloseKeepsTheTextInTheBackup) {
    const struct {
        const char* name;
        std::function<void(ZentrabixFrame*)> close;
    } forced[] = {
        {"forced close", [](ZentrabixFrame* f) { f->Close(true); }},
        {"destroyed without a close event", [](ZentrabixFrame* f) { f->Destroy(); }},
    };
    for (const auto& p : forced) {
        if (!frame) frame = zxtest::StartMainWindow({dir});
        OpenTwoChangedPages();
        const std::vector<MessageSeen> seen = AnswerEachWith(WXK_ESCAPE, [&] { p.close(frame); });
        zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); });
        zxtest::RunPending();
        EXPECT_FALSE(zxtest::IsTopLevelAlive(frame)) << p.name;
        frame = nullptr;
        ASSERT_EQ(seen.size(), 2u) << p.name;
        for (const MessageSeen& s : seen) {
            EXPECT_EQ(s.message, kQuestion) << p.name;
            EXPECT_TRUE(s.style & wxYES_NO) << p.name;
            EXPECT_FALSE(s.style & wxCANCEL) << p.name;
        }
        EXPECT_EQ(Read("a.stavro"), "a\n") << p.name;
        EXPECT_EQ(Read("b.stavro"), "b\n") << p.name;
        EXPECT_EQ(Read("a.stavro~~~"), "a\ntyped a\n") << p.name;
        EXPECT_EQ(Read("b.stavro~~~"), "b\ntyped b\n") << p.name;
        wxRemoveFile(Path("a.stavro~~~"));
        wxRemoveFile(Path("b.stavro~~~"));
    }
}

// In an area split into two tab rows, the close button of the row that does
// not hold the current page closes that row's active page: the question is
// about that page, and the current page stays current and untouched, before
// or after the closed page in the tab order.
TEST_F(CloseQuestionTest, TheCloseButtonOfTheOtherRowClosesOnlyItsPage) {
    for (const bool currentFirst : {false, true}) {
        SCOPED_TRACE(currentFirst ? "the current page comes first" : "the current page comes last");
        if (!frame) frame = zxtest::StartMainWindow({dir});
        Write("c.stavro", "c\n");
        Edit* c = currentFirst ? Open("c.stavro") : nullptr;
        OpenTwoChangedPages();
        if (!c) c = Open("c.stavro");
        wxAuiNotebook* book = frame->m_editorNotebook;
        book->Split(size_t(PageIndex(b)), wxRIGHT);
        zxtest::RunPending();
        Select(c);
        ASSERT_EQ(frame->GetEditFromTab(), c);
        // c changes on disk: a page change to it would ask to reload.
        Write("c.stavro", "c from elsewhere\n");
        TouchLater("c.stavro");

        const auto clickClose = [&] { EXPECT_TRUE(zxtest::ClickRowCloseButton(book, b)); };
        const struct {
            const char* answer;
            std::function<std::vector<MessageSeen>()> close;
            bool closes;
        } steps[] = {
            {"Escape", [&] { return AnswerEachWith(WXK_ESCAPE, clickClose); }, false},
            {"No",
             [&] {
                 zxtest::KeyOnMessage escape(WXK_ESCAPE);  // for any question after the expected one
                 MessageSeen no;
                 wxTEST_DIALOG(clickClose(), ExpectMessage(wxNO, &no));
                 std::vector<MessageSeen> seen{no};
                 seen.insert(seen.end(), escape.seen.begin(), escape.seen.end());
                 return seen;
             },
             true},
        };
        for (const auto& s : steps) {
            const std::vector<MessageSeen> seen = s.close();
            ASSERT_GE(seen.size(), 1u) << s.answer;
            EXPECT_EQ(seen.size(), 1u) << s.answer << ": then " << seen.back().message;
            EXPECT_EQ(seen[0].message, kQuestion) << s.answer;
            EXPECT_EQ(PageOf("b.stavro") != nullptr, !s.closes) << s.answer;
            EXPECT_EQ(Exists("b.stavro~~~"), !s.closes) << s.answer;
            EXPECT_EQ(frame->GetEditFromTab(), c) << s.answer;
            EXPECT_EQ(c->GetText(), "c\n") << s.answer;
            ASSERT_EQ(PageOf("a.stavro"), a) << s.answer;
            EXPECT_TRUE(a->Modified()) << s.answer;
        }
        EXPECT_EQ(Read("b.stavro"), "b\n");
        a->SetSavePoint();
        zxtest::CloseMainWindow(frame);
        frame = nullptr;
    }
}

// A page whose file is gone (deleted, or a folder took its name) holds the
// only copy of its text besides its backup: closing it asks as for unsaved
// changes, and nothing is dropped before an answer that says so.
TEST_F(CloseQuestionTest, APageWhoseFileIsGoneAsksBeforeClosing) {
    const struct {
        const char* name;
        bool folder;
    } gone[] = {{"deleted", false}, {"replaced by a folder", true}};
    for (const auto& g : gone) {
        SCOPED_TRACE(g.name);
        Write("p.stavro", "p\n");
        Edit* p = Open("p.stavro");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(wxRemoveFile(Path("p.stavro")));
        if (g.folder) {
            ASSERT_TRUE(wxMkdir(Path("p.stavro")));
        }

        const std::vector<MessageSeen> seen =
            AnswerEachWith(WXK_ESCAPE, [&] { zxtest::ChooseFromFileMenu(frame, wxID_CLOSE); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].message, kQuestion);
        ASSERT_EQ(PageOf("p.stavro"), p);
        EXPECT_EQ(Read("p.stavro~~~"), "p\n");

        // Yes writes the text again where it can; where it cannot, the page stays.
        MessageSeen yes, failure;
        if (g.folder) {
            wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxYES, &yes), ExpectMessage(wxOK, &failure));
            EXPECT_TRUE(failure.message.StartsWith("Cannot save")) << failure.message;
            ASSERT_EQ(PageOf("p.stavro"), p);
            MessageSeen no;
            wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxNO, &no));
            ASSERT_TRUE(wxRmdir(Path("p.stavro")));
        } else {
            wxTEST_DIALOG(Choose(wxID_CLOSE), ExpectMessage(wxYES, &yes));
            EXPECT_EQ(Read("p.stavro"), "p\n");
            ASSERT_TRUE(wxRemoveFile(Path("p.stavro")));
        }
        EXPECT_EQ(PageOf("p.stavro"), nullptr);
        EXPECT_FALSE(Exists("p.stavro~~~"));
    }

    // A forced close left without an answer keeps the text in the backup.
    Write("p.stavro", "p\n");
    Open("p.stavro");
    ASSERT_TRUE(wxRemoveFile(Path("p.stavro")));
    // An empty page whose file is gone has nothing to lose and asks nothing.
    Write("empty.stavro", "");
    Open("empty.stavro");
    ASSERT_TRUE(wxRemoveFile(Path("empty.stavro")));
    const std::vector<MessageSeen> seen = AnswerEachWith(WXK_ESCAPE, [&] { frame->Close(true); });
    zxtest::RunUntil([&] { return !zxtest::IsTopLevelAlive(frame); });
    frame = nullptr;
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Read("p.stavro~~~"), "p\n");
    EXPECT_FALSE(Exists("empty.stavro~~~"));
}
