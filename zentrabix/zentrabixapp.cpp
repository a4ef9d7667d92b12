/*
 * Runs the program's start-up. OnInit hands over to StartZentrabix, which records the executable's
 * directory, applies the working-directory argument, and then creates and shows the main window.
 * The image handlers are registered before the window is built, and the print settings and the
 * lexer after it.
 */
#include "zentrabix/zentrabixapp.h"

#include <cstdlib>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "zentrabix/editor/printglobals.h"
#include "zentrabix/lexerhook.h"
#include "zentrabix/mainframe.h"

wxString StartupDirectoryArgument(int argc, const wxArrayString& argv) {
    // argc counts the program name, so only a single path gives a result. For example, program
    // plus one path returns that path, while no path or two paths return empty.
    if (argc != 2 || argv.size() < 2) return wxString();
    return argv[1];
}

ZentrabixFrame* StartZentrabix(int argc, const wxArrayString& argv) {
    StartDirectory = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();

    const wxString dir = StartupDirectoryArgument(argc, argv);
    if (!dir.empty()) wxSetWorkingDirectory(dir);  // the toolkit reports a failure itself

    wxInitAllImageHandlers();
    auto* frame = new ZentrabixFrame(nullptr, wxID_ANY, "Zentrabix 9", wxDefaultPosition, wxSize(800, 600),
                                     wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    CreatePrintSettings();
    RegisterColouringLexer();
    frame->Show(true);
    return frame;
}

bool ZentrabixApp::OnInit() {
    // The returned frame isn't kept here. Returning true lets the event loop start.
    StartZentrabix(argc, argv.GetArguments());
    return true;
}

int ZentrabixApp::OnExit() { return 0; }

void PrepareToolkitEnvironment() { setenv("GDK_GL", "disable", 0); }
