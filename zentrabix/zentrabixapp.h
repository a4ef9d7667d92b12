// The application object and the start-up steps it runs.
#pragma once

#include <wx/app.h>

class ZentrabixFrame;

// The start-up of OnInit: remembers the executable's directory, makes a
// single command-line argument the working directory, registers the image
// handlers, creates the main window and the print settings, registers the
// colouring lexer and shows the window.  Test programs call it too.
ZentrabixFrame* StartZentrabix(int argc, const wxArrayString& argv);

// Sets what the toolkit reads from the environment before it starts: the
// program draws no OpenGL, so GTK need not probe for it (a tenth of a second
// at start-up).  A value the user set is left alone.
void PrepareToolkitEnvironment();

// The directory a single argument asks for; empty with none or several.
wxString StartupDirectoryArgument(int argc, const wxArrayString& argv);

class ZentrabixApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};
