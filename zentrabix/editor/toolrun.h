// Runs a program with an argument vector, synchronously, and captures its
// standard output and standard error line by line (without line ends).
// The arguments reach the program exactly as given: no shell, no quoting.
#pragma once

#include <wx/arrstr.h>

// Returns the exit status as the toolkit reports it (the low 8 bits, signed:
// 255 reads as -1), or -1 when the program could not be started.  While it
// runs the toolkit disables input and keeps dispatching events.
long ExecuteCapture(const wxArrayString& argv, wxArrayString* out, wxArrayString* err);
