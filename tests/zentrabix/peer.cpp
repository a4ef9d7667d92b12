// One zentrabix for a test that needs two of them at once, each run by
// another user (tests/zentrabix/twostudents_test.cpp starts them).  Not a
// test of its own: its one test starts the main window on the folder named
// by ZX_PEER_DIR, exactly as the program starts, and then carries out the
// steps it reads from file descriptor 3, one a line, with real input:
//
//   open PATH     File > Open, the dialog given PATH
//   type TEXT     TEXT and Return typed at the end of the current page
//   save          File > Save
//   close         File > Close
//   shutdown      the close that cannot be refused (the session ending)
//
// A step may end with a tab and the answers to the questions it brings up,
// in order ("yes,no"); a message box with only OK is answered OK.  For each
// step the peer writes to file descriptor 4 a line "box TEXT" (tab between)
// for every message box it met, then "done".  Line ends and tabs in a text
// are written as \n and \t, a backslash as \\.
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "tests/zentrabix/harness/harness.h"
#include "zentrabix/editor/edit.h"
#include "zentrabix/mainframe.h"

namespace {

std::string escaped(const wxString& text) {
    std::string out;
    for (const char c : std::string(text.utf8_str())) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Answers the dialogs of one step as the step says, and records every
// message box.
class Answers : public wxModalDialogHook {
public:
    Answers(const wxString& path, const std::string& answers) : m_path(path) {
        size_t from = 0;
        while (from < answers.size()) {
            const size_t comma = answers.find(',', from);
            m_answers.push_back(answers.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            from = comma == std::string::npos ? answers.size() : comma + 1;
        }
        Register();
    }
    ~Answers() override { Unregister(); }
    std::vector<std::string> boxes;

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            files->SetPath(m_path);
            // GTK takes the path in only once its event loop has run.
            zxtest::RunUntil([&] { return files->GetPath() == m_path; });
            return wxID_OK;
        }
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) {
            boxes.push_back("a dialog that is no message box");
            return wxID_CANCEL;
        }
        boxes.push_back(escaped(box->GetMessage()));
        if (!(box->GetMessageDialogStyle() & wxYES_NO)) return wxID_OK;
        if (m_answers.empty()) {
            boxes.push_back("(a question no answer was given for)");
            return wxID_CANCEL;
        }
        const std::string answer = m_answers.front();
        m_answers.pop_front();
        return answer == "yes" ? wxID_YES : answer == "no" ? wxID_NO : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_path;
    std::deque<std::string> m_answers;
};

void typeAtEnd(Edit* edit, const wxString& text) {
    edit->SetFocus();
    edit->DocumentEnd();
    ASSERT_TRUE(zxtest::RunUntil([edit] { return wxWindow::FindFocus() == edit; }));
    wxUIActionSimulator keys;
    keys.Text(text.utf8_str());
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(zxtest::RunUntil([&] { return edit->GetText().EndsWith(text + "\n"); })) << edit->GetText();
}

}  // namespace

TEST(Peer, CarriesOutTheSteps) {
    const char* dir = std::getenv("ZX_PEER_DIR");
    ASSERT_NE(dir, nullptr);
    FILE* steps = ::fdopen(3, "r");
    FILE* reports = ::fdopen(4, "w");
    ASSERT_TRUE(steps && reports);
    ZentrabixFrame* frame = zxtest::StartMainWindow({wxString::FromUTF8(dir)});
    ASSERT_NE(frame, nullptr);
    char line[4096];
    bool gone = false;
    while (!gone && std::fgets(line, sizeof line, steps)) {
        std::string step(line);
        if (!step.empty() && step.back() == '\n') step.pop_back();
        std::string answers;
        if (const size_t tab = step.find('\t'); tab != std::string::npos) {
            answers = step.substr(tab + 1);
            step.erase(tab);
        }
        const size_t blank = step.find(' ');
        const std::string verb = step.substr(0, blank);
        const wxString arg = wxString::FromUTF8(blank == std::string::npos ? "" : step.substr(blank + 1).c_str());
        std::vector<std::string> boxes;
        {
            Answers hook(arg, answers);
            if (verb == "open") {
                zxtest::ChooseFromFileMenu(frame, wxID_OPEN);
            } else if (verb == "type") {
                Edit* edit = frame->GetEditFromTab();
                if (edit)
                    typeAtEnd(edit, arg);
                else
                    ADD_FAILURE() << "no page to type into";
            } else if (verb == "save") {
                zxtest::ChooseFromFileMenu(frame, wxID_SAVE);
            } else if (verb == "close") {
                zxtest::ChooseFromFileMenu(frame, wxID_CLOSE);
            } else if (verb == "shutdown") {
                zxtest::CloseMainWindow(frame);
                gone = true;
            } else {
                ADD_FAILURE() << "no such step: " << step;
            }
            zxtest::RunPending();
            boxes = hook.boxes;
        }
        for (const std::string& box : boxes) std::fprintf(reports, "box\t%s\n", box.c_str());
        std::fprintf(reports, "done\n");
        std::fflush(reports);
    }
    if (!gone) zxtest::CloseMainWindow(frame);
}
