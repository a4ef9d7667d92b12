// mornasm: the TAVRO cross-assembler as a library.
//
// mornasm_run() is the whole program: it parses the command line, assembles
// the source in three passes, writes the output files into the working
// directory and returns the exit status (0 without errors, the error count
// capped at 254, 1 when the source cannot be opened or after a fatal error,
// 255 after a symbol-table overflow).  Every piece of state is reset at its
// start, so repeated calls behave like fresh processes.
//
// Each output is made anew at its name: a link or an old file there is
// replaced, never written through.  Where the folder keeps the name from
// the user, a plain file there that the user may write is written in place;
// a link there (another user's, in a sticky folder) is a fatal error.  A
// device such as /dev/null is written to, but only at the name itself or
// through a link of the user's own: another user's link to a device (their
// terminal) is a fatal error too.
#pragma once

#include <cstdio>

// Message lines go to out.
int mornasm_run(int argc, char** argv, FILE* out);
// The same with standard output.
int mornasm_main(int argc, char** argv);
