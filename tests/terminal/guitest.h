// Shared pieces of the terminal's window tests: a frame holding the Console
// page with a fake shell, a simulated board, and a hook that answers every
// modal dialog at once and records what message boxes said.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "tests/toolhost/faketoolhost.h"
#include "tests/terminal/simboard.h"
#include "terminal/core/serialport.h"
#include "terminal/ux64terminal.h"
#include "tests/support/wxtest.h"

inline void PrintTo(const wxString& s, std::ostream* os) { *os << '"' << s.utf8_str().data() << '"'; }

struct Dialogs : wxModalDialogHook {
    struct Box {
        wxString message, caption;
        wxWindow* parent;  // as the toolkit gives it to the desktop
    };
    std::vector<Box> boxes;
    int fileDialogs = 0;
    wxWindow* fileDialogParent = nullptr;  // of the last one
    wxString filePath;                     // what a file dialog chooses; empty cancels
    wxString fileDialogStartDir;           // where the last one started
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            boxes.push_back({box->GetMessage(), box->GetCaption(), box->GetParent()});
            return wxID_OK;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            ++fileDialogs;
            fileDialogParent = files->GetParent();
            fileDialogStartDir = files->GetDirectory();
            if (filePath.empty()) return wxID_CANCEL;
            // GTK takes the path in only once its loop has run.
            files->SetPath(filePath);
            RunUntil([&] { return files->GetPath() == filePath; });
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

struct TerminalTest : ::testing::Test {
    wxFrame* frame = nullptr;
    FakeToolHost host;
    ux64Terminal* terminal = nullptr;
    std::unique_ptr<SimBoard> board{new SimBoard};
    Dialogs dialogs;

    void SetUp() override {
        ASSERT_TRUE(board->Ok());
        frame = new wxFrame(nullptr, wxID_ANY, "terminal test", wxPoint(0, 0), wxSize(800, 500));
        host.window = frame;
        // The port list probes no device of the machine.
        terminal =
            new ux64Terminal(frame, &host, wxPoint(0, 0), wxDefaultSize, [] { return std::vector<std::string>(); });
        // A board reply that is slow on a loaded machine still counts.
        terminal->m_console->m_replyTimeoutMs = kPatienceMs;
        host.board = terminal->Link();
        frame->Show();
        WaitShown(frame);
    }
    void TearDown() override { CloseAllTopLevels(); }

    Console* console() { return terminal->m_console; }
    bool connectTo(const std::string& path) {
        terminal->m_portCombo->SetValue(wxString(path));
        return terminal->connect() == 1;
    }
    // Lets the receive poll run until the console shows `text` (or the
    // patience runs out).
    bool consoleShows(const wxString& text, int ms = kPatienceMs) {
        return RunUntil([&] { return console()->GetValue() == text; }, ms);
    }
};
